// The save folder a run uses: where it is, that it is a usable folder, and
// that only one run at a time writes to it.
#pragma once

#include <string>

namespace engine {

// The lock file inside a save folder; whoever holds an advisory lock on it
// owns the folder.
inline constexpr const char* kSaveFolderLockFile = "instance.lock";

// The folder under the user's data folder: $XDG_DATA_HOME/<name>/, else
// $HOME/.local/share/<name>/. A relative or empty XDG_DATA_HOME is ignored
// as the XDG rules say; with no usable HOME either, the folder is made
// under the system's temporary folder. `warning` says so when the choice
// was not the usual one (empty otherwise). Ends with '/'.
std::string ChooseSaveFolder(const std::string& folderName, std::string& warning);

// Owns a save folder for as long as it lives.
class SaveFolderLock {
 public:
  enum class Result { Owned, HeldByAnother, Failed };
  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // Creates `folder` if needed, checks that it is a folder one can write in,
  // and takes its lock without waiting. Failed comes with the reason in
  // `error`; HeldByAnother means another run owns the folder.
  Result Acquire(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace engine
