// Pictures of the scenes for a look by eye: with TREVANE_SCENE_SHOTS naming a folder and a
// display (xvfb-run), renders the title, the menu after a merge, the level's start panel and
// a fight, and, in EveryScreen, every panel (settings, pause, won, lost, a boss fight), and
// writes them there as PNG. TREVANE_SCENE_SHOTS_SIZE=WxH picks the window size (default
// 1280x720); the pictures' names end in it. Skipped otherwise; it asserts only that it ran.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/ScenesBuildList.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "flow/GameController.h"
#include "level/Player.h"
#include "screens/MenuGUI.h"
#include "screens/SettingsPanel.h"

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
        if (const char* size = std::getenv("TREVANE_SCENE_SHOTS_SIZE")) {
            if (std::sscanf(size, "%dx%d", &width_, &height_) != 2 || width_ < 16 || height_ < 16)
                GTEST_SKIP() << "TREVANE_SCENE_SHOTS_SIZE is not WxH: " << size;
        }
        if (width_ != kWidth || height_ != kHeight)
            suffix_.append("-").append(std::to_string(width_)).append("x").append(std::to_string(height_));
        Engine::WindowConfig cfg;
        cfg.width = width_;
        cfg.height = height_;
        cfg.hidden = true;
        cfg.highDpi = false;
        cfg.vsync = false;
        window_ = Engine::Window::Open(cfg);
        if (!window_) GTEST_SKIP() << "no window here (needs a display, e.g. xvfb-run)";
        Trevane::Harness::SessionConfig config;
        config.window = window_.get();
        config.seed = 99;
        MakeSession(config);
        Engine::Input::SetScreenSize(width_, height_);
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
        std::ofstream out(folder_ + "/" + name + suffix_ + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ++written_;
    }

    std::string folder_;
    std::string suffix_;
    int width_ = kWidth;
    int height_ = kHeight;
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

TEST_F(SceneShotsTest, EveryScreen) {
    SaveProgress(4, 1000);
    Start(ScenesBuildList::kMenu);
    Run(130);
    Shot("3-menu");
    auto* menu = Engine::FindObjectOfType<Trevane::MenuGUI>();
    menu->OpenSettings();
    Run(2);
    Shot("3-menu-settings");
    menu->settings->SelectLanguage(7);  // Japanese
    Run(2);
    Shot("3-menu-settings-ja");
    menu->settings->SelectLanguage(0);
    menu->settings->Close();
    menu->AskQuit();
    Run(2);
    Shot("3-menu-quit");
    menu->CancelQuit();

    Olvesk::GameKit::GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Shotgun;
    Olvesk::GameKit::GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Ice;
    Engine::SceneManager::LoadScene(ScenesBuildList::kLevel);
    Run(130);
    Shot("4-level-start");
    Tap(*Engine::GameObject::Find("Play"));
    Run(30);
    Shot("4-level-hud");
    auto* ui = Engine::FindObjectOfType<Trevane::GameUI>();
    ui->Pause();
    Run(2);
    Shot("4-level-pause");
    ui->Resume();
    // Straight to the boss: the other enemies leave the level, and the walk starts at the edge of the last
    // roof (the boss joins the sector the shortened walk reports).
    auto* player = Engine::FindObjectOfType<Trevane::Player>();
    const std::vector<Engine::Vector3> path = player->path;
    const Engine::Vector3 centre = path.back();
    const Engine::Vector3 in = (path[path.size() - 2] - centre).Normalized();
    for (Trevane::Enemy* e : std::vector<Trevane::Enemy*>(Trevane::Enemy::Enemies()))
        if (e->boss)
            e->SetSector(player->WaypointIndex() - 1);
        else
            Engine::Destroy(&e->GetGameObject());
    player->SetPath({centre + in * 7.0f, centre});
    for (int i = 0; i < 600 && !Trevane::Player::EnemiesClose(); ++i) Run(1);
    Run(90);
    Shot("4-level-boss");
    Olvesk::GameKit::GameController::GameOver(false);
    Run(30);
    Shot("4-level-lost");
    Olvesk::GameKit::GameController::RestartGame();
    Run(5);
    Olvesk::GameKit::GameController::StartGame();
    Run(5);
    Olvesk::GameKit::GameController::GameOver(true);
    Run(30);
    Shot("4-level-won");
    EXPECT_EQ(written_, 10);
}

}  // namespace
}  // namespace ContentTest
