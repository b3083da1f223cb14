// Pictures of the scenes for a look by eye: with TREVANE_SCENE_SHOTS naming a folder and a
// display (xvfb-run), renders the title, the menu after a merge, the level's start panel and
// a fight, and writes them there as PNG. Skipped otherwise; it asserts only that it ran.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "flow/GameController.h"
#include "level/Player.h"

namespace ContentTest {
namespace {

using Trevane::Content::ScenesBuildList;

class SceneShotsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        const char* folder = std::getenv("TREVANE_SCENE_SHOTS");
        if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "set TREVANE_SCENE_SHOTS to a folder";
        folder_ = folder;
        session_.reset();
        Engine::WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.hidden = true;
        cfg.highDpi = false;
        cfg.vsync = false;
        window_ = Engine::Window::Open(cfg);
        if (!window_) GTEST_SKIP() << "no window here (needs a display, e.g. xvfb-run)";
        Trevane::Harness::SessionConfig config;
        config.window = window_.get();
        config.seed = 99;
        MakeSession(config);
    }

    void TearDown() override {
        session_.reset();
        window_.reset();
        ContentFixture::TearDown();
    }

    void Shot(const std::string& name) {
        auto shot = Engine::ScreenCapture::CaptureScreenshotAsTexture(1);
        ASSERT_NE(shot, nullptr);
        Engine::Texture2D rgb(shot->Width(), shot->Height(), Engine::TextureFormat::RGB8);
        rgb.SetPixels(shot->GetPixels());
        const std::vector<std::uint8_t> png = rgb.EncodeToPNG();
        std::ofstream out(folder_ + "/" + name + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ++written_;
    }

    std::string folder_;
    std::unique_ptr<Engine::Window> window_;
    int written_ = 0;
};

TEST_F(SceneShotsTest, EveryScene) {
    SaveProgress(0, 1000);
    Start(ScenesBuildList::kStart);
    Run(40);
    Shot("0-start");
    Run(100);
    ASSERT_EQ(ActiveScene(), ScenesBuildList::kMenu);
    Run(40);
    Shot("1-menu");
    Tap(*Engine::GameObject::Find("Item0"));
    Tap(*Engine::GameObject::Find("Item3"));
    Run(1);
    Tap(*Engine::GameObject::Find("Merge"));
    Run(80);
    Shot("1-menu-merging");
    Run(140);
    Shot("1-menu-merged");

    // The level straight from its scene starts in Pre: the start panel.
    Olvesk::GameKit::GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Rifle;
    Olvesk::GameKit::GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Acid;
    Engine::SceneManager::LoadScene(ScenesBuildList::kLevel);
    Run(60);
    Shot("2-level-start");
    Tap(*Engine::GameObject::Find("Play"));
    for (int i = 0; i < 2400 && !Trevane::Player::EnemiesClose(); ++i) Run(1);
    Run(50);
    Shot("2-level-fight");
    EXPECT_EQ(written_, 6);
}

}  // namespace
}  // namespace ContentTest
