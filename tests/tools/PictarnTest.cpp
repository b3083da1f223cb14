// The screenshot tool: capture size and crop, the PNG it writes, the listeners it tells,
// the controls it hides during a shot, safe file names and the editor-time margin check.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture2D.h"
#include "tools/Pictarn.h"
#include "tools/Thirds.h"

namespace ToolsTest {
namespace {

namespace fs = std::filesystem;
using Olvesk::Pictarn;

// One announced screenshot, as the listener saw it. The last three fields are sampled inside the
// callback, because the file, the hidden flag and the GUI draw list can all change before a test
// gets to look at them.
struct Shot {
    std::string path;
    int width = 0;
    int height = 0;
    bool fileThere = false;
    bool hidden = false;
    std::size_t guiVertices = 0;
};

// Gives each test its own folder and records each announcement in shots_. Tests set up a tool with
// MakeTool, step frames until the shot is done, then compare shots_ with the file on disk.
class PictarnTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ = (fs::temp_directory_path() / ("trevane-pictarn-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string();
        // Clears what an interrupted run may have left under the same name; remove_all accepts a
        // folder that does not exist.
        fs::remove_all(folder_);
        // The default save location now lies inside folder_, so shots written there are removed
        // with it in TearDown.
        Engine::Paths::SetPersistentDataPathOverride(folder_ + "/data");
        // The listener list is static and outlives a single test, so it is emptied before this
        // fixture adds its own entry.
        Pictarn::onScreenshotTaken.Clear();
        Pictarn::onScreenshotTaken.Add(
            [this](const std::string& path, const std::shared_ptr<Engine::Texture2D>& image) {
                // tool_ is tested first because it is null until MakeTool runs and again once a
                // test has destroyed its tool.
                shots_.push_back(Shot{path, image->Width(), image->Height(), Engine::Files::Exists(path),
                                      tool_ && tool_->hideGUI, Engine::Renderer::GuiDrawList().vertices.size()});
            });
    }
    void TearDown() override {
        // The listener captures this, so it must be gone before the fixture is destroyed.
        Pictarn::onScreenshotTaken.Clear();
        Engine::Paths::SetPersistentDataPathOverride("");
        ToolsFixture::TearDown();
        fs::remove_all(folder_);
    }

    // Also stores the tool in tool_, where the listener reads hideGUI. With the date stamp off,
    // the file name is exactly the one ShotPath() returns.
    Pictarn* MakeTool() {
        tool_ = Engine::GameObject::Create("Pictarn")->AddComponent<Pictarn>();
        tool_->path = folder_;
        tool_->name = "shot";
        tool_->dateStamp = false;
        return tool_;
    }
    std::string ShotPath() const { return folder_ + "/shot.png"; }
    // PNG colour type: 2 = RGB, 6 = RGBA.
    static int PngColourType(const std::string& path) {
        auto bytes = Engine::Files::ReadAll(path);
        // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type (8 bytes),
        // width and height (8) and bit depth (1), which puts the colour type at offset 25. A
        // missing or shorter file gives -1, which matches no colour type.
        return bytes && bytes->size() > 25 ? (*bytes)[25] : -1;
    }
    // A tap on the window's "Take" button (window at its top-left place).
    void TapTake() {
        // The button's rectangle is relative to the window, so the window margin is added before
        // taking the centre.
        const Engine::Vector2 gui{Pictarn::kWindowMargin + Pictarn::kTakeButton.x + Pictarn::kTakeButton.width / 2,
                                  Pictarn::kWindowMargin + Pictarn::kTakeButton.y + Pictarn::kTakeButton.height / 2};
        // GUI coordinates count y down from the top while pointer positions count it up from the
        // bottom.
        const Engine::Vector2 screen{gui.x, static_cast<float>(kScreenH) - gui.y};
        // Press and release are both queued before the one Step, so the whole tap is handled in a
        // single frame.
        Engine::Input::PushPointer(0, screen, Engine::PointerPhase::Began);
        Engine::Input::PushPointer(0, screen, Engine::PointerPhase::Ended);
        Step();
    }

    std::string folder_;
    Pictarn* tool_ = nullptr;
    std::vector<Shot> shots_;
};

TEST_F(PictarnTest, ShotIsEnlargedCroppedWrittenAsRgbPngAndThenAnnounced) {
    Pictarn* tool = MakeTool();
    // The 1280 x 720 screen doubles to 2560 x 1440, and 2560 - 40 - 40 = 2480 by 1440 - 20 - 20 =
    // 1400. Cropping before enlarging would give a width of 2400 instead.
    tool->factor = 2;
    tool->crop = true;
    tool->left = 40;
    tool->right = 40;
    tool->top = 20;
    tool->bottom = 20;
    Step();
    tool->TakeScreenshot();
    EXPECT_TRUE(tool->hideGUI);
    // Enough frames for the shot and also for the unhide delay after it, which the last check of
    // this test relies on.
    Step(12);

    ASSERT_EQ(shots_.size(), 1u);
    EXPECT_EQ(shots_[0].path, ShotPath());
    // The margins come off the enlarged 2560 x 1440 capture.
    EXPECT_EQ(shots_[0].width, 2480);
    EXPECT_EQ(shots_[0].height, 1400);
    // Sampled in the listener, so it shows that the file was written before the announcement.
    EXPECT_TRUE(shots_[0].fileThere);
    auto written = Engine::Texture2D::LoadPNG(ShotPath());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Width(), 2480);
    EXPECT_EQ(written->Height(), 1400);
    // The capture is RGBA; the file is 24-bit RGB.
    EXPECT_EQ(PngColourType(ShotPath()), 2);
    EXPECT_FALSE(tool->hideGUI);
}

TEST_F(PictarnTest, ShotsStartOnlyWithOnScreenControlsOrCrop) {
    // Any one of the three switches is enough to allow a shot; with all of them off the request is
    // ignored and the controls are not hidden.
    struct Case {
        bool useGUI, crop, grid, shoots;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.useGUI) + std::to_string(c.crop) + std::to_string(c.grid));
        shots_.clear();
        Pictarn* tool = MakeTool();
        tool->useGUI = c.useGUI;
        tool->crop = c.crop;
        tool->compositionGrid = c.grid;
        Step();
        tool->TakeScreenshot();
        EXPECT_EQ(tool->hideGUI, c.shoots);
        Step(12);
        EXPECT_EQ(shots_.size(), c.shoots ? 1u : 0u);
        EXPECT_EQ(Engine::Files::Exists(ShotPath()), c.shoots);
        // Uncropped shots keep the screen size.
        if (c.shoots && !c.crop) {
            EXPECT_EQ(shots_[0].width, kScreenW);
        }
        // All cases write to the same path, so a file left here would satisfy or break the next
        // case's existence check.
        Engine::Files::Delete(ShotPath());
        Engine::DestroyImmediate(&tool->GetGameObject());
        // The listener reads through tool_, which must not keep pointing at the destroyed tool.
        tool_ = nullptr;
    }
}

