// The strict base64 decoder on any text: it never crashes, accepts only the canonical encoding
// (decoding then encoding gives the text back) and decodes whatever the encoder writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> bytes = {0x5a};
    if (eng::base64Decode(text, bytes)) {
        if (eng::base64Encode(bytes.data(), bytes.size()) != text) __builtin_trap();
    } else if (bytes != std::vector<uint8_t>{0x5a}) {
        __builtin_trap();  // a refused text leaves the output as it was
    }
    std::vector<uint8_t> back;
    if (!eng::base64Decode(eng::base64Encode(data, size), back) ||
        back != std::vector<uint8_t>(data, data + size))
        __builtin_trap();
    return 0;
}
