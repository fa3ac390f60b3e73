// The model's side of the save store: the load and the save, both walking the one table of stored
// keys (DataManagerStoredKeys.cpp).
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <variant>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/GameTables.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/SaveStore.h"

namespace {

using tables::kArmorPerMercenary;
constexpr int kCheckpointStep = tables::kHpCheckpointStep;
// A load reads at most this far along a checkpoint chain.
constexpr int kCheckpointLoadLimit = 25000;

std::string indexed(const char* format, int i) {
    char key[64];
    snprintf(key, sizeof key, format, i);
    return key;
}

// ---- strict reading of stored numbers ----
// Every stored number is read from its whole text: the game writes plain decimal digits with an
// optional minus sign, so anything else (spaces, a plus, a fraction, trailing text) is no number
// and reads as the key's default. Nothing wraps: a number past the int64 range reads as that
// range's end and is then held in the key's own range.

bool isDecimal(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool parseWhole(const std::string& text, int64_t& out) {
    if (!isDecimal(text)) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    if (result.ec == std::errc::result_out_of_range) {
        out = text[0] == '-' ? INT64_MIN : INT64_MAX;
        return true;
    }
    return result.ec == std::errc() && result.ptr == end;
}

// A finite decimal number (the skill run times are written as whole seconds).
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

void logNoNumber(const std::string& key, const char* readAs) {
    eng::log("DataManager: %s holds no number; read as %s", key.c_str(), readAs);
}

// Significant digits of a decimal text (without sign and leading zeros).
size_t significantDigits(const std::string& text) {
    const size_t first = text.find_first_not_of("-0");
    return first == std::string::npos ? 0 : text.size() - first;
}

// A big counter: from 0 up to kMaxBigDigits digits (the text is measured before it is converted,
// so a huge text costs nothing). Leading zeros are only zeros: the text is always decimal.
cpp_int parseBig(const std::string& key, const std::string& text, const char* defaultValue) {
    if (!isDecimal(text)) {
        logNoNumber(key, defaultValue);
        return decimalBig(defaultValue);
    }
    const bool negative = text[0] == '-';
    if (significantDigits(text) > static_cast<size_t>(DataManager::kMaxBigDigits)) {
        eng::log("DataManager: %s holds a number of %zu digits, outside 0..10^%d-1; read as %s", key.c_str(),
                 significantDigits(text), DataManager::kMaxBigDigits, negative ? "0" : "the largest");
        return negative ? cpp_int(0) : growth::pow10(DataManager::kMaxBigDigits) - 1;
    }
    const cpp_int value = decimalBig(text);
    if (value < 0) {
        eng::log("DataManager: %s holds a negative number, outside 0..10^%d-1; read as 0", key.c_str(),
                 DataManager::kMaxBigDigits);
        return 0;
    }
    return value;
}

// A hit-point checkpoint: digits, or "0" for none; anything else reads as none, so the value
// is computed again. Leading zeros are dropped, so the text is plain decimal.
std::string checkedCheckpoint(const std::string& key, std::string text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && significantDigits(text) <= static_cast<size_t>(DataManager::kMaxBigDigits)) {
        const size_t first = text.find_first_not_of('0');
        return first == std::string::npos ? "0" : text.substr(first);
    }
    eng::log("DataManager: %s holds no hit points; read as none", key.c_str());
    return "0";
}

// One callable made of several lambdas, one per field type.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// Seconds cut toward zero; outside the int range clamped, never converted.
int wholeSeconds(float t) {
    if (t != t) return 0;
    if (t >= 2147483648.0f) return INT32_MAX;
    if (t <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(t);
}

}  // namespace

// Load and save both walk the one table of stored keys, so the two can never disagree on a key
// or its order. A group of families is walked index by index: companion m's level, armour,
// passive skills and its five armour levels, then companion m + 1's.
template <typename Visit>
void DataManager::forEachStoredKey(Visit&& visit) {
    // A family's field is a function that hands out its array; a scalar's is a member pointer.
    auto size = [this](const StoredKey& row) -> size_t {
        return std::visit(
            [this](auto field) -> size_t {
                if constexpr (std::is_pointer_v<decltype(field)>)
                    return field(*this).size();
                else
                    return 1;
            },
            row.field);
    };
    // Elements first..first+count-1 of a family, or the field of a scalar row.
    auto elements = [this, &visit](const StoredKey& row, size_t first, size_t count) {
        std::visit(
            [&](auto field) {
                if constexpr (std::is_pointer_v<decltype(field)>) {
                    auto array = field(*this);
                    for (size_t i = first; i < first + count; ++i)
                        visit(row, indexed(row.name, static_cast<int>(i)), array[i], static_cast<int>(i));
                } else {
                    visit(row, std::string(row.name), this->*field, -1);
                }
            },
            row.field);
    };
    const auto& rows = storedKeys();
    for (size_t r = 0; r < rows.size();) {
        size_t end = r + 1;
        while (rows[r].group != 0 && end < rows.size() && rows[end].group == rows[r].group) ++end;
        const size_t units = size(rows[r]);
        if (end == r + 1) {
            elements(rows[r], 0, units);
        } else {
            for (size_t u = 0; u < units; ++u) {
                for (size_t g = r; g < end; ++g) {
                    const size_t per = size(rows[g]) / units;
                    elements(rows[g], u * per, per);
                }
            }
        }
        r = end;
    }
}

std::string DataManager::getDbPath() {
    return eng::FileUtils::getInstance()->getWritablePath() + "data.sqlite";
}

void DataManager::makeEncryptDatabase() {
    const std::string path = getDbPath();
    // A file that is no sound save is replaced by a new game; the store keeps the old one aside.
    if (SaveStore::isSoundSave(path)) {
        eng::log("db file exists");
        return;
    }
    const std::string script = eng::FileUtils::getInstance()->fullPathForFilename("data/data.sql");
    if (script.empty() ||
        !SaveStore::createFromScript(path, eng::FileUtils::getInstance()->getStringFromFile(script))) {
        eng::log("database open error");
    }
}

std::string DataManager::getSqliteValue(const std::string& key, const std::string& defaultValue) {
    SaveStore::Reader reader(getDbPath());
    return reader.get(key, defaultValue);
}

void DataManager::load() {
    loadFrom(getDbPath());
}

void DataManager::loadFrom(const std::string& path) {
    SaveStore::Reader reader(path);
    // A file that cannot be read gives every key its default, and the file is not written either.
    const bool readable = reader.ok();
    auto read = [&](const std::string& key, const char* defaultValue) {
        return readable ? reader.get(key, defaultValue) : std::string(defaultValue);
    };

    auto readNumber = [&](const StoredKey& row, const std::string& key, int index) -> int64_t {
        const std::string text = read(key, row.defaultValue);
        int64_t value = 0;
        if (!parseWhole(text, value)) {
            logNoNumber(key, row.defaultValue);
            parseWhole(row.defaultValue, value);
        }
        return keepDeadline(key, row, index, keepInRange(key, row, index, value));
    };
    auto readSeconds = [&](const StoredKey& row, const std::string& key, int index) -> float {
        const std::string text = read(key, row.defaultValue);
        double value = 0;
        if (!parseSeconds(text, value)) {
            logNoNumber(key, row.defaultValue);
            parseSeconds(row.defaultValue, value);
        }
        const StoredRange range = storedRange(row, index);
        if (value < static_cast<double>(range.lo) || value > static_cast<double>(range.hi)) {
            const double kept =
                std::clamp(value, static_cast<double>(range.lo), static_cast<double>(range.hi));
            eng::log("DataManager: %s holds %g, outside %lld..%lld; read as %g", key.c_str(), value,
                     static_cast<long long>(range.lo), static_cast<long long>(range.hi), kept);
            value = kept;
        }
        return static_cast<float>(value);
    };
    auto readCheckpoints = [&](const StoredKey& row, std::map<int, std::string>& map) {
        map.clear();
        for (int n = kCheckpointStep; n <= kCheckpointLoadLimit; n += kCheckpointStep) {
            const std::string key = indexed(row.name, n);
            std::string text = checkedCheckpoint(key, read(key, row.defaultValue));
            const bool none = text == "0";
            map[n] = std::move(text);
            if (none) break;
        }
    };

    resetGoddessFlg();  // the goddess timer starts again with every load
    std::string badLineUpKey;
    forEachStoredKey(Overloaded{
        [&](const StoredKey& row, const std::string& key, cpp_int& v, int) {
            v = parseBig(key, read(key, row.defaultValue), row.defaultValue);
        },
        [&](const StoredKey& row, const std::string& key, int& v, int index) {
            v = static_cast<int>(readNumber(row, key, index));
        },
        [&](const StoredKey& row, const std::string& key, int64_t& v, int index) {
            v = readNumber(row, key, index);
        },
        [&](const StoredKey& row, const std::string& key, float& v, int index) {
            v = readSeconds(row, key, index);
        },
        [&](const StoredKey& row, const std::string& key, std::string& v, int) {
            v = read(key, row.defaultValue);
            if (badLineUpKey.empty() && !isLineUpName(v)) badLineUpKey = key;
        },
        [&](const StoredKey& row, const std::string&, std::map<int, std::string>& v, int) {
            readCheckpoints(row, v);
        },
    });
    // A line-up holds only the names the game draws; anything else gives a fresh line-up.
    if (!badLineUpKey.empty()) {
        eng::log("DataManager: %s holds no monster image; a new line-up is drawn", badLineUpKey.c_str());
        mobHistory.fill("0");
    }
    // Armour 0 of every companion is always owned: a stored level 0 reads as 1.
    for (int m = 0; m < kMercenaryCount; ++m) {
        int& first = mercenaryArmorLv[m * kArmorPerMercenary];
        if (first == 0) first = 1;
    }
    presentSkillTimes.fill(0.0f);
}

std::vector<keyValue> DataManager::buildSaveBatch() {
    if (!getTutorialEndFlg()) return {};
    const int64_t now = ModelClock::now();
    if (coin2xTime - now > tables::kCoinBoostSeconds) coin2xTime = 0;
    lastSaveTime = now;

    std::vector<keyValue> batch;
    batch.reserve(400);
    auto add = [&batch](std::string key, std::string value) {
        batch.emplace_back(std::move(key), std::move(value));
    };
    // The chains end at the first checkpoint that is missing.
    auto addCheckpoints = [&add](const StoredKey& row, const std::map<int, std::string>& map) {
        for (int n = kCheckpointStep;; n += kCheckpointStep) {
            const auto found = map.find(n);
            const std::string text = found == map.end() ? "0" : found->second;
            add(indexed(row.name, n), text);
            if (text == "0") break;
        }
    };

    forEachStoredKey(Overloaded{
        [&add](const StoredKey&, std::string key, cpp_int& v, int) { add(std::move(key), v.str()); },
        [&add](const StoredKey&, std::string key, int& v, int) { add(std::move(key), std::to_string(v)); },
        [&add](const StoredKey&, std::string key, int64_t& v, int) {
            add(std::move(key), std::to_string(v));
        },
        [&add](const StoredKey&, std::string key, float& v, int) {
            add(std::move(key), std::to_string(wholeSeconds(v)));
        },
        [&add](const StoredKey&, std::string key, std::string& v, int) { add(std::move(key), v); },
        [&addCheckpoints](const StoredKey& row, const std::string&, std::map<int, std::string>& v, int) {
            addCheckpoints(row, v);
        },
    });
    return batch;
}

void DataManager::save() {
    std::vector<keyValue> batch = buildSaveBatch();
    if (!batch.empty()) SaveStore::writeBatch(getDbPath(), batch, SaveStore::nextSequence());
}

void DataManager::saveInBackground() {
    std::vector<keyValue> batch = buildSaveBatch();
    if (!batch.empty())
        SaveStore::writeBatchInBackground(getDbPath(), std::move(batch), SaveStore::nextSequence());
}

void DataManager::waitForBackgroundSaves() {
    SaveStore::waitForBackgroundWrites();
}
