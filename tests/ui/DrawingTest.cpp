// What the canvases put into the draw list: fills, groups, missing pictures, labels,
// world-space canvases.
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

namespace UiTest {
namespace {

// Checks drawing by inspecting the generated geometry, colours and textures instead of rendered
// pixels. Tests change a component, call Draw() to lay out and rebuild the list, and then measure
// it with the two static helpers or read its vertices and commands directly. All draws share one
// list, so a reference returned by an earlier Draw() shows the contents of the latest one.
class DrawingTest : public UiFixture {
protected:
    // Layout runs first because tests alter sizes and fills without stepping a frame in between.
    DrawList2D& Draw() {
        UISystem::Get().UpdateLayout();
        UISystem::Get().BuildDrawList(list_);
        return list_;
    }
    // Total area of the list's triangles and the x of their area centroid.
    static void AreaAndCentroid(const DrawList2D& list, float& area, float& cx) {
        area = 0.0f;
        float sx = 0.0f;
        // Adding 2 to the index, instead of subtracting from the unsigned size, keeps an empty
        // list from wrapping around.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const Vertex2D& a = list.vertices[list.indices[i]];
            const Vertex2D& b = list.vertices[list.indices[i + 1]];
            const Vertex2D& c = list.vertices[list.indices[i + 2]];
            // Half the absolute cross product, so winding does not matter: (0,0), (10,0), (0,10)
            // gives |10 * 10 - 0 * 0| / 2 = 50. Overlapping triangles would be counted twice.
            float t = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            area += t;
            // Each triangle's centroid x is weighted by its area; dividing by the total area below
            // gives the centroid of the whole shape.
            sx += t * (a.x + b.x + c.x) / 3.0f;
        }
        cx = area > 0.0f ? sx / area : 0.0f;
    }
    static void Bounds(const DrawList2D& list, float& x0, float& y0, float& x1, float& y1) {
        // The limits start inverted so that the first vertex replaces them all. An empty list
        // leaves them inverted, which makes the position checks fail instead of passing by
        // accident.
        x0 = y0 = 1e9f;
        x1 = y1 = -1e9f;
        for (const Vertex2D& v : list.vertices) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    }
    DrawList2D list_;
};

TEST_F(DrawingTest, HorizontalFillDrawsTheFilledPartFromItsOrigin) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("Healthbar", canvas->GetTransform(), {200, 20});  // x 300..500, y 290..310
    bar->type = ImageType::Filled;
    struct Case {
        float fill;
        OriginHorizontal origin;
        float x0, x1;
    };
    // The bar is 200 wide, so a fill of 0.25 covers 50 pixels: 300 to 350 from the left, or 500 -
    // 50 = 450 to 500 from the right.
    const Case cases[] = {
        {0.25f, OriginHorizontal::Left, 300, 350},
        {0.25f, OriginHorizontal::Right, 450, 500},
        {1.5f, OriginHorizontal::Left, 300, 500},  // clamped
    };
    for (const Case& c : cases) {
        bar->fillAmount = c.fill;
        // fillOrigin is a plain int shared by the fill methods, so the enum matching the method in
        // use has to be cast; the radial test casts Origin360 instead.
        bar->fillOrigin = static_cast<int>(c.origin);
        float x0, y0, x1, y1;
        Bounds(Draw(), x0, y0, x1, y1);
        EXPECT_NEAR(x0, c.x0, 1e-3f) << c.fill;
        EXPECT_NEAR(x1, c.x1, 1e-3f) << c.fill;
        EXPECT_NEAR(y0, 290.0f, 1e-3f);
        EXPECT_NEAR(y1, 310.0f, 1e-3f);
    }
    bar->fillAmount = 0.0f;
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawingTest, RadialFillCoversItsShareOfTheRectangle) {
    Canvas* canvas = MakeCanvas();
    Image* dial = MakeImage("Dial", canvas->GetTransform(), {100, 100});  // centred on x = 400
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = static_cast<int>(Origin360::Top);
    // Fills that end on a corner or an edge midpoint cover exactly their share of a square.
    for (float fill : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        float area, cx;
        AreaAndCentroid(Draw(), area, cx);
        (void)cx;
        dial->fillAmount = fill;
        AreaAndCentroid(Draw(), area, cx);
        // The full square is 100 x 100 = 10000. At 0.125 the sweep runs from the top midpoint to a
        // corner, a triangle of 50 * 50 / 2 = 1250. The comparison uses area alone, so the number
        // of triangles may change freely.
        EXPECT_NEAR(area, 10000.0f * fill, 1.0f) << fill;
    }
    // Clockwise from the top fills the right side first; counter-clockwise the left.
    dial->fillAmount = 0.25f;
    float area, cx;
    // A clockwise quarter is the top right 50 x 50 block, with its centroid at x = 425; the
    // counter-clockwise one mirrors it to 375.
    AreaAndCentroid(Draw(), area, cx);
    EXPECT_GT(cx, 400.0f);
    dial->fillClockwise = false;
    AreaAndCentroid(Draw(), area, cx);
    EXPECT_LT(cx, 400.0f);
}

