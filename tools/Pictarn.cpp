/*
 * Takes a screenshot with the tool's own controls hidden and writes it as a PNG. The Take button
 * reaches TakeScreenshot, which sets hideGUI and waits; Take then fixes the file path and folder,
 * and CaptureRoutine captures at the end of a frame, crops, saves and tells the listeners. While
 * hideGUI is set OnGUI draws nothing; it is cleared when a routine does not start, or after the
 * closing wait.
 */
#include "tools/Pictarn.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"

namespace Olvesk {

namespace {

constexpr const char* kDefaultName = "Screenshot";
constexpr std::size_t kMaxNameBytes = 120;

// Local time to the millisecond, so shots in quick succession get different names.
std::string DateStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime returns a pointer to shared storage, so the value is copied at once. If it returns
    // null, the zero-filled tm still gives a formatted stamp.
    if (const std::tm* t = std::localtime(&seconds)) local = *t;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d-%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
    return text;
}

// Keeps a margin inside 0..limit; limit below 0 means no margin fits.
bool ClampMargin(int& margin, int limit) {
    // std::clamp needs its lower bound not above the upper one, so a negative limit is raised to 0
    // first; a limit of -1 turns a margin of 5 into 0.
    const int clamped = std::clamp(margin, 0, std::max(0, limit));
    if (clamped == margin) return false;
    margin = clamped;
    return true;
}

}  // namespace

void Pictarn::Reset() {
    name = kDefaultName;
    path = Engine::Paths::PersistentDataPath();
    factor = 1;
    button = "Submit";
    key = Engine::KeyCode::None;
    dateStamp = true;
    useGUI = false;
    unhideTime = 4.0f;
    crop = false;
    compositionGrid = false;
    grid.reset();
    gridColor = Engine::Color::White();
}

void Pictarn::OnValidate() {
    const Engine::Vector2 view = GetMainGameViewSize();
    // Two opposite margins at their limit still leave at least 10 pixels of a view that has them:
    // a width of 1920 allows 955 on each side.
    const int maxX = (static_cast<int>(std::floor(view.x)) - 10) / 2;
    const int maxY = (static_cast<int>(std::floor(view.y)) - 10) / 2;
    ClampMargin(left, maxX);
    ClampMargin(right, maxX);
    ClampMargin(top, maxY);
    ClampMargin(bottom, maxY);
}

