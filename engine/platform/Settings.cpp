/*
 * Keeps one map of values behind a mutex. Getters, setters and flush take the lock and then call
 * loadLocked, which reads the file once until reload resets the flag. Setters change only the map;
 * flush writes it out whole.
 */
#include "engine/platform/Settings.h"

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"

namespace eng {

Settings* Settings::getInstance() {
    static Settings instance;
    return &instance;
}

// The caller must hold mutex_, which is not recursive, so locking again here would deadlock.
void Settings::loadLocked() const {
    if (loaded_) return;
    // Set before reading, so a missing or corrupt file is not tried again on every call.
    loaded_ = true;
    values_.clear();
    std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    if (!FileUtils::getInstance()->isFileExist(path)) return;  // first run
    Value root = PropertyList::readFile(path);                 // logs when corrupt
    if (root.getType() == Value::Type::Map) {
        values_ = root.asValueMap();
    } else if (!root.isNull()) {
        log("Settings: %s does not hold a dictionary; starting empty", path.c_str());
    }
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt();
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asString();
}

void Settings::setInt(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loading must come first: a later load would clear the map and lose this value.
    loadLocked();
    values_[key] = Value(value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    values_[key] = Value(value);
}

bool Settings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps a flush that precedes any get or set from replacing the saved file with an empty map.
    loadLocked();
    std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    return PropertyList::writeFile(Value(values_), path);
}

void Settings::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    loadLocked();
}

}  // namespace eng
