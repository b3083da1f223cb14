// The renderer's front end without a GPU: the frame a headless run builds (culling,
// batches, transparent order, shadow casters, particle quads) is the one the window draws.
#include <algorithm>
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/anim/ParticleRegistry.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Sets up small scenes and inspects the RenderFrame that FrameBuilder makes of them. Add and
// AddSun fill the scene, MakeCamera supplies the view, and Build runs the builder for the main
// camera. Build writes into the one frame member, so a reference kept from an earlier call shows
// the newest contents, and checks on one state must come before the next Build. The first test
// goes through an installed renderer and an app step instead, to show that this path culls and
// batches too.
class FrameBuilderTest : public RenderTest::HeadlessFixture {
protected:
    // The mesh's name is read before the pointer is moved into the component. Returning the
    // renderer lets a test change its shadow flags or transform before Build.
    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos) {
        GameObject* go = GameObject::Create(mesh->name);
        go->GetTransform().SetPosition(pos);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    // Only the rotation is set, so the shadow tests depend on a Light's defaults: with those, the
    // frame must come out with shadows enabled and soft on the top tier.
    Light* AddSun() {
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetRotation(Quaternion::Euler(60, 30, 0));
        return sun->AddComponent<Light>();
    }
    const RenderFrame& Build() {
        builder_.Build(Camera::Main(), frame_);
        return frame_;
    }
    FrameBuilder builder_;
    RenderFrame frame_;
};

TEST_F(FrameBuilderTest, HeadlessRendererCullsAndBatchesThroughTheFrame) {
    // Installing with no window gives a renderer without a GPU, which still builds frames and
    // counts statistics.
    Renderer* renderer = RenderSubsystem::Install(nullptr);
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->HasGpu());
    MakeCamera({0, 0, -30});
    auto cube = MeshBuilder::Box();
    auto red = Material::Create(Color::Red()), blue = Material::Create(Color::Blue());
    // The cubes stand at x = -10 to 9, all in view from 30 units away. Their colours alternate, so
    // splitting by colour would give at least two batches.
    for (int i = 0; i < 20; ++i) Add(cube, i % 2 ? red : blue, {static_cast<float>(i - 10), 0, 0});
    Add(cube, red, {0, 0, -100});  // behind the camera
    Add(cube, red, {500, 0, 0});   // far to the side
    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    app_->Step(1.0f / 60.0f);
    const RenderStats& s = renderer->Stats();
    EXPECT_EQ(s.instances, 20u);
    EXPECT_EQ(s.culled, 2u);
    EXPECT_EQ(s.batches, 1u) << "one mesh, one shading: one batch whatever the colours";
    EXPECT_EQ(s.drawCalls, 0u) << "nothing is drawn without a GPU";
    EXPECT_EQ(renderer->Frame().opaque.size(), 20u);
}

TEST_F(FrameBuilderTest, BatchesSplitByMeshTextureAndShading) {
    MakeCamera({0, 0, -30});
    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    auto cube = MeshBuilder::Box(), ball = MeshBuilder::Sphere(0.5f, 8, 4);
    auto lit = Material::Create(Color::White()), unlit = Material::Create(Color::White(), ShadingMode::Unlit);
    auto textured = Material::Create(Color::White());
    auto tex = std::make_shared<Texture2D>(4, 4);
    textured->mainTexture = tex;
    struct Case {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> mat;
        int count;
    };
    // Five different combinations of mesh, texture and shading, with 3 + 2 + 4 + 2 + 1 = 12 items,
    // hence the sizes expected below.
    const Case cases[] = {{cube, lit, 3}, {ball, lit, 2}, {cube, unlit, 4}, {cube, textured, 2}, {ball, textured, 1}};
    float x = -10.0f;
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) Add(c.mesh, c.mat, {x += 1.0f, 0, 0});
    }
    const RenderFrame& f = Build();
    ASSERT_EQ(f.opaque.size(), 12u);
    ASSERT_EQ(f.opaqueBatches.size(), 5u);
    uint32_t covered = 0;
    std::vector<DrawBatch> runs = f.opaqueBatches;
    // Batches are listed in drawing order, which need not follow their place in the item list. A
    // copy sorted by first item lets the loop check that they tile the list without gaps or
    // overlaps.
    std::sort(runs.begin(), runs.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.first < b.first; });
    for (const DrawBatch& b : runs) {
        EXPECT_EQ(b.first, covered) << "batches are consecutive runs covering every item once";
        for (uint32_t k = b.first; k < b.first + b.count; ++k) {
            EXPECT_EQ(f.opaque[k].mesh, f.opaque[b.first].mesh);
            EXPECT_EQ(f.opaque[k].texture, f.opaque[b.first].texture);
            EXPECT_EQ(f.opaque[k].lit, f.opaque[b.first].lit);
        }
        covered += b.count;
    }
    EXPECT_EQ(covered, 12u);
}

