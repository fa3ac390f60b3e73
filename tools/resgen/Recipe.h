// Recipe files: one record a line, `kind key=value key=value ...`, '#' starts a comment
// (RecordFile.h); a Record adds colour values to the text record.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/resgen/Paint.h"
#include "tools/resgen/RecordFile.h"

namespace resgen {

struct Record : TextRecord {
    Record() = default;
    explicit Record(TextRecord t) : TextRecord(std::move(t)) {}
    // A colour: `#rrggbb` or a palette name.
    Rgb colour(const std::string& key, const std::string& def = "white") const;
};

std::vector<Record> readRecipe(const std::string& path);
// The records of one kind, in file order.
std::vector<Record> recordsOf(const std::vector<Record>& all, const std::string& kind);
Rgb parseColour(const std::string& v);

}  // namespace resgen
