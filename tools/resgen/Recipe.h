// Recipe files: one record a line, `kind key=value key=value ...`, '#' starts a comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/resgen/Paint.h"

namespace resgen {

struct Record {
    std::string kind;
    std::map<std::string, std::string> values;
    std::string str(const std::string& key, const std::string& def = "") const;
    double num(const std::string& key, double def = 0) const;
    int integer(const std::string& key, int def = 0) const { return int(num(key, def)); }
    // A colour: `#rrggbb` or a palette name.
    Rgb colour(const std::string& key, const std::string& def = "white") const;
};

std::vector<Record> readRecipe(const std::string& path);
// The records of one kind, in file order.
std::vector<Record> recordsOf(const std::vector<Record>& all, const std::string& kind);
Rgb parseColour(const std::string& v);

}  // namespace resgen
