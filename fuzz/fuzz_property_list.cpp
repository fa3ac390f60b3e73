// The property-list reader on any bytes: it never crashes, and whatever it accepts the writer
// writes back as a document that reads as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

namespace {

// Deep equality in which a NaN equals a NaN (the writer keeps it as "nan").
bool same(const eng::Value& a, const eng::Value& b) {
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case eng::Value::Type::Double:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case eng::Value::Type::Map: {
            const auto& x = a.asValueMap();
            const auto& y = b.asValueMap();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !same(i->second, j->second)) return false;
            return true;
        }
        case eng::Value::Type::Vector: {
            const auto& x = a.asValueVector();
            const auto& y = b.asValueVector();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!same(x[i], y[i])) return false;
            return true;
        }
        default:
            return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::Value value =
        eng::PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.isNull()) return 0;
    const eng::Value again = eng::PropertyList::parse(eng::PropertyList::toXml(value));
    if (!same(value, again)) __builtin_trap();
    return 0;
}
