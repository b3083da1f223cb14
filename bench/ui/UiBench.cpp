// Cost of the retained UI per frame: layout, draw-list building, raycasts, and shaping a
// label that changes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace Engine;

// A HUD the size of the game screen: panels with icons, bars, labels and buttons.
struct Hud {
    // Declared first so that the app exists before the constructor body creates objects, and is
    // destroyed after the other members.
    App app{AppConfig{.headless = true, .width = 1280, .height = 720}};
    // Points at the label of the first panel, which BM_ChangingLabel rewrites; the game object
    // owns it.
    Text* coins = nullptr;
    Hud() {
        Input::SetScreenSize(1280, 720);
        GameObject* root = GameObject::Create("Canvas");
        Canvas* canvas = root->AddComponent<Canvas>();
        for (int p = 0; p < 4; ++p) {
            GameObject* panel = GameObject::Create("Panel", &canvas->GetTransform());
            panel->AddComponent<Image>()->GetRectTransform().StretchToParent();
            for (int i = 0; i < 10; ++i) {
                GameObject* item = GameObject::Create("Item", &panel->GetTransform());
                Image* image = item->AddComponent<Image>();
                // Items 0, 3, 6 and 9 are Filled, and of those 0 and 6 are radial while 3 and 9
                // are horizontal. The other six stay Simple, so each panel mixes three kinds of
                // image.
                image->type = (i % 3 == 0) ? ImageType::Filled : ImageType::Simple;
                image->fillAmount = 0.6f;
                image->fillMethod = (i % 6 == 0) ? FillMethod::Radial360 : FillMethod::Horizontal;
                RectTransform& rt = image->GetRectTransform();
                rt.sizeDelta = Vector2{80, 40};
                // Columns run from x = -500 to 400 and the four panels' rows from y = -300 to 150.
                rt.SetAnchoredPosition(
                    Vector2{-500.0f + 100.0f * static_cast<float>(i), -300.0f + 150.0f * static_cast<float>(p)});
                // Items 0, 4 and 8 become buttons, 12 over the four panels.
                if (i % 4 == 0) item->AddComponent<Button>();
            }
            GameObject* label = GameObject::Create("Label", &panel->GetTransform());
            Text* text = label->AddComponent<Text>();
            text->text = "LEVEL <color=#ffc100>12</color> COMPLETE!";
            text->fontSize = 28;
            text->GetRectTransform().sizeDelta = Vector2{400, 40};
            if (!coins) coins = text;
        }
        // Running the app here keeps its first frames out of the timed loops, since every
        // benchmark builds its Hud before looping.
        app.Run(2);
    }
};

void BM_LayoutAndDrawHud(benchmark::State& state) {
    Hud hud;
    UISystem& ui = UISystem::Get();
    // One list serves all iterations, so the vertices counter shows its size after the last build.
    DrawList2D list;
    for (auto _ : state) {
        ui.UpdateLayout();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_LayoutAndDrawHud)->Unit(benchmark::kMicrosecond);

void BM_RaycastHud(benchmark::State& state) {
    Hud hud;
    UISystem& ui = UISystem::Get();
    float x = 0.0f;
    for (auto _ : state) {
        // The pointer sweeps the middle row of the screen in steps of 7, so successive raycasts
        // test different points. It starts at 7, reaches 1281, and then returns to 0.
        x = x > 1280.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize(ui.Raycast(Vector2{x, 360.0f}));
    }
}
BENCHMARK(BM_RaycastHud)->Unit(benchmark::kMicrosecond);

void BM_ChangingLabel(benchmark::State& state) {
    Hud hud;
    int value = 0;
    for (auto _ : state) {
        // The number changes on every pass, so the label never repeats its previous text. The
        // modulo keeps it to three digits: 999 is followed by 0.
        hud.coins->text = std::to_string(value++ % 1000) + " COINS";
        // Refresh is called directly on the label, leaving layout and draw-list building out of
        // this figure.
        benchmark::DoNotOptimize(hud.coins->Refresh().Glyphs().data());
    }
}
BENCHMARK(BM_ChangingLabel)->Unit(benchmark::kMicrosecond);

void BM_FullFrameWithHud(benchmark::State& state) {
    Hud hud;
    // The fixed step gives every frame the same delta time, however long the previous one took.
    for (auto _ : state) hud.app.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FullFrameWithHud)->Unit(benchmark::kMicrosecond);

}  // namespace