TEST_F(DrawingTest, GroupAlphaMultipliesAndHiddenBranchesDrawNothing) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->GetTransform(), {100, 100});
    panel->color = Color{1, 1, 1, 0.5f};
    CanvasGroup* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    DrawList2D& list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    // The image's 0.5 times the group's 0.5 gives 0.25. The shift keeps only the top byte, which
    // holds the alpha, so the other channels play no part.
    EXPECT_EQ(list.vertices[0].rgba >> 24, PackColor(Color{1, 1, 1, 0.25f}) >> 24);
    panel->GetGameObject().SetActive(false);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawingTest, AMissingPictureShowsNothingAndLogsOneError) {
    Texture2D::RegisterResourceLoader();
    Canvas* canvas = MakeCanvas();
    Image* icon = MakeImage("WeaponIcon", canvas->GetTransform(), {64, 64});
    EXPECT_FALSE(Draw().Empty());  // a plain image is a coloured box
    // Capturing starts before the load, so the single error expected below covers the load, the
    // assignment, the explicit draw and two further frames. Logging on every draw would exceed it.
    Log::Capture capture;
    icon->SetSprite(Resources::Load<Texture2D>("Icons/Weapons/no-such-picture"));
    EXPECT_TRUE(icon->PictureMissing());
    EXPECT_TRUE(Draw().Empty());
    Step(2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

    // A picture that loads is drawn with its texture.
    auto tex = std::make_shared<Texture2D>(4, 4);
    icon->SetSprite(tex);
    DrawList2D& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, tex.get());
}

TEST_F(DrawingTest, LabelTextIsReachableByNameAndDrawsFromTheGlyphAtlas) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Coins", &canvas->GetTransform());
    Text* label = go->AddComponent<Text>();
    label->GetRectTransform().sizeDelta = Vector2{300, 40};
    // The text is set by field name, as data-driven code would do it. The stored value keeps its
    // markup, while VisibleText() further down returns it stripped.
    ASSERT_TRUE(Text::Table().Set(*label, "text", FieldValue(std::string("<color=#ffc100>12</color> COINS"))));
    EXPECT_EQ(std::get<std::string>(*Text::Table().Get(*label, "text")), "<color=#ffc100>12</color> COINS");
    // An integer is refused for a string field, and the label keeps its earlier text for the
    // drawing checks.
    EXPECT_FALSE(Text::Table().Set(*label, "text", FieldValue(3)));
    // Glyph checks depend on the fonts of the machine; the field checks above have already run by
    // this point.
    if (FontLibrary::Get().Chain().empty()) GTEST_SKIP() << "no fonts installed";

    DrawList2D& list = Draw();
    EXPECT_EQ(label->VisibleText(), "12 COINS");
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture, &FontLibrary::Get().Atlas().Texture());
    EXPECT_TRUE(list.commands[0].alphaTexture);
    // The two digits are amber, the word keeps the label's white.
    ASSERT_EQ(list.vertices.size(), 4u * 7u);
    EXPECT_EQ(list.vertices[0].rgba, PackColor(Color{1.0f, 193.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(list.vertices.back().rgba, PackColor(Color::White()));

    // A steady label is laid out once: drawing again reuses the layout.
    const LaidGlyph* before = label->Layout().Glyphs().data();
    Draw();
    // An unchanged address shows that the glyph array was not reallocated; the old pointer is only
    // compared, not read.
    EXPECT_EQ(label->Layout().Glyphs().data(), before);
}

TEST_F(DrawingTest, WorldCanvasIsProjectedThroughTheMainCamera) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    Camera* camera = camObj->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas("HealthbarCanvas");
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->faceCamera = true;
    // Sizes here are world units: the canvas spans x -1 to 1 at z = 10, and the half-filled bar
    // covers -1 to 0. Those two points are projected below to get the expected screen edges.
    canvas->GetRectTransform().sizeDelta = Vector2{2, 0.5f};
    canvas->GetTransform().SetPosition(Vector3{0, 0, 10});
    canvas->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // turned away; faceCamera fixes it
    Image* bar = MakeImage("Bar", canvas->GetTransform(), {2, 0.5f});
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.5f;
    Step();

    float x0, y0, x1, y1;
    Bounds(Draw(), x0, y0, x1, y1);
    Vector3 left = camera->WorldToScreenPoint(Vector3{-1, 0, 10});
    Vector3 centre = camera->WorldToScreenPoint(Vector3{0, 0, 10});
    EXPECT_NEAR(x0, left.x, 0.5f);
    EXPECT_NEAR(x1, centre.x, 0.5f);  // half filled from the left
    EXPECT_NEAR((y0 + y1) * 0.5f, 300.0f, 0.5f);

    // Behind the camera: nothing drawn.
    canvas->GetTransform().SetPosition(Vector3{0, 0, -10});
    EXPECT_TRUE(Draw().Empty());
}

}  // namespace
}  // namespace UiTest
