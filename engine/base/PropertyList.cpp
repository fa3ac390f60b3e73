#include "engine/base/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <pugixml.hpp>
#include <utility>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

struct ParseError {
    std::string reason;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// ---- well-formedness ----
// pugixml is lenient: it passes invalid UTF-8 on, keeps an undefined entity as its raw text and
// ignores what it cannot place. The reader therefore checks the whole text first (UTF-8 and the
// characters XML allows) and, parsing with pugixml's entity decoding off, decodes every reference
// itself: the five predefined entities and character references only. Internal DTD subsets are
// refused, so no declared entity is ever expanded.

// The next character of valid UTF-8 at `i` (advanced past it); false at invalid UTF-8 (overlong
// forms, surrogates, values past U+10FFFF, cut sequences).
bool nextChar(std::string_view s, size_t& i, char32_t& c) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    if (b0 < 0x80) {
        c = b0;
        length = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        c = b0 & 0x1F;
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        c = b0 & 0x0F;
        length = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        c = b0 & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
    return true;
}

// The characters XML 1.0 allows in a document.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// True when `s` is valid UTF-8 made only of XML characters; `bad` gets the first offset that is not.
bool isXmlText(std::string_view s, size_t* bad = nullptr) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t at = i;
        char32_t c = 0;
        if (!nextChar(s, i, c) || !isXmlChar(c)) {
            if (bad) *bad = at;
            return false;
        }
    }
    return true;
}

// The reference at the start of `ref` ("&...;") decoded into `out`; its length, or 0 when it is
// not one XML defines without a DTD.
size_t decodeReference(std::string_view ref, std::string& out) {
    const size_t end = ref.find(';');
    if (end == std::string_view::npos || end > 12) return 0;
    const std::string_view name = ref.substr(1, end - 1);
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : kPredefined) {
        if (name == entity) {
            out += c;
            return end + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        !isXmlChar(value)) {
        return 0;
    }
    appendUtf8(out, value);
    return end + 1;
}

// Raw character data (entity decoding is off) with its references decoded strictly.
std::string decodeText(std::string_view raw) {
    if (raw.find("]]>") != std::string_view::npos) throw ParseError{"\"]]>\" in character data"};
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const size_t used = decodeReference(raw.substr(i), out);
        if (used == 0) {
            // The reference as far as its ";", at most 16 bytes, and never past a line break.
            std::string_view shown = raw.substr(i, 16);
            if (const size_t semicolon = shown.find(';'); semicolon != std::string_view::npos)
                shown = shown.substr(0, semicolon + 1);
            shown = shown.substr(0, shown.find_first_of("\t\r\n"));
            throw ParseError{"undefined entity or stray \"&\" at \"" + std::string(shown) + "\""};
        }
        i += used;
    }
    return out;
}

// Attributes are not read, but they must be well-formed all the same.
void checkAttributes(const pugi::xml_node& node) {
    for (auto a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view value = a.value();
        if (value.find('<') != std::string_view::npos) throw ParseError{"\"<\" in an attribute value"};
        decodeText(value);
        for (auto b = a.next_attribute(); b; b = b.next_attribute()) {
            if (std::string_view(a.name()) == b.name())
                throw ParseError{std::string("attribute ") + a.name() + " given twice"};
        }
    }
}

// Every node of the document, including those the plist reading skips (comments, stray text, a
// second value), checked in one walk; pugixml walks without recursion, so depth costs nothing.
class WellFormedWalker : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        switch (node.type()) {
            case pugi::node_element:
                checkAttributes(node);
                break;
            case pugi::node_pcdata:
                decodeText(node.value());
                break;
            case pugi::node_comment: {
                const std::string_view text = node.value();
                if (text.find("--") != std::string_view::npos || (!text.empty() && text.back() == '-'))
                    throw ParseError{"\"--\" in a comment"};
                break;
            }
            default:
                break;
        }
        return true;
    }
};

// All text and CDATA directly inside an element, joined.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata) {
            text += decodeText(child.value());
        } else if (child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// The whole of `text` as a number: spaces around it and a leading '+' are allowed, nothing else.
template <class T>
bool readNumber(const std::string& text, T& out) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

Value parseInteger(const pugi::xml_node& node) {
    std::string text = textOf(node);
    int64_t n = 0;
    if (!readNumber(text, n)) throw ParseError{"bad integer \"" + text + "\""};
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return Value(static_cast<double>(n));  // beyond int: keep the magnitude
    }
    return Value(static_cast<int>(n));
}

Value parseReal(const pugi::xml_node& node) {
    std::string text = textOf(node);
    double d = 0;
    if (!readNumber(text, d)) throw ParseError{"bad real \"" + text + "\""};
    return Value(d);
}

Value parseData(const pugi::xml_node& node) {
    std::string compact;
    for (char c : textOf(node)) {
        if (!isSpace(c)) compact += c;  // data blocks are usually wrapped across lines
    }
    std::vector<uint8_t> bytes;
    if (!base64Decode(compact, bytes)) throw ParseError{"bad base64 in <data>"};
    return Value(std::string(bytes.begin(), bytes.end()));
}

Value parseNode(const pugi::xml_node& node, int depth);

Value parseDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    auto child = node.first_child();
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (std::string_view(child.name()) != "key") {
            throw ParseError{std::string("<") + child.name() + "> in <dict> where a <key> belongs"};
        }
        std::string key = textOf(child);
        child = nextElement(child.next_sibling());
        if (!child) throw ParseError{"<key>" + key + "</key> without a value"};
        map[key] = parseNode(child, depth + 1);
    }
    return Value(std::move(map));
}

