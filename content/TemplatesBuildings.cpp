/*
 * Builds the building templates out of box and cylinder parts and registers them by path. Register
 * pairs each path with the style at the same index and hands both to MakeBuilding, which gathers
 * the parts in one vector, merges them into a single mesh and then adds the colliders. Heights are
 * measured from G::kRoofY and G::kGroundY, and x and z are centred on the object's origin.
 * ParapetSegments feeds both the mesh and the colliders, so the parapet that is seen and the one
 * that is hit stay in step.
 */
#include "content/TemplatesBuildings.h"

#include <array>
#include <string>
#include <vector>

#include "content/RoofGeometry.h"
#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::MeshPart;
using Engine::Vector3;
using G = RoofGeometry;

namespace {

// Each value has fixed roof corners: the tank at +x/-z, the air conditioners at both +z corners,
// the antenna at -x/-z. None adds no parts.
enum class RoofDetail { None, WaterTank, AirCon, Antenna };

// Register fills this by position. The four colours share a type, so swapping two of them still
// compiles and only shows on screen.
struct BuildingStyle {
    Color body;
    Color trim;  // parapet, cornice, corner pillars
    Color roof;
    Color windows;
    float bandHeight;  // window band height; the pitch is one floor
    bool cornerPillars;
    RoofDetail detail;
};

constexpr float kFloor = 3.0f;

// A band is one box through the whole tower, so a single part shows windows on all four sides. The
// extra 0.08 lets it stand out 0.04 per side instead of sharing a plane with the wall.
void AddBands(std::vector<MeshPart>& parts, const TemplateMeshes& m, const BuildingStyle& s) {
    const float outer = 2.0f * G::kHalfWidth + 0.08f;
    // Stops before a band's lower edge reaches the street floor, which MakeBuilding makes 3.5
    // high. The wall left between bands is kFloor minus bandHeight: 1.8 for a band of 1.2, 0.8 for
    // one of 2.2. A bandHeight of 3 or more would close the gap.
    for (float top = G::kRoofY - 1.6f; top - s.bandHeight > G::kGroundY + 3.5f; top -= kFloor)
        parts.push_back(m.Box({0.0f, top - s.bandHeight * 0.5f, 0.0f}, {outer, s.bandHeight, outer}, s.windows));
}

struct Segment {
    Vector3 center;
    Vector3 size;
};

// The parapet: two segments per side, leaving the opening in the middle free.
std::array<Segment, 8> ParapetSegments() {
    // A segment runs from the edge of the opening to the building's corner. A half width of 5 and
    // an opening of 2, for example, would give length 4 and along 3, covering 1 to 5 from the
    // middle.
    const float length = G::kHalfWidth - G::kOpening * 0.5f;
    const float along = G::kOpening * 0.5f + length * 0.5f;
    // Pulled in by half the thickness, so the outer face is flush with the tower wall.
    const float edge = G::kHalfWidth - G::kParapetThickness * 0.5f;
    const float y = G::kRoofY + G::kParapetHeight * 0.5f;
    std::array<Segment, 8> out;
    std::size_t n = 0;
    for (float side : {-1.0f, 1.0f})
        for (float half : {-1.0f, 1.0f}) {
            // Each pass writes one segment on an x side and its counterpart on a z side: 2 * 2 * 2
            // = 8, exactly the array's size. Adding segments means enlarging the array too.
            out[n++] = {{edge * side, y, along * half}, {G::kParapetThickness, G::kParapetHeight, length}};
            out[n++] = {{along * half, y, edge * side}, {length, G::kParapetHeight, G::kParapetThickness}};
        }
    return out;
}

void AddParapet(std::vector<MeshPart>& parts, const TemplateMeshes& m, const BuildingStyle& s) {
    for (const Segment& seg : ParapetSegments()) parts.push_back(m.Box(seg.center, seg.size, s.trim));
}

// Details stand in the corners, away from the walk between the side openings.
void AddRoofDetail(std::vector<MeshPart>& parts, const TemplateMeshes& m, const BuildingStyle& s) {
    const float c = G::kHalfWidth - 1.6f;
    const float y = G::kRoofY;
    const Color metal{0.62f, 0.65f, 0.68f};
    switch (s.detail) {
        case RoofDetail::WaterTank:
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f})
                    parts.push_back(m.Box({c + dx, y + 0.4f, -c + dz}, {0.12f, 0.8f, 0.12f}, metal));
            // The heights are stacked: the legs end 0.8 above the roof, the tank spans 0.8 to 2.2
            // and the lid 2.2 to 2.4. Changing one means moving the others.
            parts.push_back(m.Cylinder({c, y + 1.5f, -c}, 1.6f, 1.4f, Color{0.55f, 0.36f, 0.24f}));
            parts.push_back(m.Cylinder({c, y + 2.3f, -c}, 1.1f, 0.2f, Color{0.42f, 0.27f, 0.18f}));
            break;
        case RoofDetail::AirCon:
            parts.push_back(m.Box({-c, y + 0.45f, c}, {1.4f, 0.9f, 1.0f}, metal));
            parts.push_back(m.Box({-c, y + 0.92f, c}, {0.9f, 0.06f, 0.9f}, Color{0.3f, 0.32f, 0.35f}));
            parts.push_back(m.Box({c, y + 0.35f, c}, {1.0f, 0.7f, 1.0f}, metal));
            break;
        case RoofDetail::Antenna:
            parts.push_back(m.Box({-c, y + 0.2f, -c}, {0.8f, 0.4f, 0.8f}, s.trim));
            // The mast starts on top of the 0.4 high base (2.2 - 3.6 / 2) and ends at 4.0, above
            // both crossbars.
            parts.push_back(m.Cylinder({-c, y + 2.2f, -c}, 0.12f, 3.6f, metal));
            parts.push_back(m.Box({-c, y + 3.2f, -c}, {0.9f, 0.06f, 0.06f}, metal));
            parts.push_back(m.Box({-c, y + 3.7f, -c}, {0.6f, 0.06f, 0.06f}, metal));
            break;
        case RoofDetail::None: break;
    }
}