TEST_F(FrameBuilderTest, TransparentItemsGoBackToFrontAndCastNoShadow) {
    MakeCamera({0, 0, -10});
    AddSun();
    auto quad = MeshBuilder::Box({4, 4, 0.1f});
    // Registered near-first: the frame still lists the far one first.
    for (float z : {0.0f, 4.0f, 2.0f})
        Add(quad, Material::Create(Color{1, 0, 0, 0.5f}, ShadingMode::Unlit, true), {0, 0, z});
    Add(quad, Material::Create(Color::White()), {0, -3, 0});
    const RenderFrame& f = Build();
    ASSERT_EQ(f.transparent.size(), 3u);
    EXPECT_GT(f.transparent[0].depth, f.transparent[1].depth);
    EXPECT_GT(f.transparent[1].depth, f.transparent[2].depth);
    EXPECT_NEAR(f.transparent[0].model.GetPosition().z, 4.0f, 1e-4f);
    EXPECT_EQ(f.casters.size(), 1u) << "only the opaque one casts";
    // The three boxes each have their own Material object, so batching has to compare the state
    // used for drawing and not the material's identity.
    EXPECT_EQ(f.transparentBatches.size(), 1u) << "one instanced call draws its instances in order";
}

TEST_F(FrameBuilderTest, ShadowCastersAndTheSwitch) {
    MakeCamera({0, 10, -10}, Quaternion::Euler(45, 0, 0));
    AddSun();
    auto cube = MeshBuilder::Box();
    auto mat = Material::Create(Color::White());
    Add(cube, mat, {0, 0, 0});
    // This cube is still drawn and still receives, while the next one casts but does not receive.
    // The two flags must work independently.
    Add(cube, mat, {1, 0, 0})->castShadows = false;
    Add(cube, mat, {2, 0, 0})->receiveShadows = false;
    Add(cube, mat, {300, 0, 0});  // far out of view: neither drawn nor casting
    const RenderFrame& f = Build();
    ASSERT_TRUE(f.shadows.enabled);
    EXPECT_EQ(f.shadows.mapSize, GraphicsSettings::ShadowMapSize());
    // Three cubes are drawn. The casters are those at x = 0 and 2, the receivers those at x = 0
    // and 1.
    EXPECT_EQ(f.opaque.size(), 3u);
    EXPECT_EQ(f.culled, 1u);
    EXPECT_EQ(f.casters.size(), 2u) << "castShadows off drops one";
    const auto receivers =
        std::count_if(f.opaque.begin(), f.opaque.end(), [](const DrawItem& i) { return i.receiveShadows; });
    EXPECT_EQ(receivers, 2);

    EXPECT_TRUE(f.shadows.soft) << "the sun's soft shadows on the top tier";
    GraphicsSettings::SetActiveTier(GraphicsTier::Tier2);
    const RenderFrame& lower = Build();
    EXPECT_FALSE(lower.shadows.soft) << "hard edges below it";
    // The expected size is asked for again after the tier switch, so the check holds whatever size
    // the tier selects.
    EXPECT_EQ(lower.shadows.mapSize, GraphicsSettings::ShadowMapSize());

    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    const RenderFrame& off = Build();
    EXPECT_FALSE(off.shadows.enabled);
    EXPECT_TRUE(off.casters.empty());
    // The renderers still ask to receive shadows; the frame must clear the flag on its items when
    // there is no shadow map to read.
    EXPECT_TRUE(std::none_of(off.opaque.begin(), off.opaque.end(), [](const DrawItem& i) { return i.receiveShadows; }));
}

TEST_F(FrameBuilderTest, WithoutACameraTheFrameIsEmpty) {
    // An object is present, so the empty list below comes from the missing camera and not from an
    // empty scene.
    Add(MeshBuilder::Box(), Material::Create(Color::White()), {0, 0, 0});
    const RenderFrame& f = Build();
    EXPECT_FALSE(f.hasCamera);
    EXPECT_TRUE(f.opaque.empty());
    // The UI list is attached even without a camera, so the interface does not depend on a scene
    // view.
    EXPECT_EQ(f.ui, &Renderer::UiDrawList());
}

