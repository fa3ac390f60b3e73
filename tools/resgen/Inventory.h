// The resource inventory as data: every frame the code can ask for (with its sheet and canvas
// rule) and every file read by path. Header-only, so the generator and the resource test read
// the same lists the same way.
//
// Line format (frames.txt):  <sheet> <name pattern> [rule ...]
// Line format (files.txt):   <path pattern> [rule ...]
// Patterns expand braces: {0..9} (a number range, zero-padded to the width of its first bound)
// and {a,b,c} (a list); several braces multiply. Rules: `untrimmed`, `canvas=<group>` (every
// frame of the group has one source size), `inside` (touches no canvas edge), `size=WxH`, `pot` (power-of-two
// texture), `height=N`.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace resgen {

struct InventoryEntry {
    std::string sheet;  // empty for files
    std::string name;
    std::vector<std::string> rules;

    bool hasRule(const std::string& r) const {
        for (const auto& x : rules)
            if (x == r) return true;
        return false;
    }
    // Value of a `key=value` rule, or "" when absent.
    std::string ruleValue(const std::string& key) const {
        for (const auto& x : rules)
            if (x.size() > key.size() && x.compare(0, key.size(), key) == 0 && x[key.size()] == '=')
                return x.substr(key.size() + 1);
        return "";
    }
};

inline std::vector<std::string> expandPattern(const std::string& pattern) {
    auto open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    auto close = pattern.find('}', open);
    if (close == std::string::npos) return {pattern};
    std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    auto dots = body.find("..");
    if (dots != std::string::npos) {
        std::string a = body.substr(0, dots), b = body.substr(dots + 2);
        int from = std::stoi(a), to = std::stoi(b);
        for (int i = from; i <= to; ++i) {
            std::string s = std::to_string(i);
            while (s.size() < a.size()) s = "0" + s;
            choices.push_back(s);
        }
    } else {
        std::stringstream ss(body);
        std::string item;
        while (std::getline(ss, item, ',')) choices.push_back(item);
    }
    std::vector<std::string> out;
    for (const auto& c : choices)
        for (const auto& tail : expandPattern(pattern.substr(close + 1))) out.push_back(head + c + tail);
    return out;
}

// Reads one inventory file; `withSheet` tells whether the first column names a sheet.
inline std::vector<InventoryEntry> readInventory(const std::string& path, bool withSheet) {
    std::vector<InventoryEntry> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::stringstream ss(line);
        std::string sheet, pattern, rule;
        if (withSheet && !(ss >> sheet)) continue;
        if (!(ss >> pattern)) continue;
        std::vector<std::string> rules;
        while (ss >> rule) rules.push_back(rule);
        for (const auto& name : expandPattern(pattern)) out.push_back({sheet, name, rules});
    }
    return out;
}

}  // namespace resgen
