#pragma once
// MeshBuilder: the primitives the game's low-poly look is made of, and merging several
// primitives (each with its own offset, rotation, scale and colour) into one mesh so a
// static building or a character part group costs one draw.
//
// Every primitive is centred on the origin; cylinder, capsule and cone stand along +y.
// Normals point outward; the winding is chosen from them (see FixWinding).
#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct MeshPart {
    const Mesh* mesh = nullptr;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Color color = Color::White();  // multiplies the part's vertex colours
};

class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = {1.0f, 1.0f, 1.0f});
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);  // facing +y
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // height is the full height including both caps (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
    // A unit quad in the xy plane facing -z (toward a default camera), for billboards.
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);

    // Merges the parts into one mesh; parts without a mesh are skipped.
    static std::shared_ptr<Mesh> Combine(std::span<const MeshPart> parts, const char* name = "Combined");

    // Orders each triangle so it is front-facing for a viewer on its normals' side
    // (counter-clockwise on screen with +x right and +y up).
    static void FixWinding(Mesh& mesh);
};

}  // namespace Engine
