/*
 * Keeps typed settings in a sorted map and mirrors them to one JSON file. Construction loads that
 * file, or recovers or sets aside what it finds; after that the getters read only the map. Setters
 * go through one function that marks the store dirty on a real change, and a save writes only a
 * dirty store, at once or when the outermost batch commits. The after-save hook is shared by all
 * stores in the process. Nothing here locks, so threads sharing a store must take turns.
 */
#include "engine/store/Store.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"

namespace engine {
namespace {

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Gives the shortest text that reads back as the same float, with ".0" added when it would look
// like an integer: 5 becomes "5.0", 0.1 stays "0.1".
std::string FloatText(float f) {
  if (!std::isfinite(f)) {
    Log::Warning("settings: a value that is not a finite number is stored as 0");
    f = 0;
  }
  char buf[32];
#ifdef __EMSCRIPTEN__
  // The web build's C++ library has no float to_chars: the shortest %g that reads back the same.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  std::string s(buf);
#else
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  std::string s(buf, res.ptr);
#endif
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string Timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::function<void()>& AfterSaveHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void Store::SetAfterSaveHook(std::function<void()> hook) { AfterSaveHook() = std::move(hook); }
void Store::RunAfterSaveHook() {
  if (AfterSaveHook()) AfterSaveHook()();
}

// The temporary file counts only when the real one is absent. Otherwise it is deleted unread,
// because the real file is the last completed save.
Store::Store(std::string filePath) : path_(std::move(filePath)) {
  std::string error;
  std::string tmp = path_ + ".tmp";
  if (!FileExists(path_) && FileExists(tmp)) {
    // The first save ever was cut off after its temporary file: use it if it
    // is whole, and put it in place at once. Left where it is, the next save
    // would truncate the only copy, and a crash then would lose it.
    if (LoadFile(tmp, error)) {
      if (std::rename(tmp.c_str(), path_.c_str()) == 0) SyncFolder(FolderOf(path_));
      else dirty_ = true;
      Log::Info("settings: recovered " + tmp);
      return;
    }
    values_.clear();
  }
  std::remove(tmp.c_str());  // a leftover from a save that never finished
  if (!FileExists(path_)) return;
  if (LoadFile(path_, error)) return;
  values_.clear();
  // An unreadable or oversized file lands here as well as bad JSON.
  std::string aside = path_ + ".corrupt-" + Timestamp();
  if (std::rename(path_.c_str(), aside.c_str()) == 0)
    Log::Error("settings: " + path_ + " could not be read (" + error + "); kept it as " + aside +
               " and started from defaults");
  else
    Log::Error("settings: " + path_ + " could not be read (" + error + ") nor moved aside; started from defaults");
}

// False means the file as a whole was unusable, and no value has been stored by then. A single bad
// entry is only skipped with a warning.
bool Store::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  if (ReadFileLimited(path, kSaveLimit, text, error) != ReadResult::Ok) return false;
  // A byte-order mark, as some editors put at the start, is no part of the data.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  JsonValue root;
  if (!ParseJson(text, root, error)) return false;
  if (root.type != JsonValue::Type::Object) {
    error = "the top level is not an object";
    return false;
  }
  for (const auto& [key, v] : root.members) {
    const JsonValue* iv = v.Member("int");
    const JsonValue* fv = v.Member("float");
    const JsonValue* sv = v.Member("string");
    Value val;
    // Exactly one member is required: {"int": 3} is taken, while a bare 3 or an object with both
    // "int" and "float" is ignored.
    if (v.type == JsonValue::Type::Object && v.members.size() == 1 && iv &&
        iv->type == JsonValue::Type::Number) {
      long long n = 0;
      auto r = std::from_chars(iv->text.data(), iv->text.data() + iv->text.size(), n);
      // The whole text must be consumed, so "1.5" and "1e3" are refused. 2147483648 fits the long
      // long but fails the range test.
      if (r.ec != std::errc() || r.ptr != iv->text.data() + iv->text.size() || n < INT32_MIN || n > INT32_MAX) {
        Log::Warning("settings: ignored " + EscapedForLog(key) + ": not a 32-bit integer");
        continue;
      }
      val.type = Type::Int;
      val.i = static_cast<int>(n);
    } else if (v.type == JsonValue::Type::Object && v.members.size() == 1 && fv &&
               fv->type == JsonValue::Type::Number) {
      val.type = Type::Float;
      val.f = std::strtof(fv->text.c_str(), nullptr);
    } else if (v.type == JsonValue::Type::Object && v.members.size() == 1 && sv &&
               sv->type == JsonValue::Type::String) {
      if (sv->text.size() > kMaxTextOnLoad) {
        Log::Warning("settings: dropped " + EscapedForLog(key) + ": its text of " + std::to_string(sv->text.size()) +
                     " bytes is longer than " + std::to_string(kMaxTextOnLoad));
        continue;
      }
      val.type = Type::String;
      val.s = sv->text;
    } else {
      Log::Warning("settings: ignored " + EscapedForLog(key) + ": not a typed value");
      continue;
    }
    // Stored directly, not through Put, so loading leaves the store clean. Skipped entries
    // therefore stay in the file until a later change causes a write.
    values_[key] = std::move(val);
  }
  return true;
}

int Store::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::Int ? it->second.i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::Float ? it->second.f : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::String ? it->second.s : std::string(def);
}

// Setting an equal value leaves dirty_ alone, so the next Save can skip the disk. The type is
// compared too: replacing int 1 with float 1 is a change.
void Store::Put(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == v) return;
    it->second = std::move(v);
  } else {
    values_.emplace(std::string(key), std::move(v));
  }
  dirty_ = true;
}

