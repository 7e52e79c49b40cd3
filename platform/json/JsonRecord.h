#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares the fields of a plain record once, in declaration order, at namespace scope in the
// record's own namespace, right after the record:
//
//   struct PlayerState {
//     int Level = 0;
//     bool TutorialStart = false;
//   };
//   SKYSWING_RECORD(PlayerState, Level, TutorialStart)
//
// The JSON members are named exactly like the fields. Fields may be bool, integers, float,
// double, std::string, std::vector of these, or other records.
#define SKYSWING_RECORD(Type, ...)                                                          \
  [[maybe_unused]] inline constexpr const char* SkyswingRecordName(const Type&) { return #Type; } \
  template <class Visitor>                                                                  \
  [[maybe_unused]] inline void SkyswingVisitRecordFields(Type& record, Visitor&& visit) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYSWING_RECORD_VISIT_FIELD, __VA_ARGS__))     \
  }                                                                                         \
  template <class Visitor>                                                                  \
  [[maybe_unused]] inline void SkyswingVisitRecordFields(const Type& record, Visitor&& visit) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKYSWING_RECORD_VISIT_FIELD, __VA_ARGS__))     \
  }

#define SKYSWING_RECORD_VISIT_FIELD(field) visit(#field, record.field);

namespace platform {

namespace detail {
struct AnyFieldVisitor {
  template <class F>
  void operator()(const char*, F&) const {}
};
}  // namespace detail

// A type declared with SKYSWING_RECORD.
template <class T>
concept JsonRecordType = requires(T& record) { SkyswingVisitRecordFields(record, detail::AnyFieldVisitor{}); };

// Plain records as compact JSON text: one object, members in declaration order, named like the
// fields. Reading matches members by name, keeps the record's defaults for missing members,
// ignores unknown members, and refuses text that is not such a record. A number that its float
// field cannot hold (1e39 in a float is infinite) or a null where a number belongs (what a
// non-finite number is written as) is refused where it is read: that field keeps its default (a
// list holding one keeps its default whole) and a warning naming the record and the member is
// logged.
class JsonRecord {
 public:
  using Json = nlohmann::ordered_json;

  template <JsonRecordType T>
  static std::string ToJson(const T& record) {
    return Dump(ToValue(record));
  }

  // The record, or nothing when the text is not a JSON object whose members fit the record's
  // fields; `error` (when given) then says why. `source` names the record in warnings (a file, a
  // stored key); the record's type name when empty.
  template <JsonRecordType T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr, std::string_view source = {}) {
    Json value;
    if (!Parse(text, value, error)) return std::nullopt;
    return FromValue<T>(value, error, source);
  }

  template <JsonRecordType T>
  static Json ToValue(const T& record) {
    Json object = Json::object();
    SkyswingVisitRecordFields(record, [&object](const char* name, const auto& field) { object[name] = Write(field); });
    return object;
  }

  template <JsonRecordType T>
  static std::optional<T> FromValue(const Json& value, std::string* error = nullptr, std::string_view source = {}) {
    T record{};
    std::vector<std::string> warnings;
    try {
      Read(value, record, {}, warnings);
    } catch (const Mismatch& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
    if (!warnings.empty()) Warn(source.empty() ? std::string_view(SkyswingRecordName(record)) : source, warnings);
    return record;
  }

 private:
  struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // A value refused on its own: its field keeps its default, the rest of the record is read.
  struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  using Warnings = std::vector<std::string>;

  static bool Parse(std::string_view text, Json& out, std::string* error);
  static std::string Dump(const Json& value);
  static Json WriteFloat(float value);
  [[noreturn]] static void Fail(const std::string& where, const char* expected);
  [[noreturn]] static void Refuse(const std::string& where, const Json& value);
  static void Warn(std::string_view source, const Warnings& warnings);

  static Json Write(bool value) { return value; }
  static Json Write(const std::string& value) { return value; }
  static Json Write(float value) { return WriteFloat(value); }
  static Json Write(double value) { return value; }
  template <std::integral I>
  static Json Write(I value) {
    return value;
  }
  template <class E>
  static Json Write(const std::vector<E>& values) {
    Json array = Json::array();
    for (const auto& v : values) array.push_back(Write(v));
    return array;
  }
  template <JsonRecordType R>
  static Json Write(const R& record) {
    return ToValue(record);
  }

  static void Read(const Json& v, bool& out, const std::string& where, Warnings&) {
    if (!v.is_boolean()) Fail(where, "a boolean");
    out = v.get<bool>();
  }
  static void Read(const Json& v, std::string& out, const std::string& where, Warnings&) {
    if (!v.is_string()) Fail(where, "a string");
    out = v.get<std::string>();
  }
  template <std::floating_point F>
  static void Read(const Json& v, F& out, const std::string& where, Warnings&) {
    if (v.is_null()) Refuse(where, v);
    if (!v.is_number()) Fail(where, "a number");
    // Checked as a double first: converting a number the type cannot hold is undefined.
    const double value = v.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<F>::max())) Refuse(where, v);
    out = static_cast<F>(value);
  }
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  static void Read(const Json& v, I& out, const std::string& where, Warnings&) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) Fail(where, "an integer in range");
      out = static_cast<I>(u);
    } else if (v.is_number_integer()) {
      const auto s = v.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<I>) {
        if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<I>::max()) Fail(where, "an integer in range");
      } else {
        if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max()) Fail(where, "an integer in range");
      }
      out = static_cast<I>(s);
    } else {
      Fail(where, "an integer");
    }
  }
  template <class E>
  static void Read(const Json& v, std::vector<E>& out, const std::string& where, Warnings& warnings) {
    if (!v.is_array()) Fail(where, "an array");
    // Built aside: a refused element leaves the whole list as it was.
    std::vector<E> read;
    read.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      E element{};
      Read(v[i], element, where + "[" + std::to_string(i) + "]", warnings);
      read.push_back(std::move(element));
    }
    out = std::move(read);
  }
  template <JsonRecordType R>
  static void Read(const Json& v, R& out, const std::string& where, Warnings& warnings) {
    if (!v.is_object()) Fail(where, "an object");
    SkyswingVisitRecordFields(out, [&v, &where, &warnings](const char* name, auto& field) {
      const auto member = v.find(name);
      if (member == v.end()) return;  // missing: the default stays
      try {
        Read(*member, field, where.empty() ? std::string(name) : where + "." + name, warnings);
      } catch (const Refused& refused) {
        warnings.push_back(refused.what());
      }
    });
  }
};

}  // namespace platform
