/*
 * Opens fonts through SDL_ttf on the first request and returns the same pointer to later requests
 * with an equal key. The library starts on the first lookup that misses and is shut down by the
 * destructor, after the fonts are closed. The cache owns the fonts, so pointers it handed out are
 * invalid after clear().
 */
#include "engine/text/FontCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {
// SDL_ttf takes whole point sizes; at 18 dpi one point is a quarter pixel, so quarter-pixel
// sizes come out exact (pixels = points * dpi / 72).
constexpr int kQuarterDpi = 18;
}  // namespace

FontCache* FontCache::getInstance() {
    static FontCache instance;
    return &instance;
}

FontCache::~FontCache() {
    clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* FontCache::getFont(const std::string& file, float size, int outline) {
    // Nearby sizes share a font: 12.1 gives lround(48.4) = 48, the same key as 12, and opens at 48
    // * 18 / 72 = 12 pixels.
    int quarters = static_cast<int>(std::lround(size * 4));
    auto key = std::make_tuple(file, quarters, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    TTF_Font* font = nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontCache: TTF_Init failed: %s", TTF_GetError());
    } else if (quarters <= 0) {
        log("FontCache: bad font size %g for %s", static_cast<double>(size), file.c_str());
    } else if (std::string path = FileUtils::getInstance()->fullPathForFilename(file); path.empty()) {
        log("FontCache: font not found: %s", file.c_str());
    } else if (!(font = TTF_OpenFontDPI(path.c_str(), quarters, kQuarterDpi, kQuarterDpi))) {
        log("FontCache: cannot open %s: %s", path.c_str(), TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // Failures land here as null, so they are not retried until clear().
    fonts_[key] = font;
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace eng
