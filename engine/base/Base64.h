// Base64 (RFC 4648 standard alphabet, "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string base64Encode(const void* data, size_t size);

// Strict: the length must be a multiple of 4, every character in the alphabet, "=" only as the
// last one or two characters, and the unused bits of the last group zero. On any invalid input
// it returns false and leaves `out` unchanged, so a damaged text can never be half-written
// over a file.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace eng
