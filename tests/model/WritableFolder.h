// A fresh temporary folder that is the writable directory for the object's lifetime; the
// previous writable directory comes back when it goes.
#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/kit/TempDir.h"

class WritableFolder {
public:
    WritableFolder() : previous_(eng::FileUtils::getInstance()->getWritablePath()) {
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    ~WritableFolder() { eng::FileUtils::getInstance()->setWritablePath(previous_); }
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return dir_.path(); }

private:
    kit::TempDir dir_;
    std::string previous_;
};
