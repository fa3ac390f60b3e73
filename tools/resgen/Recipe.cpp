/*
 * Loads recipe files as Records and resolves their colour values, each lookup ending in
 * parseColour.
 */
#include "tools/resgen/Recipe.h"

namespace resgen {

Rgb parseColour(const std::string& v) {
    // "#ff8000" loses its '#' and is read in base 16; a lone '#' makes stoul throw.
    if (!v.empty() && v[0] == '#') return hex(uint32_t(std::stoul(v.substr(1), nullptr, 16)));
    return palette().get(v);
}

Rgb Record::colour(const std::string& key, const std::string& def) const {
    return parseColour(str(key, def));
}

std::vector<Record> readRecipe(const std::string& path) {
    std::vector<Record> out;
    for (auto& r : readTextRecords(path)) out.emplace_back(std::move(r));
    return out;
}

std::vector<Record> recordsOf(const std::vector<Record>& all, const std::string& kind) {
    return recordsOfKind(all, kind);
}

}  // namespace resgen
