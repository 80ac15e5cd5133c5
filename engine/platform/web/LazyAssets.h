// Asset files that the page's first download leaves out, fetched while the
// game runs: those a scene needs before it may be built (the loop holds the
// scene change until they are in place), and those worth having soon,
// fetched a few at a time in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class LazyAssets {
 public:
  // Starts a fetch of one file; the page answers with Finished.
  using FetchFn = std::function<void(const std::string& path)>;
  explicit LazyAssets(FetchFn fetch) : fetch_(std::move(fetch)) {}

  // The list the build wrote, one "<bytes> <path>" a line, paths relative to
  // the asset folder. A listed file already under assetRoot counts as there.
  void Load(const std::string& listText, const std::string& assetRoot);
  bool empty() const { return files_.empty(); }

  // True when every listed file under one of the prefixes ("SkaterFrames/",
  // or a whole path) is in place; those that are not are fetched at once.
  bool Ready(const std::vector<std::string>& prefixes, double now);
  // The listed files under the prefixes, fetched in the background in this
  // order, after any asked for before.
  void Prefetch(const std::vector<std::string>& prefixes);
  // Starts background fetches while few are under way, and retries failed
  // fetches once their pause is over. While a scene waits, only its files
  // are fetched: the background waits for the connection to be free.
  void Pump(double now);
  void Finished(const std::string& path, bool ok, double now);

  // Of the files the last Ready call waited for: bytes in place, bytes in all.
  uint64_t waitedBytesPresent() const { return waitedPresent_; }
  uint64_t waitedBytesTotal() const { return waitedTotal_; }
  // A file a scene waits for failed since the wait began (a connection that
  // is down or stalled); cleared when a Ready call finds everything in place.
  bool waitFailed() const { return waitFailed_; }
  // The player asked to try again: every failed file is fetched at once.
  void RetryNow();

 private:
  enum class State { Missing, Fetching, Present };
  struct File {
    uint64_t bytes = 0;
    State state = State::Missing;
    bool urgent = false;
    bool queued = false;
    double retryAt = 0;
  };
  template <class F>
  void ForEachUnder(const std::vector<std::string>& prefixes, F&& f);
  void Start(const std::string& path, File& file);

  FetchFn fetch_;
  std::map<std::string, File> files_;
  std::vector<std::string> queue_;  // background fetches, in the order asked for
  int fetching_ = 0;
  uint64_t waitedPresent_ = 0, waitedTotal_ = 0;
  bool waitFailed_ = false;
};

}  // namespace engine
