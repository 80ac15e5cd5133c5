// Whole-file reads with a size limit and whole-file writes that a crash
// cannot tear. Everything the game reads from or writes to a file it names
// goes through these two, so no input can make it eat memory and no kill
// can leave half a file behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Size limits of the files the game reads.
inline constexpr size_t kMiB = size_t{1} << 20;
inline constexpr size_t kLevelTextLimit = 1 * kMiB;
inline constexpr size_t kScriptLimit = 16 * kMiB;
inline constexpr size_t kSaveLimit = 16 * kMiB;
inline constexpr size_t kPictureFileLimit = 64 * kMiB;

// "1 MiB", "16 MiB", or a byte count when it is not a whole number of MiB.
std::string SizeText(size_t bytes);

enum class ReadResult { Ok, Missing, NotAFile, TooLarge, Failed };

// Reads the whole regular file at `path` into `out`, but never more than
// `limit` bytes: a larger file (or a device such as /dev/zero) is refused
// with TooLarge or NotAFile before its content is held. `error` says why in
// words meant for a log line ("larger than 1 MiB", "a folder", ...).
ReadResult ReadFileLimited(const std::string& path, size_t limit, std::string& out, std::string& error);

// Writes `text` as the whole new content of `path`: into `path`.tmp (never
// following a link there), synced, renamed over `path` and the folder
// synced, so a crash leaves the old content or the new one. A link at
// `path` is replaced by the file, never written through. False with the
// reason in `error` when it could not; the old content is then untouched.
// `stopBeforeRename` leaves the synced temporary file and stops, as a crash
// before the rename would (tests only).
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error,
                         bool stopBeforeRename = false);

// Writes `data` to `path` in place (an output the user named, which may be a
// device or a pipe), checking every write and the close, so a full disk is
// an error and never an empty file reported as written.
bool WriteWholeFile(const std::string& path, std::string_view data, std::string& error);

// Syncs a folder so a rename in it reaches the disk.
void SyncFolder(const std::string& folder);
// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace engine
