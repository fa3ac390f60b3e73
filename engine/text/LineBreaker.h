// Splits text into lines: at every "\n", and, given a width, wherever the next piece would not
// fit. Japanese has no spaces, so a line may break between any two wide characters (kana, kanji,
// full-width signs and symbols, U+2000 and up); Latin words break only at spaces. A word wider
// than the whole line is cut between characters. Spaces at a break are dropped.
//
// The Japanese line rules hold at every break: no line starts with a closing bracket, 。、・：！？ー
// (and their half-width forms, ASCII ! ? :), a small kana or ッ/っ; no line ends with an opening
// bracket, nor with ッ/っ, which sounds with the kana after it. Where keeping a rule would leave a
// line too wide, the line runs one character past the width; a longer unbreakable run moves to the
// next line whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Width in pixels of a UTF-8 text as the font would draw it (kerning included).
using MeasureFn = std::function<float(std::string_view)>;

// maxWidth <= 0: only "\n" breaks lines. The text must be valid UTF-8 (see sanitizeUtf8).
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureFn& measure);

}  // namespace eng
