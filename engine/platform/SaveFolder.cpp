/*
 * Picks the folder a run saves in and holds it against other runs. ChooseSaveFolder only builds a
 * path from the environment; SaveFolderLock::Acquire then creates the folder, checks it and locks
 * a file inside it. The lock lasts as long as the open descriptor, so the object must live as long
 * as the run writes there.
 */
#include "engine/platform/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

bool MakeDirs(const std::string& path, std::string& error) {
  std::string cur;
  for (size_t i = 0; i < path.size(); ++i) {
    cur += path[i];
    // EEXIST also covers a plain file of that name, so Acquire checks afterwards that it has a
    // folder.
    if ((path[i] == '/' || i + 1 == path.size()) && cur != "/") {
      if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
        error = std::strerror(errno);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string ChooseSaveFolder(const std::string& folderName, std::string& warning) {
  warning.clear();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string why;
  if (xdg && *xdg) {
    if (xdg[0] == '/') return WithSlash(xdg) + folderName + "/";
    why = "XDG_DATA_HOME is not an absolute path (\"" + std::string(xdg) + "\"), so it is ignored";
  }
  if (home && home[0] == '/') {
    if (!why.empty()) warning = why + "; saving in " + WithSlash(home) + ".local/share/" + folderName + "/";
    return WithSlash(home) + ".local/share/" + folderName + "/";
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && tmp[0] == '/' ? WithSlash(tmp) : std::string("/tmp/");
  // The user id keeps users apart in the shared temporary folder.
  const std::string folder = base + folderName + "-" + std::to_string(static_cast<long long>(::getuid())) + "/";
  warning = (why.empty() ? std::string("neither XDG_DATA_HOME nor HOME is set") : why + ", and HOME is not set") +
            "; saving in " + folder + " (use --save-dir to choose)";
  return folder;
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

SaveFolderLock::Result SaveFolderLock::Acquire(const std::string& folder, std::string& error) {
  // With a trailing slash, lstat would follow a link instead of reporting it.
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  struct stat st {};
  struct stat link {};
  if (::lstat(bare.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(bare.c_str(), &st) != 0) {
    error = "a link to nothing";
    return Result::Failed;
  }
  if (::stat(bare.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return Result::Failed;
  }
  if (!MakeDirs(folder, error)) return Result::Failed;
  if (::stat(folder.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return Result::Failed;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return Result::Failed;
  }
  const std::string path = WithSlash(folder) + kSaveFolderLockFile;
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor, and with it the
  // lock.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may change errno.
    const int e = errno;
    ::close(fd_);
    fd_ = -1;
    if (e == EWOULDBLOCK) return Result::HeldByAnother;
    error = std::strerror(e);
    return Result::Failed;
  }
  return Result::Owned;
}

}  // namespace engine
