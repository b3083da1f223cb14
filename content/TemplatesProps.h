#pragma once
// TemplatesProps: the two props the generator moves rather than spawns. The level scene
// instantiates one of each outside the generator's subtree.
//   Entrance   a roof-top stair hut; the generator puts its pivot on the path's entry point
//              (on the roof) facing the first building, so its door looks along the path.
//   Helicopter the ride out, on the last building's centre; a Helicopter component spins its
//              main rotor (about y) and tail rotor (about x).

#include "content/TemplateMeshes.h"

namespace Trevane::Content {

class TemplatesProps {
public:
    static constexpr float kBladesSpeed = 720.0f;  // degrees per second
    // The craft from the helicopter's pivot (the building centre) into the roof's corner: its
    // tail ends about 2 units from the centre, its nose inside the parapet.
    static constexpr float kCraftOffset = 6.3f;

    static void Register(const TemplateMeshes& meshes);
};

}  // namespace Trevane::Content
