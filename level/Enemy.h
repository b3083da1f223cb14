#pragma once
// Enemy: an actor standing in one building of the level (its sector). Only the part the
// level generator needs is here so far: the sector it stamps on every enemy it spawns.

#include "level/Actor.h"

namespace Trevane {

class Enemy : public Engine::ComponentT<Enemy, Actor> {
public:
    // Index of the building the enemy belongs to; set by the generator.
    int Sector() const { return sector; }
    void SetSector(int value) { sector = value; }

private:
    int sector = 0;
};

}  // namespace Trevane