Engine::Vector2 Pictarn::GetMainGameViewSize() {
    return Engine::Vector2{static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

bool Pictarn::IsPlaying() { return Engine::App::Current() != nullptr; }

void Pictarn::TakeScreenshot() {
    if (!IsPlaying() || !(useGUI || crop || compositionGrid)) return;
    hideGUI = true;
    // Two frame steps, so that at least one frame is drawn without the controls.
    if (!StartRoutine(InvokeTake(2.0f * Engine::Time::DeltaTime()))) hideGUI = false;
}

Engine::Routine Pictarn::InvokeTake(float delay) {
    co_await Engine::WaitForSeconds(delay);
    Take();
}

void Pictarn::Take() {
    const std::string file = FilePath();
    // Uses the same fallback as FilePath(), so the folder made here is the one the file goes to. A
    // failure is logged and the capture still runs.
    const std::string folder = path.empty() ? Engine::Paths::PersistentDataPath() : path;
    if (!Engine::Files::IsDirectory(folder) && !Engine::Files::CreateDirectories(folder))
        Engine::Log::Error("Screenshot folder cannot be created: " + folder);
    if (!StartRoutine(CaptureRoutine(file))) hideGUI = false;
}

// The path is taken by value because the coroutine outlives Take(), whose local string is gone by
// the time the first wait ends; a reference would dangle.
Engine::Routine Pictarn::CaptureRoutine(std::string filePath) {
    co_await Engine::WaitForEndOfFrame();
    std::shared_ptr<Engine::Texture2D> image = Engine::ScreenCapture::CaptureScreenshotAsTexture(factor);
    if (!image) {
        Engine::Log::Error("Screenshot capture failed: " + filePath);
    } else {
        if (IsPlaying() && crop) image = CropImage(image);
        // Listeners hear only of files that exist.
        if (SaveImage(*image, filePath)) onScreenshotTaken.Invoke(filePath, image);
    }
    if (hideGUI) {
        // unhideTime counts frame steps, not seconds: 4 at 0.016 s per frame waits 0.064 s. A
        // failed capture or save also comes through here, so the controls return.
        co_await Engine::WaitForSeconds(Engine::Time::DeltaTime() * unhideTime);
        hideGUI = false;
    }
}

std::string Pictarn::SafeFileName(const std::string& raw) {
    std::string out;
    out.reserve(std::min(raw.size(), kMaxNameBytes));
    for (const char ch : raw) {
        if (out.size() >= kMaxNameBytes) break;
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')';
        out.push_back(plain ? ch : '_');
    }
    // No hidden files, no "." or ".." and no trailing dots or spaces.
    const std::size_t first = out.find_first_not_of(". ");
    if (first == std::string::npos) return kDefaultName;
    const std::size_t last = out.find_last_not_of(". ");
    // For example "..a/b: c. " becomes "..a_b_ c. " in the loop and "a_b_ c" here.
    return out.substr(first, last - first + 1);
}

std::string Pictarn::FilePath() const {
    std::string file = SafeFileName(name);
    // The stamp is added after the cap, so a full 120-byte name grows to 148 bytes: an underscore,
    // 23 characters of stamp and ".png".
    if (dateStamp) file.append("_").append(DateStamp());
    const std::string folder = path.empty() ? Engine::Paths::PersistentDataPath() : path;
    return Engine::Paths::Join(folder, file + ".png");
}

std::shared_ptr<Engine::Texture2D> Pictarn::CropImage(const std::shared_ptr<Engine::Texture2D>& capture) const {
    if (!capture) return capture;
    // Negative margins count as 0. A 1920x1080 capture with left 100, right 20, top 50 and bottom
    // 30 leaves 1800x1000, copied from (100, 30).
    const int w = capture->Width() - std::max(0, left) - std::max(0, right);
    const int h = capture->Height() - std::max(0, top) - std::max(0, bottom);
    if (w < 1 || h < 1) {
        Engine::Log::Error("Screenshot crop margins leave no picture (" + std::to_string(capture->Width()) + "x" +
                           std::to_string(capture->Height()) + "); the picture is kept whole");
        return capture;
    }
    auto out = std::make_shared<Engine::Texture2D>(w, h, capture->Format());
    // Rows count from the bottom edge, so the block starts `bottom` rows up.
    out->CopyPixels(*capture, std::max(0, left), std::max(0, bottom), w, h, 0, 0);
    out->Apply();
    return out;
}

bool Pictarn::SaveImage(const Engine::Texture2D& capture, const std::string& filePath) {
    // The copy has no alpha channel, so alpha left in the frame cannot make the file see-through.
    // Listeners still receive the texture in its own format.
    Engine::Texture2D rgb(capture.Width(), capture.Height(), Engine::TextureFormat::RGB8);
    rgb.CopyPixels(capture, 0, 0, capture.Width(), capture.Height(), 0, 0);
    const std::vector<uint8_t> png = rgb.EncodeToPNG();
    if (png.empty() || !Engine::Files::WriteAtomic(filePath, png)) {
        Engine::Log::Error("Screenshot not saved: " + filePath);
        return false;
    }
    Engine::Log::Info("Screenshot saved: " + filePath);
    return true;
}

Engine::Rect Pictarn::WindowRect() const {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const float farX = w - kWindowWidth - kWindowMargin;
    const float farY = h - kWindowHeight - kWindowMargin;
    switch (guiPosition) {
        case GUIPositions::RightTop: return {farX, kWindowMargin, kWindowWidth, kWindowHeight};
        case GUIPositions::RightBottom: return {farX, farY, kWindowWidth, kWindowHeight};
        case GUIPositions::LeftBottom: return {kWindowMargin, farY, kWindowWidth, kWindowHeight};
        case GUIPositions::Explicit: return {position.x, position.y, kWindowWidth, kWindowHeight};
        case GUIPositions::LeftTop: break;
    }
    // LeftTop lands here, as does a value outside the enum.
    return {kWindowMargin, kWindowMargin, kWindowWidth, kWindowHeight};
}

void Pictarn::Window(int /*windowID*/) {
    if (Engine::GUI::Button(kTakeButton, "Take")) TakeScreenshot();
}

void Pictarn::OnGUI() {
    // Leaves out the crop frame and the grid as well as the window, so none of them ends up in the
    // picture.
    if (hideGUI) return;
    DrawOverlay();
    if (useGUI)
        Engine::GUI::Window(
            kWindowId, WindowRect(), [this](int id) { Window(id); }, "Pictarn");
}

void Pictarn::DrawOverlay() {
    if (!crop && !(compositionGrid && grid)) return;
    // Margins are in capture pixels; the screen shows them at 1 / factor.
    const int f = std::max(1, factor);
    // Whole-pixel division: at factor 2 a left margin of 101 shows as 50. The max above keeps a
    // factor of 0 from dividing by zero.
    const int l = std::max(0, left) / f;
    const int r = Engine::Screen::Width() - std::max(0, right) / f;
    const int t = std::max(0, top) / f;
    const int b = Engine::Screen::Height() - std::max(0, bottom) / f;
    if (crop) {
        const auto corner = [](int x, int y) { return Engine::Vector2{static_cast<float>(x), static_cast<float>(y)}; };
        // The corners run clockwise on screen. DrawLine lays its band on one side of the line, so
        // the direction matters: the top edge, drawn left to right, has its 3 pixels below the
        // edge, inside the frame.
        CompositionGrid::DrawLine(corner(l, t), corner(r, t), CompositionGrid::kLineWidth, gridColor);
        CompositionGrid::DrawLine(corner(r, t), corner(r, b), CompositionGrid::kLineWidth, gridColor);
        CompositionGrid::DrawLine(corner(r, b), corner(l, b), CompositionGrid::kLineWidth, gridColor);
        CompositionGrid::DrawLine(corner(l, b), corner(l, t), CompositionGrid::kLineWidth, gridColor);
    }
    // The margins inset the grid even when crop is off.
    if (compositionGrid && grid) grid->DrawGUI(l, r, t, b, gridColor);
}

}  // namespace Olvesk
