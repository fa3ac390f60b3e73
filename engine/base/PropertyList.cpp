#include "engine/base/PropertyList.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <pugixml.hpp>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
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

// All text and CDATA directly inside an element, joined.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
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

Value parseText(std::string_view xml, const std::string& where) {
    pugi::xml_document doc;
    // Keep whitespace-only text when it is an element's only content: <string> </string>.
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        log("PropertyList: %s: malformed XML at offset %lld: %s", where.c_str(),
            static_cast<long long>(result.offset), result.description());
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") {
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    if (!root) {
        log("PropertyList: %s: no value in the document", where.c_str());
        return {};
    }
    try {
        return parseNode(root, 1);
    } catch (const ParseError& e) {
        log("PropertyList: %s: %s", where.c_str(), e.reason.c_str());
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
