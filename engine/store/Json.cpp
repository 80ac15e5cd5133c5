/*
 * Parses JSON text into a JsonValue tree by recursive descent, and quotes strings for writing. The
 * parsing methods share one cursor, i_, and each leaves it just past what it consumed. On an error
 * they return false at once up the whole chain, so the message set by Fail at the point of failure
 * is the one the caller sees. String undoes the escapes that JsonQuote writes.
 */
#include "engine/store/Json.h"

#include <cstdio>

namespace engine {
namespace {

// Holds a view of the text and a reference to the error string, so both must outlive the parser.
// One object parses one text, since i_ is not rewound.
class Parser {
 public:
  Parser(std::string_view t, std::string& err) : t_(t), err_(err) {}

  bool Document(JsonValue& out) {
    Skip();
    if (!Value(out, 0)) return false;
    Skip();
    if (i_ != t_.size()) return Fail("trailing characters");
    return true;
  }

 private:
  // Returns false so that callers can write return Fail(...). The offset is where the cursor
  // stands, which in String and Hex4 is already one past the offending character.
  bool Fail(const char* what) {
    err_ = std::string(what) + " at offset " + std::to_string(i_);
    return false;
  }
  void Skip() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool Literal(std::string_view word) {
    // substr shortens itself at the end of the text, so a cut-off "tru" is a mismatch and not an
    // overrun.
    if (t_.substr(i_, word.size()) != word) return Fail("unknown literal");
    i_ += word.size();
    return true;
  }
  // Expects whitespace to be skipped already and v to be fresh: the false branch relies on boolean
  // starting as false.
  bool Value(JsonValue& v, int depth) {
    // Bounds the recursion and so the stack. The outermost value has depth 0, so 65 nested arrays
    // pass if the innermost is empty, and a value inside that one fails.
    if (depth > 64) return Fail("nesting too deep");
    if (i_ >= t_.size()) return Fail("unexpected end");
    char c = t_[i_];
    if (c == '{') return Object(v, depth);
    if (c == '[') return Array(v, depth);
    if (c == '"') {
      v.type = JsonValue::Type::String;
      return String(v.text);
    }
    if (c == 't') {
      v.type = JsonValue::Type::Bool;
      v.boolean = true;
      return Literal("true");
    }
    if (c == 'f') {
      v.type = JsonValue::Type::Bool;
      return Literal("false");
    }
    if (c == 'n') {
      v.type = JsonValue::Type::Null;
      return Literal("null");
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
    return Fail("unexpected character");
  }
  bool Number(JsonValue& v) {
    size_t start = i_;
    if (t_[i_] == '-') ++i_;
    // Reports whether it moved past at least one digit, which is what rejects "-", "1." and "2e".
    auto digits = [&] {
      size_t s = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ > s;
    };
    if (!digits()) return Fail("bad number");
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      if (!digits()) return Fail("bad number");
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digits()) return Fail("bad number");
    }
    v.type = JsonValue::Type::Number;
    // The number is only checked here, not converted; the reader of the tree picks the type and
    // range.
    v.text = std::string(t_.substr(start, i_ - start));
    return true;
  }
  // Splits the code point into six-bit groups behind a length-marking first byte. 0x20AC takes the
  // three-byte branch and gives E2 82 AC.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool Hex4(unsigned& cp) {
    // Checked up front so that the four reads below stay inside the text.
    if (i_ + 4 > t_.size()) return Fail("bad escape");
    cp = 0;
    for (int k = 0; k < 4; ++k) {
      char h = t_[i_++];
      cp <<= 4;
      if (h >= '0' && h <= '9') cp |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') cp |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') cp |= static_cast<unsigned>(h - 'A' + 10);
      else return Fail("bad escape");
    }
    return true;
  }
  // Called with the cursor on the opening quote, for values and member names alike.
  bool String(std::string& out) {
    ++i_;  // opening quote
    out.clear();
    while (true) {
      if (i_ >= t_.size()) return Fail("unterminated string");
      char c = t_[i_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
      // rejected as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return Fail("bad escape");
      char e = t_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          // Characters above 0xFFFF come as two escapes, each carrying ten bits. D83D and DE00
          // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF && t_.substr(i_, 2) == "\\u") {
            i_ += 2;
            unsigned lo = 0;
            if (!Hex4(lo)) return false;
            if (lo >= 0xDC00 && lo <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            else return Fail("bad surrogate pair");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail("bad escape");
      }
    }
  }
  bool Array(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Array;
    ++i_;
    Skip();
    if (i_ < t_.size() && t_[i_] == ']') {
      ++i_;
      return true;
    }
    while (true) {
      // The element is added first and parsed in place, which avoids copying subtrees. Nested
      // calls grow only the element's own lists, so the reference stays valid.
      v.items.emplace_back();
      Skip();
      if (!Value(v.items.back(), depth + 1)) return false;
      Skip();
      if (i_ >= t_.size()) return Fail("unexpected end");
      // A value must follow the comma, so "[1,]" fails in Value with "unexpected character".
      if (t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (t_[i_] == ']') {
        ++i_;
        return true;
      }
      return Fail("expected , or ]");
    }
  }
  bool Object(JsonValue& v, int depth) {
    v.type = JsonValue::Type::Object;
    ++i_;
    Skip();
    if (i_ < t_.size() && t_[i_] == '}') {
      ++i_;
      return true;
    }
    while (true) {
      Skip();
      if (i_ >= t_.size() || t_[i_] != '"') return Fail("expected a member name");
      std::string key;
      if (!String(key)) return false;
      Skip();
      if (i_ >= t_.size() || t_[i_] != ':') return Fail("expected :");
      ++i_;
      Skip();
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // Repeated names are all kept, in order; Member returns the first of them.
      v.members.emplace_back(std::move(key), std::move(member));
      Skip();
      if (i_ >= t_.size()) return Fail("unexpected end");
      if (t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (t_[i_] == '}') {
        ++i_;
        return true;
      }
      return Fail("expected , or }");
    }
  }

  std::string_view t_;
  std::string& err_;
  size_t i_ = 0;
};

}  // namespace

// Gives null for a missing key and for values that are not objects, whose members list is empty.
// The pointer is into this tree and lasts only while members is unchanged.
const JsonValue* JsonValue::Member(std::string_view key) const {
  for (const auto& m : members)
    if (m.first == key) return &m.second;
  return nullptr;
}

bool ParseJson(std::string_view text, JsonValue& out, std::string& error) {
  // Clears what a reused out held before. After a failure it may contain a partly built tree, so
  // check the result first.
  out = JsonValue{};
  return Parser(text, error).Document(out);
}

// Escapes the quote, the backslash and control characters; other bytes, UTF-8 included, pass
// through unchanged.
std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
