/*
 * Converts bytes to Base64 text and back. Both directions rest on one alphabet, since the decoding
 * table is computed from it at compile time. Encoding packs three bytes into a 24-bit number and
 * cuts it into four 6-bit indexes; decoding reverses that and hands its result over only once the
 * whole text has passed.
 */
#include "engine/base/Base64.h"

#include <array>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks a byte outside the alphabet. "=" keeps it too, which is how misplaced padding gets
    // rejected.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::string base64Encode(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t n = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = size - i;
    // Missing bytes count as zero bits: the single byte 0x4D gives indexes 19 and 16, so "TQ==".
    if (rest > 0) {
        uint32_t n = uint32_t(p[i]) << 16;
        if (rest == 2) n |= uint32_t(p[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // A "=" before a non-"=" last character is not counted here, so it fails the table lookup
        // below.
        if (last) pad = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
        uint32_t n = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            int8_t v = kDecode[static_cast<uint8_t>(text[i + k])];
            if (v < 0) return false;  // a bad character, or "=" in the middle
            n |= uint32_t(v) << (18 - 6 * k);
        }
        // Canonical form only: the bits that padding leaves over must be zero.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return false;
        bytes.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) bytes.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) bytes.push_back(static_cast<uint8_t>(n));
    }
    out = std::move(bytes);
    return true;
}

}  // namespace eng
