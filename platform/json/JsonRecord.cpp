#include "platform/json/JsonRecord.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/NumberText.h"

namespace platform {

bool JsonRecord::Parse(std::string_view text, Json& out, std::string* error) {
  out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) {
    if (error) *error = "not JSON text";
    return false;
  }
  return true;
}

std::string JsonRecord::Dump(const Json& value) {
  // Invalid UTF-8 in a string field is replaced rather than thrown: a save must never fail.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonRecord::Json JsonRecord::WriteFloat(float value) {
  // Through its shortest decimal form, so that 0.1f is written as 0.1, not as the double
  // 0.10000000149011612.
  return std::strtod(engine::ShortestText(value).c_str(), nullptr);
}

void JsonRecord::Refuse(const std::string& where, const Json& value) {
  // The text as it stood, cut short: a refused value may be anything up to the whole input.
  std::string text = value.is_null() ? "null" : value.dump();
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  throw Refused("member " + where + " is " + text + ", not a number its field can hold; it keeps its default");
}

void JsonRecord::Warn(std::string_view source, const Warnings& warnings) {
  for (const std::string& w : warnings) engine::Debug::LogWarning(std::string(source) + ": " + w);
}

void JsonRecord::Fail(const std::string& where, const char* expected) {
  throw Mismatch(where.empty() ? std::string("not a JSON object") : "member " + where + " is not " + expected);
}

}  // namespace platform
