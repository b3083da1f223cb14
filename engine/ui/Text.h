#pragma once
// Text: a text label. The string is shaped and laid out inside the element's rectangle
// (see TextLayout) and drawn from the shared glyph atlas.
//
// With richText on, "<color=#rrggbb>...</color>" colours a stretch (see RichText); the
// label's colour still supplies the alpha, so fading a label fades its coloured parts too.
// Layout is cached and redone only when the text, a setting, the rectangle's size or the
// raster size changes, so a steady label costs no shaping and no allocation per frame.
// The "text" property (and the other settings) can be found by name through Table(), for
// components that write into any label by property name.
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Text final : public ComponentT<Text, Graphic> {
public:
    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool richText = true;
    // A dark rim keeps text readable over any background (a pale sky): drawn first, the glyphs
    // offset by outlineWidth units in the four diagonal directions. Off while its alpha is 0.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 2.0f;

    static const FieldTable<Text>& Table();

    // Lays the text out now if anything changed, at a raster scale of pixelsPerUnit screen
    // pixels per unit (drawing passes the canvas's scale); returns the layout.
    const TextLayout& Refresh(float pixelsPerUnit = 1.0f);
    const TextLayout& Layout() const { return layout_; }
    // The visible text after markup was taken out.
    const std::string& VisibleText() const { return rich_.text; }

    void Populate(UIPainter& painter, float groupAlpha) override;

private:
    // What the cached layout was made from.
    struct Inputs {
        std::string text;
        float fontSize = -1.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
        float lineSpacing = 1.0f;
        bool richText = true;
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        int pixelSize = 0;
        uint32_t atlasGeneration = 0;
    };
    Inputs laid_;
    RichText::Result rich_;
    TextLayout layout_;
};

}  // namespace Engine
