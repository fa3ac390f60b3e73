// Opened TrueType fonts, shared by every label, keyed by (file, size, outline width).
// Main thread only.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace eng {

class FontCache {
public:
    static FontCache* getInstance();

    // `file` is a resource path or an absolute path. Sizes are honoured to a quarter pixel.
    // Null when the font cannot be opened; that is logged once per file and size.
    TTF_Font* getFont(const std::string& file, float size, int outline = 0);
    // Closes every font (labels open them again on their next layout).
    void clear();

    ~FontCache();

private:
    FontCache() = default;

    // (file as given, size in quarter pixels, outline) -> font; null entries remember failures.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace eng
