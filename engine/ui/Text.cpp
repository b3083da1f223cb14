/*
 * Draws a label from a cached layout. Populate asks Refresh for the layout at the painter's scale,
 * and Refresh compares the current settings with those in laid_, parsing and building again only
 * on a difference. The glyph rectangles then go to the painter as atlas quads, the rim first.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

const FieldTable<Text>& Text::Table() {
    static const FieldTable<Text> table = FieldTable<Text>()
                                              .Add("text", &Text::text)
                                              .Add("fontSize", &Text::fontSize)
                                              .Add("lineSpacing", &Text::lineSpacing)
                                              .Add("richText", &Text::richText)
                                              .AddProperty<bool>(
                                                  "raycastTarget", [](const Text& t) { return t.raycastTarget; },
                                                  [](Text& t, bool v) { t.raycastTarget = v; });
    return table;
}

const TextLayout& Text::Refresh(float pixelsPerUnit) {
    Rect rect = GetRectTransform().GetRect();
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    uint32_t generation = FontLibrary::Get().Atlas().Generation();
    // laid_.pixelSize starts at 0 while pixelSize is at least 1, so the first call never matches.
    // A setting that affects the layout must be both compared here and stored below, or a change
    // to it goes unnoticed.
    bool same = laid_.pixelSize == pixelSize && laid_.atlasGeneration == generation && laid_.fontSize == fontSize &&
                laid_.alignment == alignment && laid_.overflow == horizontalOverflow &&
                laid_.lineSpacing == lineSpacing && laid_.richText == richText && laid_.width == rect.width &&
                laid_.height == rect.height && laid_.x == rect.x && laid_.y == rect.y && laid_.text == text;
    if (same) return layout_;

    if (richText)
        RichText::Parse(text, rich_);
    else
        RichText::Plain(text, rich_);
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    // Derived back from the rounded size so that Build rounds to the same one: size 14 at scale
    // 1.3 is 18.2, so 18 pixels, and 18/14 is passed on. The lower bound avoids dividing by a zero
    // font size.
    settings.pixelsPerUnit = static_cast<float>(pixelSize) / std::max(fontSize, 1e-4f);
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.lineSpacing = lineSpacing;
    layout_.Build(rich_, settings, rect);

    laid_.text = text;
    laid_.fontSize = fontSize;
    laid_.alignment = alignment;
    laid_.overflow = horizontalOverflow;
    laid_.lineSpacing = lineSpacing;
    laid_.richText = richText;
    laid_.width = rect.width;
    laid_.height = rect.height;
    laid_.x = rect.x;
    laid_.y = rect.y;
    laid_.pixelSize = pixelSize;
    // Taken from the layout because Build may itself have moved the atlas to a newer generation;
    // the value read above would then force another rebuild.
    laid_.atlasGeneration = layout_.AtlasGeneration();
    return layout_;
}

void Text::Populate(UIPainter& painter, float groupAlpha) {
    Color base = DrawColor(groupAlpha);
    if (base.a <= 0.0f || text.empty()) return;
    const TextLayout& layout = Refresh(painter.PixelsPerUnit());
    // Fetched after Refresh, which can start a new atlas texture that the layout's uvs refer to.
    const Texture2D* atlas = &FontLibrary::Get().Atlas().Texture();
    if (outlineColor.a > 0.0f) {
        const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * base.a};
        const float d = outlineWidth;
        const float offsets[4][2] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
        for (const auto& o : offsets)
            for (const LaidGlyph& g : layout.Glyphs())
                painter.Quad(Rect(g.rect.x + o[0], g.rect.y + o[1], g.rect.width, g.rect.height), g.uv, rim, atlas,
                             true);
    }
    for (const LaidGlyph& g : layout.Glyphs()) {
        Color c = base;
        // The span's alpha is multiplied by the label's: 0.5 under 0.5 draws at 0.25.
        if (g.hasColor) c = Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a};
        painter.Quad(g.rect, g.uv, c, atlas, true);
    }
}

}  // namespace Engine
