/*
 * Draws immediate-mode controls: each call appends quads to the current draw list, and Button also
 * tests the pointer samples held in the same GuiState. Callers work in coordinates with the origin
 * at the top left and y down, which RectToScreen and Inside convert to and from screen pixels
 * through the GUI matrix. Nothing is retained per control except the cached text layouts and the
 * id of the held button, so the order of calls decides both what lies on top and which id a button
 * gets.
 */
#include "engine/ui/GUI.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

constexpr Color kBoxColor{0.1f, 0.1f, 0.1f, 0.75f};
constexpr Color kButtonColor{0.32f, 0.32f, 0.32f, 0.95f};
constexpr Color kButtonHeldColor{0.55f, 0.55f, 0.55f, 0.95f};
constexpr Color kWindowColor{0.16f, 0.16f, 0.16f, 0.92f};
constexpr Color kTitleColor{0.24f, 0.24f, 0.24f, 1.0f};

GuiState* State() {
    UISystem* ui = UISystem::Find();
    if (!ui) ui = &UISystem::Get();
    GuiState& gui = ui->Gui();
    // The draw list marks the time in which GUI calls work. Without one the callers get null, draw
    // nothing and return neutral values.
    return gui.list ? &gui : nullptr;
}

// Local space of a GUI rectangle (origin at its bottom-left corner, y up) to screen pixels:
// flip into GUI coordinates, apply the GUI matrix, flip to the screen's bottom-left origin.
Matrix4x4 RectToScreen(const GuiState& g, const Rect& r) {
    // With a screen 600 high, an identity matrix and a rectangle at y 10 of height 20, local y 0
    // becomes 30 and then 570, and local y 20 becomes 10 and then 590.
    Matrix4x4 local =
        Matrix4x4::Translate(Vector3{r.x, r.y + r.height, 0.0f}) * Matrix4x4::Scale(Vector3{1.0f, -1.0f, 1.0f});
    Matrix4x4 flip = Matrix4x4::Translate(Vector3{0.0f, static_cast<float>(g.screenHeight), 0.0f}) *
                     Matrix4x4::Scale(Vector3{1.0f, -1.0f, 1.0f});
    return flip * g.matrix * local;
}

Color Tinted(const GuiState& g, const Color& c) { return c * g.color; }

void FillRect(GuiState& g, const Rect& r, const Color& c) {
    UIPainter painter(*g.list);
    painter.Begin(RectToScreen(g, r), nullptr, 1.0f);
    painter.Quad(Rect{0.0f, 0.0f, r.width, r.height}, Rect{0.0f, 0.0f, 1.0f, 1.0f}, Tinted(g, c), nullptr);
}

