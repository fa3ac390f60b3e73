/*
 * Turns a string and a style into an ARGB pixel buffer in two steps. layoutTtfText cleans the
 * text, has breakLines wrap it by measured widths and records lines, widths and the content size;
 * rasterizeTtfText then draws those lines, so it needs a layout made with the same style. Both
 * fetch their fonts from the FontCache and do not keep them. Every rendered line reaches the
 * canvas through blendSurface, which clips it and mixes its pixels in with over.
 */
#include "engine/text/TtfText.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/text/FontCache.h"
#include "engine/text/LineBreaker.h"

namespace eng {
namespace {

// A failed measurement counts as width 0, the same as empty text.
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Straight-alpha "over" of one pixel onto another.
uint32_t over(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    // An opaque source or an empty destination needs no mixing; returning early also keeps outA255
    // below from being zero as a divisor.
    if (sa == 255 || da == 0) return src;
    uint32_t keep = da * (255 - sa);  // destination weight, scaled by 255
    // Alpha scaled by 255, so rounding happens once. With sa 128 over an opaque pixel: 32640 +
    // 32385 = 65025, which gives alpha 255; a channel of 255 over 0 becomes 128.
    uint32_t outA255 = sa * 255 + keep;
    uint32_t out = ((outA255 + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * sa * 255 + d * keep + outA255 / 2) / outA255) << shift;
    }
    return out;
}

// Draws one rendered line onto the canvas at (x, y), clipped to the canvas.
void blendSurface(SDL_Surface* surface, std::vector<uint32_t>& canvas, int width, int height, int x, int y) {
    // A converted copy belongs to this function and is freed at the end; the surface passed in
    // stays the caller's to free.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        int cy = y + row;
        if (cy < 0 || cy >= height) continue;
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            int cx = x + col;
            if (cx < 0 || cx >= width) continue;
            uint32_t& d = canvas[static_cast<size_t>(cy) * width + cx];
            d = over(d, src[col]);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
}

// Negative when the content exceeds the space: (40 - 74) / 2 = -17 when centred, and blendSurface
// then clips the first 17 rows.
int alignOffset(int space, int used, int mode) {  // mode 0 start, 1 centre, 2 end
    return mode == 0 ? 0 : mode == 1 ? (space - used) / 2 : space - used;
}

}  // namespace

TtfLayout layoutTtfText(const std::string& rawText, const TtfStyle& style) {
    TtfLayout layout;
    const int outline = std::max(0, style.outlineWidth);
    TTF_Font* font = FontCache::getInstance()->getFont(style.fontFile, style.fontSize);
    float width = 0, height = 0;
    if (font && !rawText.empty()) {
        std::string text = sanitizeUtf8(rawText);
        // The copy to std::string supplies the terminating zero that SDL_ttf needs and a
        // string_view lacks.
        auto measure = [font](std::string_view s) {
            return static_cast<float>(textWidth(font, std::string(s)));
        };
        // The outline takes room on both sides: width 200 with outline 2 wraps at 196. The floor
        // of 1 matters because breakLines reads 0 or less as "do not wrap".
        float wrapWidth =
            style.dimensions.width > 0 ? std::max(1.0f, style.dimensions.width - 2.0f * outline) : 0;
        layout.lines = breakLines(text, wrapWidth, measure);
        layout.lineSkip = TTF_FontLineSkip(font);
        layout.fontHeight = TTF_FontHeight(font);
        int widest = 0;
        for (const auto& line : layout.lines) {
            layout.lineWidths.push_back(textWidth(font, line));
            widest = std::max(widest, layout.lineWidths.back());
        }
        width = static_cast<float>(widest + 2 * outline);
        // breakLines returns at least one line, so size() - 1 cannot wrap around. Three lines with
        // skip 24, font height 22 and outline 2 give 48 + 22 + 4 = 74.
        height = static_cast<float>(static_cast<int>(layout.lines.size() - 1) * layout.lineSkip +
                                    layout.fontHeight + 2 * outline);
    }
    // Given dimensions replace the measured size, even without a font.
    if (style.dimensions.width > 0) width = std::ceil(style.dimensions.width);
    if (style.dimensions.height > 0) height = std::ceil(style.dimensions.height);
    layout.contentSize = Size(width, height);
    return layout;
}

std::vector<uint32_t> rasterizeTtfText(const TtfLayout& layout, const TtfStyle& style, const Color3B& color,
                                       int& width, int& height) {
    width = static_cast<int>(layout.contentSize.width);
    height = static_cast<int>(layout.contentSize.height);
    std::vector<uint32_t> canvas;
    if (width <= 0 || height <= 0 || layout.lines.empty()) return canvas;
    const int outline = std::max(0, style.outlineWidth);
    TTF_Font* font = FontCache::getInstance()->getFont(style.fontFile, style.fontSize);
    TTF_Font* outlineFont =
        outline > 0 ? FontCache::getInstance()->getFont(style.fontFile, style.fontSize, outline) : nullptr;
    if (!font) return canvas;
    canvas.assign(static_cast<size_t>(width) * height, 0);

    int blockHeight =
        static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.fontHeight + 2 * outline;
    // The cast relies on both alignment enums listing start, centre, end as 0, 1, 2.
    int top = alignOffset(height, blockHeight, static_cast<int>(style.vAlign));
    SDL_Color fill{color.r, color.g, color.b, 255};
    SDL_Color edge{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, style.outlineColor.a};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // An empty line draws nothing but keeps its height, since y comes from the index.
        if (line.empty()) continue;
        int x = alignOffset(width, layout.lineWidths[i] + 2 * outline, static_cast<int>(style.hAlign));
        int y = top + static_cast<int>(i) * layout.lineSkip;
        // The outline goes first so the fill covers its inside. Its surface is larger by the
        // outline on each side, hence the shift of the fill below.
        if (outlineFont) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, line.c_str(), edge)) {
                blendSurface(s, canvas, width, height, x, y);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), fill)) {
            blendSurface(s, canvas, width, height, x + outline, y + outline);
            SDL_FreeSurface(s);
        } else {
            log("Label: cannot render \"%s\": %s", line.c_str(), TTF_GetError());
        }
    }
    return canvas;
}

}  // namespace eng
