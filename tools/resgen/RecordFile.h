// Recipe and description files as plain text records, header-only so that the generator and the
// resource tests read them the same way: one record a line, `kind key=value key=value ...`, '#'
// at the start of a word begins a comment; in keys beginning with "text" '_' stands for a space.
// Also the vocabulary rule that ties a name to what its picture shows: a `words` record lists the
// words that name one kind, and the longest word found in a name tells the name's kind.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace resgen {

struct TextRecord {
    std::string kind;
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string str(const std::string& key, const std::string& def = "") const {
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
    double num(const std::string& key, double def = 0) const {
        auto it = values.find(key);
        return it == values.end() ? def : std::stod(it->second);
    }
    int integer(const std::string& key, int def = 0) const { return int(num(key, def)); }
    // A comma-separated value as its items ("" gives none).
    std::vector<std::string> list(const std::string& key) const {
        std::vector<std::string> out;
        std::stringstream ss(str(key));
        std::string item;
        while (std::getline(ss, item, ','))
            if (!item.empty()) out.push_back(item);
        return out;
    }
    bool hasItem(const std::string& key, const std::string& item) const {
        for (const auto& x : list(key))
            if (x == item) return true;
        return false;
    }
};

inline std::vector<TextRecord> readTextRecords(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read recipe " + path);
    std::vector<TextRecord> out;
    std::string line;
    while (std::getline(in, line)) {
        // '#' begins a comment only at the start of a word (colours are written #rrggbb).
        std::stringstream ss(line);
        std::string tok;
        TextRecord r;
        while (ss >> tok) {
            if (tok[0] == '#') break;
            auto eq = tok.find('=');
            if (r.kind.empty() && eq == std::string::npos) {
                r.kind = tok;
                continue;
            }
            if (eq == std::string::npos) throw std::runtime_error(path + ": bad token " + tok);
            std::string v = tok.substr(eq + 1);
            for (auto& c : v)
                if (c == '_' && tok.compare(0, 4, "text") == 0) c = ' ';
            r.values[tok.substr(0, eq)] = v;
        }
        if (!r.kind.empty()) out.push_back(std::move(r));
    }
    return out;
}

template <class R>
std::vector<R> recordsOfKind(const std::vector<R>& all, const std::string& kind) {
    std::vector<R> out;
    for (const auto& r : all)
        if (r.kind == kind) out.push_back(r);
    return out;
}

// Words that name kinds: for every record of `recordKind`, its `words` list names its `id`.
inline std::map<std::string, std::string> vocabulary(const std::vector<TextRecord>& all,
                                                     const std::string& recordKind) {
    std::map<std::string, std::string> words;
    for (const auto& r : all)
        if (r.kind == recordKind)
            for (const auto& w : r.list("words")) words[w] = r.str("id");
    return words;
}

// The kind a name says: that of the longest vocabulary word inside it. "" when no word is found,
// "?" when two words of different kinds are equally long.
inline std::string kindOfName(const std::string& name, const std::map<std::string, std::string>& words) {
    std::string kind;
    size_t best = 0;
    for (const auto& [word, id] : words) {
        if (name.find(word) == std::string::npos || word.size() < best) continue;
        if (word.size() == best && id != kind) {
            kind = "?";
            continue;
        }
        best = word.size();
        kind = id;
    }
    return kind;
}

}  // namespace resgen
