#include "tools/resgen/Recipe.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace resgen {

Rgb parseColour(const std::string& v) {
    if (!v.empty() && v[0] == '#') return hex(uint32_t(std::stoul(v.substr(1), nullptr, 16)));
    return palette().get(v);
}

std::string Record::str(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    return it == values.end() ? def : it->second;
}

double Record::num(const std::string& key, double def) const {
    auto it = values.find(key);
    return it == values.end() ? def : std::stod(it->second);
}

Rgb Record::colour(const std::string& key, const std::string& def) const { return parseColour(str(key, def)); }

std::vector<Record> readRecipe(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read recipe " + path);
    std::vector<Record> out;
    std::string line;
    while (std::getline(in, line)) {
        // '#' begins a comment only at the start of a word (colours are written #rrggbb).
        std::stringstream ss(line);
        std::string tok;
        Record r;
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

std::vector<Record> recordsOf(const std::vector<Record>& all, const std::string& kind) {
    std::vector<Record> out;
    for (const auto& r : all)
        if (r.kind == kind) out.push_back(r);
    return out;
}

}  // namespace resgen
