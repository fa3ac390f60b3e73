// Dynamic values: what property lists, story pages and data tables hold.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// One of null, bool, int, double, string, map or vector.
//
// Reads are lenient: resource files are hand-edited, so an int
// stored as "12" must read as 12 and a real as its truncated int. Rules:
//  - null reads as "", 0, false and empty containers (a missing key is harmless);
//  - asInt/asDouble of a string parse its leading number ("12" -> 12, "x" -> 0);
//    doubles convert to int by truncation toward zero, saturating at the int range;
//  - asString of a number gives its shortest decimal text, of a bool "true"/"false";
//  - asBool of a string is true for "true", "yes" or a non-zero number;
//  - a map or vector reads as "" and 0, and the other container kind reads as empty.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Map, Vector };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(double v);
    Value(float v) : Value(static_cast<double>(v)) {}
    Value(const char* v);
    Value(std::string v);
    Value(ValueMap v);
    Value(ValueVector v);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    std::string asString() const;
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    bool asBool() const;
    // A shared empty container when the value holds another type.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;

    // Deep, typed equality (1 and "1" differ).
    bool operator==(const Value& o) const;

private:
    void clear();
    void copyFrom(const Value& o);
    void moveFrom(Value& o) noexcept;

    Type type_ = Type::Null;
    bool b_ = false;
    int i_ = 0;
    double d_ = 0;
    std::string s_;
    // Containers live behind pointers: std::map of an incomplete type is not portable.
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueVector> vec_;
};

}  // namespace eng