TEST_F(FrameBuilderTest, OpaqueBatchesGoNearestFirst) {
    MakeCamera({0, 0, -10});
    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    auto cube = MeshBuilder::Box(), ball = MeshBuilder::Sphere(0.5f, 8, 4);
    auto mat = Material::Create(Color::White());
    // Depths from the camera are 40, 15 and 22 for the cubes, and 30 and 12 for the balls. The
    // ball batch holds the nearest object although the cubes were registered first.
    for (float z : {30.0f, 5.0f, 12.0f}) Add(cube, mat, {0, 0, z});
    for (float z : {20.0f, 2.0f}) Add(ball, mat, {1, 0, z});
    const RenderFrame& f = Build();
    ASSERT_EQ(f.opaqueBatches.size(), 2u);
    const DrawBatch& first = f.opaqueBatches[0];
    EXPECT_EQ(f.opaque[first.first].mesh, ball.get()) << "the batch holding the nearest object draws first";
    for (const DrawBatch& b : f.opaqueBatches) {
        // Starts at the second item so that each one is compared with its predecessor. Within a
        // batch the order is near to far as well, giving 15, 22, 40 for the cubes.
        for (uint32_t k = b.first + 1; k < b.first + b.count; ++k) EXPECT_LE(f.opaque[k - 1].depth, f.opaque[k].depth);
    }
}