// The tower box ends exactly at kRoofY. Cornice, pillars and roof details are mesh only and get no
// collider.
void AddColliders(Engine::GameObject& obj) {
    const float height = G::kRoofY - G::kGroundY;
    auto* body = obj.AddComponent<Engine::BoxCollider>();
    body->SetCenter({0.0f, G::kRoofY - height * 0.5f, 0.0f});
    body->SetSize({2.0f * G::kHalfWidth, height, 2.0f * G::kHalfWidth});
    for (const Segment& seg : ParapetSegments()) {
        auto* c = obj.AddComponent<Engine::BoxCollider>();
        c->SetCenter(seg.center);
        c->SetSize(seg.size);
    }
}

Engine::GameObject* MakeBuilding(const TemplateMeshes& m, std::string_view path, const BuildingStyle& s) {
    // Keeps what follows the last slash: "Level/Buildings/BuildingBrick" gives "BuildingBrick".
    // Without a slash, rfind's npos + 1 wraps to 0 and the whole path is the name.
    const std::string name(path.substr(path.rfind('/') + 1));
    const float width = 2.0f * G::kHalfWidth;
    const float height = G::kRoofY - G::kGroundY;
    std::vector<MeshPart> parts;
    parts.push_back(m.Box({0.0f, G::kRoofY - height * 0.5f, 0.0f}, {width, height, width}, s.body));
    // Cornice under the roof edge and a darker street floor.
    parts.push_back(m.Box({0.0f, G::kRoofY - 0.15f, 0.0f}, {width + 0.3f, 0.3f, width + 0.3f}, s.trim));
    // The cornice's top lies level with the roof, so this slab rises 0.02 above it to stay
    // visible.
    parts.push_back(m.Box({0.0f, G::kRoofY + 0.01f, 0.0f}, {width - 0.2f, 0.02f, width - 0.2f}, s.roof));
    parts.push_back(m.Box({0.0f, G::kGroundY + 1.75f, 0.0f}, {width + 0.2f, 3.5f, width + 0.2f},
                          TemplateMeshes::Shade(s.body, 0.7f)));
    AddBands(parts, m, s);
    // A pillar 0.8 wide, set in by 0.3, stands 0.1 proud of the walls and so covers the window
    // bands, which stand out only 0.04.
    if (s.cornerPillars)
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                parts.push_back(
                    m.Box({x * (G::kHalfWidth - 0.3f), G::kRoofY - height * 0.5f, z * (G::kHalfWidth - 0.3f)},
                          {0.8f, height, 0.8f}, s.trim));
    AddParapet(parts, m, s);
    AddRoofDetail(parts, m, s);

    Engine::GameObject* obj = Engine::Templates::Create(name);
    m.AddRenderer(*obj, Engine::MeshBuilder::Combine(parts, name.c_str()));
    AddColliders(*obj);
    return obj;
}

}  // namespace

void TemplatesBuildings::Register(const TemplateMeshes& meshes) {
    const BuildingStyle styles[] = {
        // brick: warm red with light trim and a water tank
        {{0.72f, 0.36f, 0.30f},
         {0.90f, 0.85f, 0.76f},
         {0.46f, 0.44f, 0.42f},
         {0.24f, 0.28f, 0.36f},
         1.2f,
         false,
         RoofDetail::WaterTank},
        // concrete: grey with corner pillars and air conditioners
        {{0.70f, 0.71f, 0.72f},
         {0.52f, 0.54f, 0.57f},
         {0.40f, 0.41f, 0.43f},
         {0.30f, 0.42f, 0.55f},
         1.4f,
         true,
         RoofDetail::AirCon},
        // glass: blue-green tall windows and an antenna
        {{0.38f, 0.56f, 0.62f},
         {0.86f, 0.88f, 0.90f},
         {0.36f, 0.38f, 0.40f},
         {0.20f, 0.34f, 0.46f},
         2.2f,
         false,
         RoofDetail::Antenna},
        // sand: light ochre, pillars, bare roof
        {{0.86f, 0.74f, 0.52f},
         {0.66f, 0.50f, 0.34f},
         {0.50f, 0.46f, 0.40f},
         {0.30f, 0.30f, 0.34f},
         1.0f,
         true,
         RoofDetail::None},
    };
    // Styles and paths are matched by index alone, so a path added to kBuildings needs a style at
    // the same position here, or the loop reads past the end of styles.
    for (std::size_t i = 0; i < TemplatePaths::kBuildings.size(); ++i) {
        const std::string_view path = TemplatePaths::kBuildings[i];
        Engine::Resources::RegisterObject(std::string(path), MakeBuilding(meshes, path, styles[i]));
    }
}

}  // namespace Trevane::Content
