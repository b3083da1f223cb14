#pragma once
// Pictarn: a developer's screenshot component. A shot captures the frame at `factor` times
// the screen size, optionally cuts the four margins off, writes a 24-bit PNG and then
// announces the file and the (cropped) picture on the shared onScreenshotTaken list.
//
// Its window (with useGUI), the crop frame (with crop) and a composition grid (with
// compositionGrid) are drawn in OnGUI and hidden while a shot is in progress: the "Take"
// button sets hideGUI, waits two frame steps so that clean frames are drawn, captures at
// the end of a frame, and shows the controls again unhideTime frame steps later.
//
// Files: `name` is used as a plain file name inside the folder `path` (the persistent data
// folder when empty); separators and other characters that could leave the folder are
// replaced, and the file is written atomically. Margins are in pixels of the enlarged
// capture; `top` is cut from the top edge of the picture, `bottom` from the bottom edge.
// Ownership: the grid asset is shared; the listener list is static and outlives instances.

#include <memory>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "tools/CompositionGrid.h"
#include "tools/GUIPositions.h"

namespace Engine {
class Texture2D;
}

namespace Olvesk {

class Pictarn : public Engine::ComponentT<Pictarn> {
public:
    // Listener: the file path (name) and the picture as written (screenshot).
    using OnScreenshotTaken = Engine::Event<const std::string&, const std::shared_ptr<Engine::Texture2D>&>;
    static inline OnScreenshotTaken onScreenshotTaken;

    // Window layout, in GUI pixels.
    static constexpr float kWindowWidth = 256.0f;
    static constexpr float kWindowHeight = 100.0f;
    static constexpr float kWindowMargin = 10.0f;
    static constexpr Engine::Rect kTakeButton{30.0f, 41.0f, 196.0f, 46.0f};
    static constexpr int kWindowId = 0x5071;

    // Main
    std::string name = "Screenshot";  // Screenshot file name
    std::string path;                 // Path to save a screenshot file (empty: the data folder)
    int factor = 1;                   // Resolution scale multiplier
    // Input: carried for the developer's own triggers; nothing here reads them.
    bool useInput = true;
    std::string button = "Submit";
    Engine::KeyCode key = Engine::KeyCode::None;
    bool onPrintScreen = false;
    bool dateStamp = true;  // Put date stamp on a screenshot file name
    // UI
    bool useGUI = false;      // Show GUI
    float unhideTime = 6.0f;  // frame steps before the controls come back after a shot
    GUIPositions guiPosition = GUIPositions::LeftTop;
    Engine::Vector2 position;  // Explicit GUI position
    // Crop, in pixels of the enlarged capture
    bool crop = false;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // Composition grid
    bool compositionGrid = false;
    std::shared_ptr<CompositionGrid> grid;
    Engine::Color gridColor = Engine::Color::White();

    bool hideGUI = false;  // set while a shot is in progress

    // The editor's reset command (note unhideTime 4 here, 6 on creation).
    void Reset();
    // Margin check after a field changes: keeps each margin within 0..(view - 10) / 2.
    void OnValidate();

    // Starts a shot, only while playing and with one of useGUI, crop, compositionGrid set.
    void TakeScreenshot();
    void UnhideGUI() { hideGUI = false; }
    // Names the file and starts the capture.
    void Take();
    // Content of the tool's window: the "Take" button.
    void Window(int windowID);

    void OnGUI() override;

    // Full path of the next file: folder, safe file name, optional date stamp, ".png".
    std::string FilePath() const;
    // The capture without the margins; the capture itself (one error line) when they leave
    // no pixel.
    std::shared_ptr<Engine::Texture2D> CropImage(const std::shared_ptr<Engine::Texture2D>& capture) const;
    // 24-bit RGB PNG written atomically to path; false (one error line) on failure.
    static bool SaveImage(const Engine::Texture2D& capture, const std::string& path);
    // Size of the game view the margins must fit: the screen.
    static Engine::Vector2 GetMainGameViewSize();
    // name reduced to a file name that stays inside its folder ("Screenshot" if nothing is left).
    static std::string SafeFileName(const std::string& name);

private:
    static bool IsPlaying();
    Engine::Routine InvokeTake(float delay);
    Engine::Routine CaptureRoutine(std::string filePath);
    Engine::Rect WindowRect() const;
    void DrawOverlay();
};

}  // namespace Olvesk
