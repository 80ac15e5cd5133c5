#include "engine/platform/web/LazyAssets.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A failed fetch waits this long before the next try: a phone's connection
// often comes back on its own.
constexpr double kRetryUrgent = 2.0;
constexpr double kRetryBackground = 10.0;
// Fetches under way at once in the background: a few, so that many small
// files are not paced by round trips, and the connection is not all theirs.
constexpr int kBackgroundFetches = 3;
}  // namespace

void LazyAssets::Load(const std::string& listText, const std::string& assetRoot) {
  std::istringstream in(listText);
  uint64_t bytes = 0;
  std::string path;
  while (in >> bytes >> path) {
    File f;
    f.bytes = bytes;
    if (::access((assetRoot + "/" + path).c_str(), F_OK) == 0) f.state = State::Present;
    files_[path] = f;
  }
}

template <class F>
void LazyAssets::ForEachUnder(const std::vector<std::string>& prefixes, F&& f) {
  for (const std::string& p : prefixes)
    for (auto it = files_.lower_bound(p); it != files_.end() && it->first.compare(0, p.size(), p) == 0; ++it)
      f(it->first, it->second);
}

void LazyAssets::Start(const std::string& path, File& file) {
  file.state = State::Fetching;
  ++fetching_;
  fetch_(path);
}

bool LazyAssets::Ready(const std::vector<std::string>& prefixes, double now) {
  bool ready = true;
  waitedPresent_ = waitedTotal_ = 0;
  ForEachUnder(prefixes, [&](const std::string& path, File& f) {
    waitedTotal_ += f.bytes;
    if (f.state == State::Present) {
      waitedPresent_ += f.bytes;
      return;
    }
    ready = false;
    f.urgent = true;
    if (f.state == State::Missing && now >= f.retryAt) Start(path, f);
  });
  if (ready) waitFailed_ = false;
  return ready;
}

void LazyAssets::RetryNow() {
  for (auto& [path, f] : files_) f.retryAt = 0;
  waitFailed_ = false;
}

void LazyAssets::Prefetch(const std::vector<std::string>& prefixes) {
  ForEachUnder(prefixes, [this](const std::string& path, File& f) {
    if (f.state != State::Missing || f.queued) return;
    f.queued = true;
    queue_.push_back(path);
  });
}

void LazyAssets::Pump(double now) {
  // What a scene waits for first; the background only when nothing is
  // waited for, so that a slow connection is all the scene's.
  bool waited = false;
  for (auto& [path, f] : files_) {
    if (f.state == State::Present || !f.urgent) continue;
    waited = true;
    if (fetching_ >= kBackgroundFetches) return;
    if (f.state == State::Missing && now >= f.retryAt) Start(path, f);
  }
  if (waited) return;
  for (const std::string& path : queue_) {
    if (fetching_ >= kBackgroundFetches) return;
    File& f = files_[path];
    if (f.state == State::Missing && now >= f.retryAt) Start(path, f);
  }
}

void LazyAssets::Finished(const std::string& path, bool ok, double now) {
  auto it = files_.find(path);
  if (it == files_.end() || it->second.state != State::Fetching) return;
  File& f = it->second;
  --fetching_;
  if (ok) {
    f.state = State::Present;
    f.urgent = false;
    queue_.erase(std::remove(queue_.begin(), queue_.end(), path), queue_.end());
    return;
  }
  f.state = State::Missing;
  if (!f.queued) {
    f.queued = true;
    queue_.push_back(path);
  }
  f.retryAt = now + (f.urgent ? kRetryUrgent : kRetryBackground);
  if (f.urgent) waitFailed_ = true;
  Log::Warning("could not fetch " + path + "; trying again");
}

}  // namespace engine
