/*
 * Turns UTF-8 bytes into code points and back. The decoder walks the text once and emits one entry
 * per valid sequence or bad byte, so the entries cover the input without gaps or overlap. The
 * sanitizer runs that decoder and feeds its code points to the encoder.
 */
#include "engine/base/Utf8.h"

namespace eng {

std::vector<Utf8Char> decodeUtf8(std::string_view text) {
    std::vector<Utf8Char> chars;
    chars.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that cannot start a sequence: a continuation byte (0x80 to 0xBF)
        // or 0xF8 and above.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t code = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < kMinForLength[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            chars.push_back({code, i, len});
            i += len;
        } else {
            // Stepping one byte, not len, keeps a good character that follows a broken lead byte:
            // E2 41 gives U+FFFD, then A.
            chars.push_back({0xFFFD, i, 1});
            i += 1;
        }
    }
    return chars;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const auto& ch : decodeUtf8(text)) {
        if (ch.code != 0) appendUtf8(out, ch.code);
    }
    return out;
}

}  // namespace eng
