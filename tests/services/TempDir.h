// The shared temporary folder of the tests (tests/engine/TempDir.h) in the two spellings the
// services tests use: a filesystem path to build names on, and the text with a trailing "/" that
// the writable path takes.
#pragma once

#include <filesystem>
#include <string>

#include "tests/engine/TempDir.h"

class TempDir {
public:
    std::filesystem::path path() const { return dir_.path(); }
    const std::string& str() const { return dir_.path(); }

private:
    testutil::TempDir dir_;
};
