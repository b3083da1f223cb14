// Pointer dispatch: raycast order, pass-through flags, drags that follow their finger.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace UiTest {
namespace {

class EventSystemTest : public UiFixture {
protected:
    // Adds a recorder to an image's object, sharing one log.
    PointerRecorder* Record(Image* image) {
        auto* rec = image->GetGameObject().AddComponent<PointerRecorder>();
        rec->log = log_;
        return rec;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : *log_) out.push_back(e.what);
        return out;
    }
    std::shared_ptr<std::vector<PointerRecorder::Entry>> log_ = std::make_shared<std::vector<PointerRecorder::Entry>>();
};

using List = std::vector<std::string>;

TEST_F(EventSystemTest, PressGoesToTheTopmostTargetUnderTheFinger) {
    // Screen centre is (400, 300). "Back" covers it; "Front" (a later sibling) overlaps it
    // on the right; "Glass" lies on top of both with raycastTarget off; a second canvas
    // sorted above holds "Popup" away from the centre.
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->GetTransform(), {400, 400});
    Image* front = MakeImage("Front", canvas->GetTransform(), {100, 100}, {100, 0});
    Image* glass = MakeImage("Glass", canvas->GetTransform(), {800, 600});
    glass->raycastTarget = false;
    Canvas* top = MakeCanvas("Top", 5);
    Image* popup = MakeImage("Popup", top->GetTransform(), {50, 50}, {-300, 0});
    for (Image* i : {back, front, glass, popup}) Record(i);
    Step();

    struct Case {
        Vector2 at;
        const char* expected;  // object that gets the press, or "" for none
    };
    const Case cases[] = {
        {{400, 300}, "Back"},   // glass ignored
        {{500, 300}, "Front"},  // later sibling above the earlier one
        {{100, 300}, "Popup"},  // higher sorting order
        {{790, 590}, ""},       // only the glass is here
    };
    for (const Case& c : cases) {
        log_->clear();
        Push(0, c.at, PointerPhase::Began);
        Step();
        std::string got = log_->empty() ? "" : log_->front().what.substr(5);
        EXPECT_EQ(got, c.expected) << "at " << c.at.x << "," << c.at.y;
        Push(0, c.at, PointerPhase::Ended);
        Step();
    }
}

TEST_F(EventSystemTest, GroupsThatLetHitsThroughAndHiddenElementsPassTheTouchOn) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->GetTransform(), {400, 400});
    Image* cover = MakeImage("Cover", canvas->GetTransform(), {400, 400});
    Image* inactive = MakeImage("Inactive", canvas->GetTransform(), {400, 400});
    Record(back);
    Record(cover);
    Record(inactive);
    inactive->GetGameObject().SetActive(false);
    CanvasGroup* group = cover->GetGameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Step();
    Tap({400, 300});
    EXPECT_EQ(Names(), (List{"down Back", "up Back", "click Back"}));

    log_->clear();
    group->blocksRaycasts = true;
    Tap({400, 300});
    EXPECT_EQ(Names(), (List{"down Cover", "up Cover", "click Cover"}));

    // A disabled image is no target either.
    log_->clear();
    cover->SetEnabled(false);
    Tap({400, 300});
    EXPECT_EQ(Names(), (List{"down Back", "up Back", "click Back"}));
}

TEST_F(EventSystemTest, EventsReachTheNearestAncestorThatHandlesThem) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->GetTransform(), {400, 400});
    Image* icon = MakeImage("Icon", panel->GetTransform(), {50, 50});
    (void)icon;
    Record(panel);
    Step();
    Tap({400, 300});
    EXPECT_EQ(Names(), (List{"down Panel", "up Panel", "click Panel"}));
}

