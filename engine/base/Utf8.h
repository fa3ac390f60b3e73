// UTF-8 decoding for text layout, and encoding of single code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One character of a UTF-8 text: its code point and where its bytes lie.
struct Utf8Char {
    char32_t code;
    size_t offset;
    size_t length;
};

// Invalid or truncated sequences come out as U+FFFD, one per bad byte, so broken input never
// stops a label from showing the rest.
std::vector<Utf8Char> decodeUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD and NUL characters removed: what the
// font renderer is given.
std::string sanitizeUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t code);

}  // namespace eng
