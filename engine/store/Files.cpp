/*
 * Reads and writes whole files through POSIX descriptors, giving the reason for a failure as text
 * in `error`. Transfers count progress in `done`, so a short read or write continues where it
 * stopped and a signal only repeats the call. The atomic writer prepares a temporary file beside
 * the target and swaps it in by rename, while the plain writer truncates the target itself. Two
 * atomic writes of one path would share a temporary name, so they must not overlap.
 */
#include "engine/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

// Zero divides evenly too and reads "0 MiB"; 1048577 reads "1048577 bytes".
std::string SizeText(size_t bytes) {
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

ReadResult ReadFileLimited(const std::string& path, size_t limit, std::string& out, std::string& error) {
  out.clear();
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the type check below then
  // refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved first, since later library calls may change errno before the ENOENT test.
    const int e = errno;
    error = std::strerror(e);
    return e == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return ReadResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return ReadResult::NotAFile;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    error = "larger than " + SizeText(limit);
    ::close(fd);
    return ReadResult::TooLarge;
  }
  // The file may grow while it is read: read at most one byte past the
  // limit, which tells a file that grew too large from one that fits.
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    // Growing before the read matters for an empty file, as a zero-length read returns 0 and looks
    // like the end. With limit 100 and a 10-byte file, the buffer goes from 10 to 101, the next
    // read gives 0 and `done` stays 10.
    if (done == out.size()) {
      if (out.size() > limit) break;
      out.resize(std::min(limit + 1, out.size() + 4096));
    }
    ssize_t n = ::read(fd, &out[done], out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      out.clear();
      return ReadResult::Failed;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  if (done > limit) {
    error = "larger than " + SizeText(limit);
    out.clear();
    return ReadResult::TooLarge;
  }
  return ReadResult::Ok;
}

bool WriteWholeFile(const std::string& path, std::string_view data, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // No progress counts as failure, or the loop could spin forever.
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// "a/b" gives "a", and "/b" gives "/" rather than an empty string.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

void SyncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error, bool stopBeforeRename) {
  const std::string tmp = path + ".tmp";
  // Whatever is at the temporary name (a leftover, or a link someone put
  // there) goes: the new file is always made afresh.
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove " + tmp + ": " + std::strerror(errno);
    return false;
  }
  // O_EXCL makes the open fail if something took the name since the unlink.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "writing " + tmp + " failed: " + (n < 0 ? std::strerror(errno) : "nothing written");
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on
  // incomplete content.
  if (::fsync(fd) != 0) {
    error = "syncing " + tmp + " failed: " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "closing " + tmp + " failed: " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (stopBeforeRename) {
    error = "stopped before the rename";
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // SyncFolder reports nothing, so true means renamed, whether or not the folder sync worked.
  SyncFolder(FolderOf(path));
  return true;
}

}  // namespace engine
