// How the content tests measure shipped texts: display width in full-width columns, and the
// lines of a text that the game unescapes (the two characters backslash and "n" break a line).
#pragma once

#include <string>
#include <vector>

// Display width in full-width columns: CJK and full-width forms count 1, everything else 1/2.
inline double columns(const std::string& utf8) {
    double width = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += len >= 3 ? 1.0 : 0.5;
        i += len;
    }
    return width;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find("\\n", start)) != std::string::npos; start = at + 2) {
        out.push_back(text.substr(start, at - start));
    }
    out.push_back(text.substr(start));
    return out;
}
