/*
 * Implements a tagged value: type_ says which member holds the data. Copies are deep; moves take
 * the contents and leave the source null. Both assignments build a temporary first, then clear
 * this value and take the temporary over. The readers switch on the tag and convert, falling back
 * to zero or an empty result for kinds that do not fit.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {
namespace {

const ValueMap emptyMap;
const ValueVector emptyVector;

// Casting a double outside the int range is undefined behaviour, so NaN and the limits are handled
// before the cast: 3e9 gives 2147483647, -2.7 gives -2.
int doubleToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Leading number of a text, after optional spaces; 0 when there is none.
double parseLeadingNumber(const std::string& s) {
    const char* p = s.c_str();
    char* end = nullptr;
    double d = std::strtod(p, &end);
    // strtod leaves end at p when it finds no number; trailing text is ignored, so "12px" gives
    // 12.
    return end == p ? 0.0 : d;
}

std::string doubleToString(double d) {
    char buf[32];
    // to_chars writes no terminating NUL, so the string is built up to r.ptr; the shortest form of
    // a double needs at most 24 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace

Value::Value(bool v) : type_(Type::Bool), b_(v) {}
Value::Value(int v) : type_(Type::Int), i_(v) {}
Value::Value(double v) : type_(Type::Double), d_(v) {}
// A null pointer becomes an empty string, not a null value. Without this overload a string literal
// would convert to bool.
Value::Value(const char* v) : type_(Type::String), s_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueVector v) : type_(Type::Vector), vec_(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(const Value& o) {
    copyFrom(o);
}
Value::Value(Value&& o) noexcept {
    moveFrom(o);
}
Value::~Value() = default;

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        Value copy(o);  // o may live inside this value's own containers
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        Value taken(std::move(o));
        clear();
        moveFrom(taken);
    }
    return *this;
}

void Value::clear() {
    type_ = Type::Null;
    b_ = false;
    i_ = 0;
    d_ = 0;
    s_.clear();
    map_.reset();
    vec_.reset();
}

void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = o.s_;
    // A pointer that is empty in o is not reset here, so this must run on a fresh value, as in the
    // copy constructor.
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
    if (o.vec_) vec_ = std::make_unique<ValueVector>(*o.vec_);
}

void Value::moveFrom(Value& o) noexcept {
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = std::move(o.s_);
    map_ = std::move(o.map_);
    vec_ = std::move(o.vec_);
    // Tag and scalars were only copied; without this o would still claim a container it no longer
    // has.
    o.clear();
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? "true" : "false";
        case Type::Int:
            return std::to_string(i_);
        case Type::Double:
            return doubleToString(d_);
        case Type::String:
            return s_;
        default:
            return {};
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Int:
            return i_;
        case Type::Double:
            return doubleToInt(d_);
        case Type::String:
            return doubleToInt(parseLeadingNumber(s_));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1.0 : 0.0;
        case Type::Int:
            return i_;
        case Type::Double:
            return d_;
        case Type::String:
            return parseLeadingNumber(s_);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Int:
            return i_ != 0;
        case Type::Double:
            return d_ != 0.0;
        case Type::String:
            return s_ == "true" || s_ == "yes" || parseLeadingNumber(s_) != 0.0;
        default:
            return false;
    }
}

const ValueMap& Value::asValueMap() const {
    // Type::Map implies that map_ is set, since construction, copy and move keep tag and pointer
    // together. The reference into *map_ ends when this value is reassigned or destroyed.
    return type_ == Type::Map ? *map_ : emptyMap;
}

const ValueVector& Value::asValueVector() const {
    return type_ == Type::Vector ? *vec_ : emptyVector;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return b_ == o.b_;
        case Type::Int:
            return i_ == o.i_;
        case Type::Double:
            return d_ == o.d_;
        case Type::String:
            return s_ == o.s_;
        case Type::Map:
            return *map_ == *o.map_;
        case Type::Vector:
            return *vec_ == *o.vec_;
    }
    return false;
}

}  // namespace eng