// Pointer position in GUI coordinates before the matrix, for hit tests.
bool Inside(const GuiState& g, const Rect& r, Vector2 screen) {
    Vector3 gui{screen.x, static_cast<float>(g.screenHeight) - screen.y, 0.0f};
    Vector3 p = g.matrix.Inverse().MultiplyPoint3x4(gui);
    // The right and bottom edges are excluded, so two rectangles that share an edge never both
    // take the same point.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void GUI::DrawTexture(const Rect& position, const Texture2D* texture, GuiScaleMode mode) {
    GuiState* g = State();
    if (!g || !texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    Rect r = position;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float texAspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    // A rectangle of zero height takes the texture's aspect, which avoids the division and crops
    // nothing.
    float rectAspect = r.height != 0.0f ? r.width / r.height : texAspect;
    if (mode == GuiScaleMode::ScaleToFit) {
        r = r.FittedToAspect(texAspect);
    } else if (mode == GuiScaleMode::ScaleAndCrop) {
        // The uv window shrinks along the side that would overflow. A square texture in a 200x100
        // rectangle has aspects 1 and 2, so uv.height is 0.5 and uv.y 0.25: the middle half is
        // shown.
        if (rectAspect > texAspect) {
            uv.height = texAspect / rectAspect;
            uv.y = (1.0f - uv.height) * 0.5f;
        } else {
            uv.width = rectAspect / texAspect;
            uv.x = (1.0f - uv.width) * 0.5f;
        }
    }
    UIPainter painter(*g->list);
    painter.Begin(RectToScreen(*g, r), nullptr, 1.0f);
    painter.Quad(Rect{0.0f, 0.0f, r.width, r.height}, uv, g->color, texture, texture->Format() == TextureFormat::R8);
}

void GUI::DrawText(const Rect& position, std::string_view text, TextAnchor alignment, const Engine::Color& tint) {
    GuiState* g = State();
    if (!g || text.empty()) return;
    UIPainter painter(*g->list);
    painter.Begin(RectToScreen(*g, position), nullptr, 1.0f);
    // Text is laid out for the pixel size it really covers, matrix scale included, and never below
    // one pixel.
    int pixelSize = std::max(1, static_cast<int>(std::lround(kFontSize * painter.PixelsPerUnit())));

    GuiState::CachedLabel& slot = g->LabelSlot();
    uint32_t generation = FontLibrary::Get().Atlas().Generation();
    // Parsing and layout are redone only when an input changes. The atlas generation is among them
    // because the cached glyphs hold uv coordinates into the atlas.
    if (slot.text != text || slot.width != position.width || slot.height != position.height ||
        slot.alignment != alignment || slot.pixelSize != pixelSize || slot.atlasGeneration != generation) {
        slot.text.assign(text);
        slot.width = position.width;
        slot.height = position.height;
        slot.alignment = alignment;
        slot.pixelSize = pixelSize;
        RichText::Parse(slot.text, slot.rich);
        TextLayoutSettings settings;
        settings.fontSize = kFontSize;
        // Derived from the rounded size, not from the painter, so that font size times pixels per
        // unit is exactly the whole pixel size in the cache key.
        settings.pixelsPerUnit = static_cast<float>(pixelSize) / kFontSize;
        settings.alignment = alignment;
        slot.layout.Build(slot.rich, settings, Rect{0.0f, 0.0f, position.width, position.height});
        // Taken from the finished layout, not from the value read above, since building may itself
        // add glyphs to the atlas.
        slot.atlasGeneration = slot.layout.AtlasGeneration();
    }
    const Texture2D* atlas = &FontLibrary::Get().Atlas().Texture();
    Engine::Color base = Tinted(*g, tint);
    for (const LaidGlyph& glyph : slot.layout.Glyphs()) {
        Engine::Color c = base;
        if (glyph.hasColor) {
            // A colour from the markup replaces the tint's colour but not its alpha. Alpha is
            // assigned anew from base.a, which already contains the GUI alpha, so that is counted
            // once.
            c = glyph.color * g->color;
            c.a = glyph.color.a * base.a;
        }
        painter.Quad(glyph.rect, glyph.uv, c, atlas, true);
    }
}

void GUI::Label(const Rect& position, std::string_view text) {
    DrawText(position, text, TextAnchor::UpperLeft, Engine::Color::White());
}

void GUI::Box(const Rect& position, std::string_view text) {
    GuiState* g = State();
    if (!g) return;
    FillRect(*g, position, kBoxColor);
    DrawText(position, text, TextAnchor::UpperCenter, Engine::Color::White());
}

bool GUI::Button(const Rect& position, std::string_view text) {
    GuiState* g = State();
    if (!g) return false;
    // The id is just the position among the calls, so a press held over several frames stays with
    // its button only while the controls are issued in the same order.
    int id = ++g->nextControl;
    bool clicked = false;
    for (const PointerSample& s : g->samples) {
        // Samples are walked in order, so a press and release arriving in one frame still click. A
        // cancelled touch never does, as only Ended is tested.
        if (s.phase == PointerPhase::Began && Inside(*g, position, s.position)) g->hotControl = id;
        if (s.phase == PointerPhase::Ended && g->hotControl == id && Inside(*g, position, s.position)) clicked = true;
    }
    FillRect(*g, position, g->hotControl == id ? kButtonHeldColor : kButtonColor);
    DrawText(position, text, TextAnchor::MiddleCenter, Engine::Color::White());
    return clicked;
}

Rect GUI::Window(int id, const Rect& clientRect, const WindowFunction& content, std::string_view title) {
    GuiState* g = State();
    if (!g) return clientRect;
    FillRect(*g, clientRect, kWindowColor);
    FillRect(*g, Rect{clientRect.x, clientRect.y, clientRect.width, kTitleHeight}, kTitleColor);
    DrawText(Rect{clientRect.x, clientRect.y, clientRect.width, kTitleHeight}, title, TextAnchor::MiddleCenter,
             Engine::Color::White());
    if (content) {
        Matrix4x4 saved = g->matrix;
        // Multiplying on the right puts the offset inside the caller's matrix: content at (10, 10)
        // in a window at (100, 50) lands at (110, 60) before the outer matrix applies, and nested
        // windows add up.
        g->matrix = saved * Matrix4x4::Translate(Vector3{clientRect.x, clientRect.y, 0.0f});
        content(id);
        // The content may have replaced the matrix; the window's caller gets its own back.
        if (GuiState* after = State()) after->matrix = saved;
    }
    // The rectangle comes back as it was passed in; nothing here moves the window.
    return clientRect;
}

Matrix4x4 GUI::Matrix() {
    GuiState* g = State();
    return g ? g->matrix : Matrix4x4::Identity();
}

void GUI::SetMatrix(const Matrix4x4& m) {
    // Outside drawing the call is dropped, not stored for later.
    if (GuiState* g = State()) g->matrix = m;
}

Engine::Color GUI::Color() {
    GuiState* g = State();
    return g ? g->color : Engine::Color::White();
}

void GUI::SetColor(const Engine::Color& c) {
    // Affects the draws that follow, multiplying fills, textures and text alike.
    if (GuiState* g = State()) g->color = c;
}

}  // namespace Engine