Value parseArray(const pugi::xml_node& node, int depth) {
    ValueVector vec;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_element) vec.push_back(parseNode(child, depth + 1));
    }
    return Value(std::move(vec));
}

Value parseNode(const pugi::xml_node& node, int depth) {
    if (depth > PropertyList::kMaxDepth) {
        throw ParseError{"nested deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels"};
    }
    std::string_view name = node.name();
    if (name == "dict") return parseDict(node, depth);
    if (name == "array") return parseArray(node, depth);
    if (name == "string" || name == "date") return Value(textOf(node));
    if (name == "integer") return parseInteger(node);
    if (name == "real") return parseReal(node);
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "data") return parseData(node);
    throw ParseError{"unknown element <" + std::string(name) + ">"};
}

// The document's one element, after checking what lies around it: one root element, no text
// outside it, at most one DOCTYPE before it and no internal DTD subset.
pugi::xml_node rootElement(const pugi::xml_document& doc) {
    pugi::xml_node root;
    for (auto node : doc.children()) {
        switch (node.type()) {
            case pugi::node_element:
                if (root) throw ParseError{"more than one root element"};
                root = node;
                break;
            case pugi::node_doctype:
                if (root) throw ParseError{"DOCTYPE after the root element"};
                if (std::string_view(node.value()).find('[') != std::string_view::npos)
                    throw ParseError{"internal DTD subset (entity declarations are not read)"};
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                if (std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
                    throw ParseError{"text outside the root element"};
                break;
            default:
                break;
        }
    }
    return root;
}

Value parseText(std::string_view xml, const std::string& where) {
    size_t bad = 0;
    if (!isXmlText(xml, &bad)) {
        log("PropertyList: %s: not well-formed: invalid UTF-8 or a character XML forbids at offset %zu",
            where.c_str(), bad);
        return {};
    }
    pugi::xml_document doc;
    // Keep whitespace-only text when it is an element's only content: <string> </string>. References
    // are decoded by the reader itself; fragments are parsed so that stray text stays visible.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment |
                              pugi::parse_doctype | pugi::parse_comments) &
                             ~pugi::parse_escapes;
    auto result = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result) {
        log("PropertyList: %s: malformed XML at offset %lld: %s", where.c_str(),
            static_cast<long long>(result.offset), result.description());
        return {};
    }
    try {
        WellFormedWalker walker;
        doc.traverse(walker);
        pugi::xml_node root = rootElement(doc);
        if (root && std::string_view(root.name()) == "plist") {
            root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        }
        if (!root) {
            log("PropertyList: %s: no value in the document", where.c_str());
            return {};
        }
        return parseNode(root, 1);
    } catch (const ParseError& e) {
        log("PropertyList: %s: not well-formed: %s", where.c_str(), e.reason.c_str());
        return {};
    }
}

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // A raw CR would be folded into the line break on reading.
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

void writeValue(std::string& out, const Value& v, int indent) {
    std::string pad(static_cast<size_t>(indent), '\t');
    out += pad;
    switch (v.getType()) {
        case Value::Type::Null:
            out += "<string></string>\n";
            break;
        case Value::Type::Bool:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Int:
            out += "<integer>" + v.asString() + "</integer>\n";
            break;
        case Value::Type::Double:
            // asString gives the shortest text that reads back as the same double.
            out += "<real>" + v.asString() + "</real>\n";
            break;
        case Value::Type::String:
            // Bytes that are no XML text (invalid UTF-8, control characters) cannot stand in a
            // <string>; as <data> they keep every byte and read back as the same string.
            if (!isXmlText(v.asString())) {
                out += "<data>" + base64Encode(v.asString().data(), v.asString().size()) + "</data>\n";
                break;
            }
            out += "<string>";
            appendEscaped(out, v.asString());
            out += "</string>\n";
            break;
        case Value::Type::Map:
            if (v.asValueMap().empty()) {
                out += "<dict/>\n";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, item] : v.asValueMap()) {
                if (!isXmlText(key)) {
                    log("PropertyList: a key that is no XML text is not written");
                    continue;
                }
                out += pad + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out += pad + "</dict>\n";
            break;
        case Value::Type::Vector:
            if (v.asValueVector().empty()) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const auto& item : v.asValueVector()) writeValue(out, item, indent + 1);
            out += pad + "</array>\n";
            break;
    }
}

}  // namespace

Value PropertyList::readFile(const std::string& path) {
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("PropertyList: file not found: %s", path.c_str());
        return {};
    }
    return parseText(files->getStringFromFile(full), path);
}

ValueMap PropertyList::readMapFromFile(const std::string& path) {
    Value v = readFile(path);
    if (v.getType() == Value::Type::Map) return v.asValueMap();
    if (!v.isNull()) log("PropertyList: %s: the root is not a dictionary", path.c_str());
    return {};
}

ValueVector PropertyList::readVectorFromFile(const std::string& path) {
    Value v = readFile(path);
    if (v.getType() == Value::Type::Vector) return v.asValueVector();
    if (!v.isNull()) log("PropertyList: %s: the root is not an array", path.c_str());
    return {};
}

Value PropertyList::parse(std::string_view xml) {
    return parseText(xml, "(text)");
}

std::string PropertyList::toXml(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

bool PropertyList::writeFile(const Value& value, const std::string& path) {
    return FileUtils::getInstance()->writeStringToFile(toXml(value), path);
}

}  // namespace eng