TEST_F(FrameBuilderTest, ShadowMapCoversTheVisibleReceiversAndNoMore) {
    Camera* cam = MakeCamera({0, 8, -12}, Quaternion::Euler(35, 0, 0));
    AddSun();
    GraphicsSettings::SetShadowDistance(40.0f);
    auto cube = MeshBuilder::Box();
    auto mat = Material::Create(Color::White());
    // A 12 x 12 rooftop in front of the camera, people on it, and a far building off to the side.
    MeshRenderer* roof = Add(cube, mat, {0, -0.5f, 6});
    // Scaled, the unit cube spans x from -6 to 6 and z from 0 to 12, with its top at y = 0.
    roof->GetTransform().SetLocalScale({12, 1, 12});
    for (int i = 0; i < 5; ++i) Add(cube, mat, {static_cast<float>(i * 2 - 4), 1, 6});
    // Out of view, so it must neither cast nor stretch the map; fitting it in would break the
    // upper limit on the side below.
    Add(cube, mat, {400, 0, 0});
    const RenderFrame& f = Build();
    ASSERT_TRUE(f.shadows.enabled);
    // The roof and the five people.
    EXPECT_EQ(f.casters.size(), 6u);
    // Every corner of every visible receiver lands inside the map.
    for (const DrawItem& item : f.opaque) {
        if (!item.receiveShadows) continue;
        for (int k = 0; k < 8; ++k) {
            // The three bits of k pick the sign on each axis, so k = 5 is (+0.5, -0.5, +0.5). Roof
            // and people share the unit cube, and the model matrix brings in the roof's scale.
            const Vector3 local{(k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f};
            const Vector3 p = f.shadows.shadowMatrix.MultiplyPoint(item.model.MultiplyPoint3x4(local));
            // shadowMatrix maps to the 0 to 1 range of the map, unlike lightViewProj, which runs
            // from -1 to 1. Depth is checked strictly, so no corner may lie exactly on the near or
            // far limit.
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
            EXPECT_GT(p.z, 0.0f);
            EXPECT_LT(p.z, 1.0f);
        }
    }
    // The map spans about the rooftop (its diagonal seen from the sun), not the whole view
    // slice of 40 units: the map's edge in world units is its side in light space.
    const Matrix4x4 inv = f.shadows.lightViewProj.Inverse();
    // Takes the left and right edges of light clip space back to the world; their distance is the
    // width of the map. The roof's diagonal is 12 x 1.414, about 17 units, which lies between the
    // two limits.
    const float side = Vector3::Distance(inv.MultiplyPoint(Vector3{-1, 0, 0}), inv.MultiplyPoint(Vector3{1, 0, 0}));
    EXPECT_LT(side, 30.0f);
    EXPECT_GT(side, 12.0f);
    (void)cam;
}

TEST_F(FrameBuilderTest, NoVisibleReceiverMeansNoShadowPass) {
    MakeCamera({0, 0, -10});
    AddSun();
    auto cube = MeshBuilder::Box();
    // Visible but not receiving. The other cube receives but is out of view, so nothing on screen
    // could show a shadow, and the light alone must not start a shadow pass.
    Add(cube, Material::Create(Color::White()), {0, 0, 0})->receiveShadows = false;
    Add(cube, Material::Create(Color::White()), {-300, 0, 0});  // receives, out of view
    const RenderFrame& f = Build();
    EXPECT_FALSE(f.shadows.enabled);
    EXPECT_TRUE(f.casters.empty());
    EXPECT_EQ(f.opaque.size(), 1u);
}

// Emits an exact number of motionless particles. Automatic play is off, so the count comes from
// Emit alone; zero speed and a point shape keep the particles at the object's position. The
// position and start values are set before Emit because they decide how the particles are born.
ParticleSystem* MakeSparks(Vector3 pos, int count, float size) {
    GameObject* go = GameObject::Create("Sparks");
    go->GetTransform().SetPosition(pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = ParticleRange(0.0f);
    ps->startSize = ParticleRange(size);
    ps->startColor = ps->startColorMax = Color::Yellow();
    ps->shape = ParticleSystemShapeType::Point;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(count);
    return ps;
}

TEST_F(FrameBuilderTest, ParticlesBecomeCameraFacingQuads) {
    // The 30 degree turn makes the camera's right axis differ from world x, so quads aligned to
    // the world would fail.
    MakeCamera({0, 0, -10}, Quaternion::Euler(0, 30, 0));
    ParticleSystem* ps = MakeSparks({1, 2, 3}, 1, 4.0f);
    const RenderFrame& f = Build();
    ASSERT_EQ(f.ParticleQuads(), 1u);
    ASSERT_EQ(f.particles.size(), 6u);
    const Transform& ct = Camera::Main()->GetTransform();
    const Vector3 p = ps->Positions()[0];
    // Size 4 is the full edge length, so each side lies 2 units from the centre.
    const Vector3 r = ct.Right() * 2.0f, u = ct.Up() * 2.0f;
    // Two triangles without an index list: bottom left, bottom right, top right, then bottom left,
    // top right, top left. The shared diagonal is why two corners appear twice.
    const Vector3 want[6] = {p - r - u, p + r - u, p + r + u, p - r - u, p + r + u, p - r + u};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(f.particles[k].x, want[k].x, 1e-4f) << k;
        EXPECT_NEAR(f.particles[k].y, want[k].y, 1e-4f) << k;
        EXPECT_NEAR(f.particles[k].z, want[k].z, 1e-4f) << k;
        EXPECT_EQ(f.particles[k].rgba, PackColor(Color::Yellow()));
    }
    // Every quad's normal points along the camera's view axis.
    const Vector3 a{f.particles[0].x, f.particles[0].y, f.particles[0].z},
        b{f.particles[1].x, f.particles[1].y, f.particles[1].z},
        c{f.particles[2].x, f.particles[2].y, f.particles[2].z};
    // The absolute value accepts a normal pointing either way along the view axis; only the
    // alignment is checked here.
    EXPECT_NEAR(std::fabs(Vector3::Dot(Vector3::Cross(b - a, c - a).Normalized(), ct.Forward())), 1.0f, 1e-4f);
}

TEST_F(FrameBuilderTest, ParticleSystemsJoinAndLeaveTheRegistry) {
    MakeCamera({0, 0, -10});
    ParticleSystem* a = MakeSparks({0, 0, 0}, 3, 1.0f);
    ParticleSystem* b = MakeSparks({1, 0, 0}, 2, 1.0f);
    // The registry is shared by the whole program, so a count of 2 also requires that no earlier
    // test left a system alive.
    EXPECT_EQ(ParticleRegistry::Live().size(), 2u);
    EXPECT_EQ(Build().ParticleQuads(), 5u);

    a->GetGameObject().SetActive(false);
    EXPECT_EQ(ParticleRegistry::Live().size(), 1u) << "disabled systems leave";
    EXPECT_EQ(Build().ParticleQuads(), 2u);
    a->GetGameObject().SetActive(true);
    EXPECT_EQ(ParticleRegistry::Live().size(), 2u) << "and join again, once";
    // Nothing is emitted in between, so a total of 3 + 2 shows that the particles outlive a spell
    // of being inactive. A double registration would give 8.
    EXPECT_EQ(Build().ParticleQuads(), 5u);

    // Destroys the object within the call, so the registry can be checked on the next line. b
    // dangles from here on.
    DestroyImmediate(&b->GetGameObject());
    EXPECT_EQ(ParticleRegistry::Live().size(), 1u);
    EXPECT_EQ(Build().ParticleQuads(), 3u);
}

}  // namespace
