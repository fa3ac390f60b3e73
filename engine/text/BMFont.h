// Bitmap fonts in the AngelCode BMFont text format (.fnt) and the layout of a text in one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture;

struct BMGlyph {
    // Source rectangle in the page image, pixels from its top-left.
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pages;  // image paths, relative to the resource root like the .fnt
    std::map<char32_t, BMGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kernings;

    // Parses the descriptor text; `fntPath` places the page files beside it. False (with a log
    // line naming `fntPath`) when the common line, a page or every glyph is missing, or a number
    // is malformed.
    bool parse(std::string_view text, const std::string& fntPath);
};

// Loaded descriptors, shared by every label of a font; null (logged) when unusable.
std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntFile);

// One glyph placed in label space: bottom-left origin, y up.
struct BMPlacedGlyph {
    const BMGlyph* glyph;
    Rect rect;
};

struct BMLayout {
    std::vector<BMPlacedGlyph> glyphs;
    Size contentSize;
};

// Lines break at "\n" and start at the left. The width is the widest line's advance; the
// height is lineHeight per line. Characters the font lacks are skipped.
BMLayout layoutBMText(const BMFontData& font, std::string_view text);

// A laid-out text drawn into one straight-alpha ARGB image (rows top to bottom), each glyph
// over the ones before it as the renderer would draw them one by one.
struct BMImage {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    Rect box;  // where the image lies in label space (whole pixels)
};
// `pages` are the font's page images in its page order; a glyph of a missing page is left out.
// Empty when no glyph shows.
BMImage drawBMText(const BMLayout& layout, const std::vector<const Texture*>& pages);

// The texture of `text` laid out in `font` (null when no glyph shows) and where it lies in label
// space. Labels showing the same text share it: the floating damage numbers show a few texts by
// the dozen, and the renderer keeps what it makes of a texture (scaled or tinted copies).
struct BMText {
    RefPtr<Texture> texture;
    Rect box;
};
BMText sharedBMText(const BMFontData& font, const std::string& text, const BMLayout& layout,
                    const std::vector<const Texture*>& pages);

}  // namespace eng
