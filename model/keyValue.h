// A pair of texts: one row of the save batch, or one row of the statistics window.
#pragma once

#include <string>
#include <utility>

struct keyValue {
    std::string key;
    std::string value;

    keyValue() = default;
    keyValue(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
};
