// XML property lists: reading into Value and writing Value back out.
//
// Elements: dict, array, string, integer, real, true, false, date (kept as its text) and data
// (base64, kept as its decoded bytes in a string). Whitespace inside <string> is kept as it
// stands. A missing file, a document that is not well-formed XML (invalid UTF-8, a character XML
// forbids, an undefined entity, an internal DTD subset, more than one root, text outside it), an
// unknown element, a dict whose keys and values do not pair up, or nesting deeper than kMaxDepth
// gives a null value and exactly one log line: text is never passed on as other than valid UTF-8.
// The writer stores a string that is no XML text (invalid UTF-8, control characters) as <data>.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

class PropertyList {
public:
    // Deeper containers are rejected: no real file comes close, and it bounds the recursion.
    static constexpr int kMaxDepth = 64;

    // `path` is a resource path or an absolute path.
    static Value readFile(const std::string& path);
    // The root as a dictionary or an array; empty (with a log line) when the root is another kind.
    static ValueMap readMapFromFile(const std::string& path);
    static ValueVector readVectorFromFile(const std::string& path);
    static Value parse(std::string_view xml);

    // A standard XML property list. Null values are written as empty strings, since the format
    // has no null; the lenient reads make the two alike.
    static std::string toXml(const Value& value);
    // Atomic write (FileUtils); a relative path lies in the writable directory.
    static bool writeFile(const Value& value, const std::string& path);
};

}  // namespace eng
