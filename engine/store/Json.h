// Just enough JSON for the settings file: parse into a small tree, write
// strings with escapes. Numbers keep their source text so ints stay exact.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool boolean = false;
  std::string text;  // number as written, or decoded string
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in file order
  const JsonValue* Member(std::string_view key) const;
};

// False (with a message naming the offset) when the text is not one JSON value.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error);
std::string JsonQuote(std::string_view s);

}  // namespace engine