TEST_F(EventSystemTest, DragDeliversBeganDraggedEndedInOrderAndFollowsItsFinger) {
    Canvas* canvas = MakeCanvas();
    Image* stick = MakeImage("Stick", canvas->GetTransform(), {100, 100}, {-200, 0});  // centre (200, 300)
    Image* other = MakeImage("Other", canvas->GetTransform(), {100, 100}, {200, 0});   // centre (600, 300)
    Record(stick);
    Record(other);
    Step();

    Push(0, {200, 300}, PointerPhase::Began);
    Step();
    Push(0, {202, 300}, PointerPhase::Moved);  // below the drag threshold: no drag yet
    Step();
    Push(0, {260, 300}, PointerPhase::Moved);
    Step();
    Push(0, {600, 300}, PointerPhase::Moved);  // over "Other": the drag stays with "Stick"
    Push(0, {600, 300}, PointerPhase::Stationary);
    Step();
    Push(0, {610, 320}, PointerPhase::Ended);
    Step();

    EXPECT_EQ(Names(),
              (List{"down Stick", "begin Stick", "drag Stick", "drag Stick", "drag Stick", "up Stick", "end Stick"}));
    // Every drag carries the finger's position; the last stretch arrives before the end.
    const auto& log = *log_;
    EXPECT_EQ(log[2].position, (Vector2{260, 300}));
    EXPECT_EQ(log[3].position, (Vector2{600, 300}));
    EXPECT_EQ(log[4].position, (Vector2{610, 320}));
    EXPECT_EQ(log[6].position, (Vector2{610, 320}));
}

TEST_F(EventSystemTest, EachFingerKeepsItsOwnDrag) {
    Canvas* canvas = MakeCanvas();
    Image* left = MakeImage("Left", canvas->GetTransform(), {100, 100}, {-200, 0});
    Image* right = MakeImage("Right", canvas->GetTransform(), {100, 100}, {200, 0});
    Record(left);
    Record(right);
    Step();
    Push(1, {200, 300}, PointerPhase::Began);
    Push(2, {600, 300}, PointerPhase::Began);
    Step();
    Push(2, {500, 300}, PointerPhase::Moved);
    Push(1, {300, 300}, PointerPhase::Moved);
    Step();
    Push(1, {300, 300}, PointerPhase::Canceled);  // a cancelled touch ends without a click
    Push(2, {500, 300}, PointerPhase::Ended);
    Step();

    std::vector<std::string> got;
    for (const auto& e : *log_) got.push_back(e.what + "#" + std::to_string(e.pointerId));
    EXPECT_EQ(got, (List{"down Left#1", "down Right#2", "begin Right#2", "drag Right#2", "begin Left#1", "drag Left#1",
                         "up Left#1", "end Left#1", "up Right#2", "end Right#2"}));
}

TEST_F(EventSystemTest, ClickNeedsTheFingerToLiftOverWhatItPressed) {
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("A", canvas->GetTransform(), {100, 100}, {-200, 0});
    Image* b = MakeImage("B", canvas->GetTransform(), {100, 100}, {200, 0});
    // Clicks only: no drag handler, so sliding off does not start a drag.
    struct Clicks : ComponentT<Clicks>, IPointerClickHandler {
        int* count = nullptr;
        void OnPointerClick(PointerEventData&) override { ++*count; }
    };
    int clicksA = 0;
    int clicksB = 0;
    a->GetGameObject().AddComponent<Clicks>()->count = &clicksA;
    b->GetGameObject().AddComponent<Clicks>()->count = &clicksB;
    Step();
    Push(0, {200, 300}, PointerPhase::Began);
    Push(0, {600, 300}, PointerPhase::Moved);
    Push(0, {600, 300}, PointerPhase::Ended);
    Step();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    Tap({600, 300});
    EXPECT_EQ(clicksB, 1);
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectMidDragIsSafe) {
    Canvas* canvas = MakeCanvas();
    Image* stick = MakeImage("Stick", canvas->GetTransform(), {100, 100});
    struct SelfDestruct : ComponentT<SelfDestruct>, IDragHandler, IEndDragHandler {
        int* ends = nullptr;
        void OnDrag(PointerEventData&) override { DestroyImmediate(&GetGameObject()); }
        void OnEndDrag(PointerEventData&) override { ++*ends; }
    };
    int ends = 0;
    stick->GetGameObject().AddComponent<SelfDestruct>()->ends = &ends;
    Step();
    Push(0, {400, 300}, PointerPhase::Began);
    Push(0, {450, 300}, PointerPhase::Moved);
    Step();
    Push(0, {470, 300}, PointerPhase::Moved);
    Push(0, {470, 300}, PointerPhase::Ended);
    Step();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(UISystem::Get().Events().ActivePointerCount(), 0);
}

}  // namespace
}  // namespace UiTest