TEST_F(PictarnTest, TakeButtonHidesTheControlsForTheShotAndShowsThemAgain) {
    Pictarn* tool = MakeTool();
    tool->useGUI = true;
    tool->compositionGrid = true;
    tool->grid = std::make_shared<Olvesk::Thirds>();
    Step();
    EXPECT_EQ(Lines().size(), 4u);
    // The size of a frame with all controls showing, compared at the end to prove that everything
    // came back.
    const std::size_t shownVertices = Engine::Renderer::GuiDrawList().vertices.size();
    EXPECT_GT(shownVertices, 16u);  // window, title, button and grid

    TapTake();
    EXPECT_TRUE(tool->hideGUI);
    Step(3);
    ASSERT_EQ(shots_.size(), 1u);
    // The captured frame's GUI pass drew nothing of the tool.
    EXPECT_TRUE(shots_[0].hidden);
    EXPECT_EQ(shots_[0].guiVertices, 0u);

    // The controls return unhideTime (6) frame steps after the shot.
    Step(4);
    // Still hidden 4 steps on and visible after 8, which brackets the delay of 6 without tying the
    // test to an exact frame.
    EXPECT_TRUE(tool->hideGUI);
    Step(4);
    EXPECT_FALSE(tool->hideGUI);
    // The flag alone draws nothing; one more frame is needed to fill the draw list with the
    // controls again.
    Step();
    EXPECT_EQ(Engine::Renderer::GuiDrawList().vertices.size(), shownVertices);
    EXPECT_EQ(Lines().size(), 4u);

    // UnhideGUI called directly clears the flag at once, without the delay.
    tool->hideGUI = true;
    tool->UnhideGUI();
    EXPECT_FALSE(tool->hideGUI);
}

