// TrueType text without the node: measuring, line breaking and rasterising into ARGB pixels.
// Label uses it; kept apart so that layout can be tested and measured on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TtfStyle {
    std::string fontFile;
    float fontSize = 12;
    // Width 0: lines as long as the text; otherwise lines wrap to the width. Height 0: as high
    // as the lines; otherwise the lines are placed in that height by the vertical alignment.
    Size dimensions;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;  // pixels around every glyph; 0 = none

    bool operator==(const TtfStyle&) const = default;
};

struct TtfLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // without the outline
    int lineSkip = 0;             // distance from one line's top to the next
    int fontHeight = 0;
    Size contentSize;  // whole pixels, outline included
};

// Lays the text out with the style's font. An unusable font (logged once) gives no lines and a
// content size of the dimensions alone.
TtfLayout layoutTtfText(const std::string& text, const TtfStyle& style);

// The laid-out text as width x height ARGB8888 straight-alpha pixels, rows top to bottom
// (width and height are the content size; the width grows where a line hangs past it). Glyphs are drawn in
// `color`; the outline in its own. Missing glyphs show as the font's blank box. Empty when there is nothing
// to draw.
std::vector<uint32_t> rasterizeTtfText(const TtfLayout& layout, const TtfStyle& style, const Color3B& color,
                                       int& width, int& height);

}  // namespace eng
