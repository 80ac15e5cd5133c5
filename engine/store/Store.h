// The key-value settings store. Values are typed (int, float, text); a read
// of a missing key, or of a key stored with another type, gives the default.
// With a file, Save() writes all values atomically: a temporary file is
// written and synced, then renamed over the old one, so a crash or power
// cut leaves either the old file or the new one, never half of either.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Store {
 public:
  enum class Type { Int, Float, String };

  Store() = default;  // memory only
  // Loads the file if it exists. A file that does not parse is renamed aside
  // (with a timestamp), logged, and the store starts empty.
  explicit Store(std::string filePath);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file when anything changed since the last write. False (and a
  // log line) when the file could not be written; the values stay in memory.
  // Inside a batch it only notes that a save was asked for.
  bool Save();

  // One game event, one write: between BeginBatch and the matching
  // CommitBatch a Save() writes nothing, and the outermost CommitBatch
  // writes once if any Save() was asked for inside. Batches nest. So an
  // event made of several saves reaches the disk whole or not at all.
  void BeginBatch();
  bool CommitBatch();
  bool inBatch() const { return batchDepth_ > 0; }
  // A batch for a scope: begun here, committed when the scope ends.
  class Batch {
   public:
    explicit Batch(Store& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.CommitBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };
  // Files written since the store was made (tests count the writes of an event).
  int fileWrites() const { return fileWrites_; }

  // Texts longer than this are dropped on load with a log line: no value the
  // game stores comes near it, and one huge value would slow every save.
  static constexpr size_t kMaxTextOnLoad = 64 * 1024;
  // Runs after every Save that wrote the file. The web build copies its save
  // folder to the browser's lasting storage here.
  static void SetAfterSaveHook(std::function<void()> hook);
  // Runs that hook for a file written beside the store (a ghost file).
  static void RunAfterSaveHook();

  const std::string& filePath() const { return path_; }
  size_t size() const { return values_.size(); }
  // The whole store as the file holds it.
  std::string ToJson() const;

  // Tests: make the next Save stop after the temporary file is written, as a
  // crash before the rename would.
  void FailNextSaveBeforeRenameForTest() { failBeforeRename_ = true; }

 private:
  struct Value {
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;
    bool operator==(const Value& o) const { return type == o.type && i == o.i && f == o.f && s == o.s; }
  };
  bool LoadFile(const std::string& path, std::string& error);
  void Put(std::string_view key, Value v);

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool WriteNow();

  bool dirty_ = false;
  bool failBeforeRename_ = false;
  int batchDepth_ = 0;
  bool saveAsked_ = false;  // a Save() inside the open batch
  int fileWrites_ = 0;
};

}  // namespace engine