TEST_F(PictarnTest, CropCutsTopFromTheTopEdgeOfThePicture) {
    // 6 x 4 picture; every pixel has its own colour. Rows count from the bottom.
    auto picture = std::make_shared<Engine::Texture2D>(6, 4);
    // Red encodes the column and green the row, so a crop that is shifted or taken from the wrong
    // edge shows up in the comparison.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture->SetPixel(x, y, Engine::Color{x / 8.0f, y / 8.0f, 0.5f, 1.0f});
    Pictarn* tool = MakeTool();
    // 6 - 1 - 2 leaves 3 columns and 4 - 1 - 0 leaves 3 rows. Source row 3, the top one, is
    // dropped, so output row y equals source row y; a cut at the bottom would give y + 1.
    tool->left = 1;
    tool->right = 2;
    tool->top = 1;
    tool->bottom = 0;
    auto out = tool->CropImage(picture);
    ASSERT_EQ(out->Width(), 3);
    ASSERT_EQ(out->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(out->GetPixel(x, y), picture->GetPixel(x + 1, y)) << x << "," << y;

    // Margins that leave no picture keep it whole, with one error line.
    Engine::Log::Capture log;
    // 3 + 3 uses up all 6 columns, the smallest sum that leaves no picture.
    tool->left = 3;
    tool->right = 3;
    // Compares the pointers: the input image itself comes back, not a copy.
    EXPECT_EQ(tool->CropImage(picture), picture);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(PictarnTest, SavedPngDropsAlphaAndFailuresAreReported) {
    Engine::Files::CreateDirectories(folder_);
    Engine::Texture2D picture(2, 1);
    // Partly and fully transparent pixels must come back opaque with their colour unchanged, so
    // alpha is dropped and not multiplied in.
    picture.SetPixel(0, 0, Engine::Color{1, 0, 0, 0.25f});
    picture.SetPixel(1, 0, Engine::Color{0, 0, 1, 0.0f});
    ASSERT_TRUE(Pictarn::SaveImage(picture, ShotPath()));
    EXPECT_EQ(PngColourType(ShotPath()), 2);
    auto back = Engine::Texture2D::LoadPNG(ShotPath());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(0, 0), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(back->GetPixel(1, 0), (Engine::Color{0, 0, 1, 1}));

    // A folder that is a file: nothing written, and no listener hears of it.
    Engine::Log::Capture log;
    // Depends on the successful save above: ShotPath() is now a regular file, so nothing can be
    // created beneath it.
    EXPECT_FALSE(Pictarn::SaveImage(picture, ShotPath() + "/inner.png"));
    EXPECT_TRUE(log.Contains("Screenshot not saved"));

    Pictarn* tool = MakeTool();
    tool->crop = true;
    tool->path = ShotPath();  // a file, not a folder
    Step();
    tool->TakeScreenshot();
    Step(12);
    EXPECT_TRUE(shots_.empty());
    // A failed save must still end the hiding, or the controls would stay away for good.
    EXPECT_FALSE(tool->hideGUI);
}

TEST_F(PictarnTest, FileNamesStayInsideTheChosenFolder) {
    // Separators and reserved characters become underscores, then dots at either end are removed:
    // "../../etc/passwd" turns into ".._.._etc_passwd" and then "_.._etc_passwd". A name with
    // nothing left falls back to "Screenshot", and UTF-8 bytes pass through unchanged.
    struct Case {
        std::string name, file;
    } cases[] = {
        {"Screenshot", "Screenshot"},
        {"Level 1 (boss)", "Level 1 (boss)"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "Screenshot"},
        {"", "Screenshot"},
        {"a\\b:c*?", "a_b_c__"},
        {".hidden.", "hidden"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pictarn::SafeFileName(c.name), c.file) << c.name;
    EXPECT_EQ(Pictarn::SafeFileName(std::string(500, 'x')).size(), 120u);

    Pictarn* tool = MakeTool();
    tool->name = "../up";
    EXPECT_EQ(tool->FilePath(), folder_ + "/_up.png");
    tool->path.clear();  // the persistent data folder
    tool->dateStamp = true;
    const fs::path stamped = tool->FilePath();
    EXPECT_EQ(stamped.parent_path().string(), folder_ + "/data");
    EXPECT_EQ(stamped.extension().string(), ".png");
    // rfind with start position 0 can match nowhere but at the beginning, so this is a starts-with
    // test.
    EXPECT_EQ(stamped.stem().string().rfind("_up_", 0), 0u) << stamped;
    EXPECT_GT(stamped.stem().string().size(), 4u + 10u);  // a date follows the name

    // The default folder is created when the first shot is written.
    tool->crop = true;
    Step();
    tool->TakeScreenshot();
    Step(12);
    ASSERT_EQ(shots_.size(), 1u);
    EXPECT_EQ(fs::path(shots_[0].path).parent_path().string(), folder_ + "/data");
    EXPECT_TRUE(shots_[0].fileThere);
}

TEST_F(PictarnTest, MarginCheckKeepsMarginsInsideTheView) {
    // Each margin is held between 0 and half the view less 5 pixels: 1280 / 2 - 5 = 635 across and
    // 720 / 2 - 5 = 355 down. Two opposite margins at their limit still leave 10 pixels of
    // picture.
    struct Case {
        int entered, stored;
        bool horizontal;
    } cases[] = {
        {700, 635, true},  {-5, 0, true},  {635, 635, true},  {120, 120, true},
        {400, 355, false}, {-1, 0, false}, {355, 355, false},
    };
    for (const Case& c : cases) {
        Pictarn* tool = MakeTool();
        if (c.horizontal) {
            tool->left = tool->right = c.entered;
        } else {
            tool->top = tool->bottom = c.entered;
        }
        tool->OnValidate();
        EXPECT_EQ(c.horizontal ? tool->left : tool->top, c.stored) << c.entered;
        EXPECT_EQ(c.horizontal ? tool->right : tool->bottom, c.stored) << c.entered;
    }
}

TEST_F(PictarnTest, ResetRestoresTheEditorDefaults) {
    Pictarn* tool = MakeTool();
    // A newly added component waits 6, while Reset sets 4; the two defaults differ and both are
    // checked here.
    EXPECT_FLOAT_EQ(tool->unhideTime, 6.0f);
    tool->factor = 3;
    tool->useGUI = tool->crop = tool->compositionGrid = true;
    tool->left = 12;
    tool->gridColor = Engine::Color::Red();
    tool->Reset();
    EXPECT_EQ(tool->name, "Screenshot");
    EXPECT_EQ(tool->path, folder_ + "/data");
    EXPECT_EQ(tool->factor, 1);
    EXPECT_FLOAT_EQ(tool->unhideTime, 4.0f);
    EXPECT_FALSE(tool->useGUI || tool->crop || tool->compositionGrid);
    EXPECT_TRUE(tool->dateStamp);
    EXPECT_EQ(tool->gridColor, Engine::Color::White());
    EXPECT_EQ(tool->left, 12);  // margins are kept
}

}  // namespace
}  // namespace ToolsTest
