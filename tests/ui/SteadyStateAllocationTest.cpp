// A steady HUD (nothing changes between frames) builds its draw list, raycasts and runs
// its GUI labels without allocating. Counts allocations through a replaced operator new
// that only counts while a probe is armed.
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

namespace {
// Measures heap use of an unchanging interface. The test builds icons, a mixed-script label and
// GUI controls, steps a few frames so that caches and lists reach their full size, then sets the
// flag and drives layout, draw list, raycast and GUI by hand. While the flag is set, the replaced
// operator new adds to the counter, which must still be zero at the end. The replacement applies
// to the whole program this is linked into.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace UiTest {
namespace {

class SteadyStateAllocationTest : public UiFixture {};

void DrawTools() {
    GUI::Box(Rect{10, 10, 200, 80}, "Tools");
    GUI::Label(Rect{20, 30, 180, 20}, "Grid: thirds");
    GUI::Button(Rect{20, 50, 100, 30}, "Take");
}

class GuiLabels : public ComponentT<GuiLabels> {
public:
    void OnGUI() override { DrawTools(); }
};

TEST_F(SteadyStateAllocationTest, SteadyFrameOfTheUiAllocatesNothing) {
    if (FontLibrary::Get().Chain().empty()) GTEST_SKIP() << "no fonts installed";
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 8; ++i) {
        Image* image =
            MakeImage("Icon", canvas->GetTransform(), {60, 60}, {-300.0f + 80.0f * static_cast<float>(i), 0});
        image->type = ImageType::Filled;
        image->fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
        image->fillAmount = 0.7f;
        image->GetGameObject().AddComponent<Button>();
    }
    GameObject* labelObj = GameObject::Create("Level", &canvas->GetTransform());
    Text* label = labelObj->AddComponent<Text>();
    label->text = "<color=#ffc100>LEVEL</color> 3 हिन्दी ไทย 日本語";
    label->GetRectTransform().sizeDelta = Vector2{500, 60};
    GameObject::Create("Gui")->AddComponent<GuiLabels>();
    Step(3);  // warm-up: glyphs rasterised, lists grown

    UISystem& ui = UISystem::Get();
    DrawList2D list;
    ui.BuildDrawList(list);
    GuiState& gui = ui.Gui();

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 5; ++frame) {
        ui.UpdateLayout();
        ui.BuildDrawList(list);
        ui.Raycast(Vector2{400, 300});
        gui.Begin(Renderer::GuiDrawList(), 600, {});
        DrawTools();
        gui.End();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_FALSE(list.Empty());
}

}  // namespace
}  // namespace UiTest