// The unused fields must keep their defaults, because equality compares them all.
void Store::SetInt(std::string_view key, int value) {
  Value v;
  v.type = Type::Int;
  v.i = value;
  Put(key, std::move(v));
}

void Store::SetFloat(std::string_view key, float value) {
  Value v;
  v.type = Type::Float;
  v.f = value;
  Put(key, std::move(v));
}

void Store::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.type = Type::String;
  v.s = std::string(value);
  Put(key, std::move(v));
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Store::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// Map order makes the text depend only on the values, not on the order they were set. An empty
// store gives "{}" and a newline.
std::string Store::ToJson() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, v] : values_) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += JsonQuote(key);
    switch (v.type) {
      case Type::Int: out += ": {\"int\": " + std::to_string(v.i) + "}"; break;
      case Type::Float: out += ": {\"float\": " + FloatText(v.f) + "}"; break;
      case Type::String: out += ": {\"string\": " + JsonQuote(v.s) + "}"; break;
    }
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

void Store::BeginBatch() { ++batchDepth_; }

bool Store::CommitBatch() {
  if (batchDepth_ == 0) return true;
  // An inner commit returns true without writing; only the outermost one reports a write's result.
  if (--batchDepth_ > 0) return true;
  if (!saveAsked_) return true;
  // Cleared before the write, so after a failure the next batch does not write unless a Save is
  // asked for again.
  saveAsked_ = false;
  return WriteNow();
}

bool Store::Save() {
  if (batchDepth_ > 0) {
    saveAsked_ = true;
    return true;
  }
  return WriteNow();
}

bool Store::WriteNow() {
  if (path_.empty() || !dirty_) return true;
  std::string error;
  // The test flag works once, and is used up only when a write is really attempted.
  const bool stop = failBeforeRename_;
  failBeforeRename_ = false;
  if (!WriteFileAtomically(path_, ToJson(), error, stop)) {
    if (!stop) Log::Error("settings: " + error + "; the saved file is unchanged");
    // dirty_ stays set, so a later Save tries again.
    return false;  // with `stop`, as if the process died here
  }
  ++fileWrites_;
  dirty_ = false;
  // Runs after dirty_ is cleared, so a hook that calls Save on this store finds nothing to write
  // instead of recursing.
  if (AfterSaveHook()) AfterSaveHook()();
  return true;
}

}  // namespace engine
