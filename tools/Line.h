#pragma once
// Line: two points a designer places in a scene (for tools that read a straight segment).
// No behaviour of its own.

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Olvesk::GameKit {

class Line : public Engine::ComponentT<Line, Engine::Component> {
public:
    Engine::Vector3 p0;
    Engine::Vector3 p1;
};

}  // namespace Olvesk::GameKit
