// Anchors, pivots and canvas scaling: elements follow the screen size.
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace UiTest {
namespace {

// Checks that layout puts elements where their anchors, pivots, size deltas and canvas scale say
// they belong, before and after the screen changes size. Each canvas test builds elements, sets
// their fields, calls Step() so that a frame lays them out, and then reads world positions back. A
// new screen size is likewise read back only after another Step(). World coordinates start at the
// bottom-left of the screen with y growing upward, and the tests start from 800x600.
class RectTransformTest : public UiFixture {};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected world corners (bottom-left, top-right) on an 800x600 screen and on 1200x400.
    Rect before, after;
};

TEST_F(RectTransformTest, ElementsFollowTheScreenAfterAResize) {
    const AnchorCase cases[] = {
        {"pinned top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         Rect{690, 530, 100, 50},
         Rect{1090, 330, 100, 50}},
        {"pinned bottom-left", {0, 0}, {0, 0}, {0, 0}, {40, 40}, {5, 5}, Rect{5, 5, 40, 40}, Rect{5, 5, 40, 40}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         Rect{300, 250, 200, 100},
         Rect{500, 150, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         Rect{10, 10, 780, 580},
         Rect{10, 10, 1180, 380}},
        {"bottom bar across the width",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 60},
         {0, 0},
         Rect{0, 0, 800, 60},
         Rect{0, 0, 1200, 60}},
    };
    Canvas* canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const AnchorCase& c : cases) {
        GameObject* go = GameObject::Create(c.name, &canvas->GetTransform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchoredPosition);
        rects.push_back(rt);
    }
    auto check = [&](bool afterResize) {
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& want = afterResize ? cases[i].after : cases[i].before;
            Vector3 corners[4];
            rects[i]->GetWorldCorners(corners);
            SCOPED_TRACE(std::string(cases[i].name) + (afterResize ? " after resize" : " before resize"));
            EXPECT_NEAR(corners[0].x, want.x, 1e-3f);
            EXPECT_NEAR(corners[0].y, want.y, 1e-3f);
            EXPECT_NEAR(corners[2].x, want.x + want.width, 1e-3f);
            EXPECT_NEAR(corners[2].y, want.y + want.height, 1e-3f);
            EXPECT_NEAR(rects[i]->AnchoredPosition().x, cases[i].anchoredPosition.x, 1e-3f);
            EXPECT_NEAR(rects[i]->AnchoredPosition().y, cases[i].anchoredPosition.y, 1e-3f);
        }
    };
    Step();
    check(false);
    Input::SetScreenSize(1200, 400);
    Step();
    check(true);
}

TEST_F(RectTransformTest, NestedElementsFollowTheirParentNotTheScreen) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("Panel", &canvas->GetTransform());
    RectTransform* panelRt = panel->AddComponent<RectTransform>();
    panelRt->StretchToParent();
    GameObject* badge = GameObject::Create("Badge", &panel->GetTransform());
    RectTransform* badgeRt = badge->AddComponent<RectTransform>();
    badgeRt->anchorMin = badgeRt->anchorMax = Vector2{1, 0};
    badgeRt->pivot = Vector2{1, 0};
    badgeRt->sizeDelta = Vector2{30, 30};
    badgeRt->SetAnchoredPosition(Vector2{0, 0});
    Step();
    Input::SetScreenSize(1000, 500);
    Step();
    // The badge sits in the bottom-right corner of a panel that now spans the new screen.
    EXPECT_NEAR(badge->GetTransform().Position().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(badge->GetTransform().Position().y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndSurvivesAResize) {
    // A joystick knob is moved through its Transform; a later resize keeps the offset it was
    // given relative to its anchor.
    Canvas* canvas = MakeCanvas();
    Image* knob = MakeImage("Knob", canvas->GetTransform(), {50, 50});
    RectTransform& rt = knob->GetRectTransform();
    rt.anchorMin = rt.anchorMax = Vector2{0, 0};
    rt.SetAnchoredPosition(Vector2{100, 100});
    Step();
    knob->GetTransform().SetPosition(Vector3{130, 90, 0});
    EXPECT_NEAR(rt.AnchoredPosition().x, 130.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 90.0f, 1e-3f);
    Input::SetScreenSize(1024, 768);
    Step();
    EXPECT_NEAR(knob->GetTransform().Position().x, 130.0f, 1e-3f);
    EXPECT_NEAR(knob->GetTransform().Position().y, 90.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScalerFitsAReferenceLayoutToTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1600, 1200, 0.0f, 2.0f},  // width doubled
        {800, 300, 1.0f, 0.5f},    // height halved, matching height
        {1600, 300, 0.5f, 1.0f},   // doubled and halved cancel out in log space
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = Vector2{800, 600};
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
    }

    // On a canvas: a reference-sized layout covers the screen at any size.
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2{400, 300};
    Image* corner = MakeImage("Corner", canvas->GetTransform(), {100, 100});
    RectTransform& rt = corner->GetRectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2{1, 1};
    rt.SetAnchoredPosition(Vector2{0, 0});
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-4f);
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 600.0f, 1e-3f);  // 100 units = 200 pixels from the right edge
    EXPECT_NEAR(corners[0].y, 400.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 800.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 600.0f, 1e-3f);
}

}  // namespace
}  // namespace UiTest
