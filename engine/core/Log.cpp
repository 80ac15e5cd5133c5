/*
 * Sends each line to as many as three places under one mutex: stderr, the open log file and a
 * capture list. Info, Warning and Error go through Write, which picks the places by the flags;
 * Fatal writes for itself and then aborts. All of this state is shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
bool gQuiet = false;
bool gVerbose = false;
bool gCapturing = false;
std::vector<std::string> gCaptured;

void Write(const char* level, std::string_view line, bool info = false) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gQuiet && (gVerbose || !info)) std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
  if (gFile) {
    std::fprintf(gFile, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
    // Flushed line by line, so the file is complete up to a later crash or abort.
    std::fflush(gFile);
  }
  if (gCapturing) gCaptured.emplace_back(std::string(level) + std::string(line));
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line, true); }
void Log::Warning(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }

// Does not call Write while holding gMutex: the mutex is not recursive. The inner block releases
// it before the abort.
void Log::Fatal(std::string_view line) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(line.size()), line.data());
    if (gFile) {
      std::fprintf(gFile, "fatal: %.*s\n", static_cast<int>(line.size()), line.data());
      std::fclose(gFile);
      gFile = nullptr;
    }
  }
  std::abort();
}

void Log::OpenFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile) std::fclose(gFile);
  // Must come before the open, since "w" empties the file. On a first run there is nothing to
  // rename and the failure is ignored.
  std::rename(path.c_str(), (path + ".1").c_str());
  gFile = std::fopen(path.c_str(), "w");
}

void Log::CloseFile() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(gMutex);
  gQuiet = quiet;
}

void Log::SetVerbose(bool verbose) {
  std::lock_guard<std::mutex> lock(gMutex);
  gVerbose = verbose;
}

void Log::StartCapture() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCapturing = true;
  gCaptured.clear();
}

std::vector<std::string> Log::StopCapture() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCapturing = false;
  return std::move(gCaptured);
}

// The backslash is escaped too, so a literal \x1b in the text cannot pass for an escaped byte.
std::string EscapedForLog(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace engine
