#pragma once
// GUI: the immediate-mode GUI, called from components' OnGUI.
//
// Positions are pixels with the origin at the top left of the screen, y growing downward.
// Everything drawn goes through the current matrix (SetMatrix; identity at the start of
// each pass) and is tinted by the current colour (SetColor; white at the start of each
// pass); callers that change them restore them. Buttons react to the pointer samples of
// this frame: a button returns true on the pass in which a finger that went down on it is
// lifted over it. Windows draw a titled frame and call their content function with the
// origin moved to the window's top-left corner. Outside an App every call does nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class Texture2D;

enum class GuiScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

class GUI {
public:
    using WindowFunction = std::function<void(int id)>;

    // A texture stretched (or fitted) into the rectangle. No texture: nothing is drawn.
    static void DrawTexture(const Rect& position, const Texture2D* texture,
                            GuiScaleMode mode = GuiScaleMode::StretchToFill);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture,
                            GuiScaleMode mode = GuiScaleMode::StretchToFill) {
        DrawTexture(position, texture.get(), mode);
    }
    static bool Button(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text = {});
    // Returns the window's rectangle (windows do not move by themselves).
    static Rect Window(int id, const Rect& clientRect, const WindowFunction& content, std::string_view title);

    static Matrix4x4 Matrix();
    static void SetMatrix(const Matrix4x4& m);
    static Engine::Color Color();
    static void SetColor(const Engine::Color& c);

    // Text size of labels, buttons and titles, in GUI pixels.
    static constexpr float kFontSize = 14.0f;
    static constexpr float kTitleHeight = 18.0f;

private:
    static void DrawText(const Rect& position, std::string_view text, TextAnchor alignment, const Engine::Color& tint);
};

}  // namespace Engine
