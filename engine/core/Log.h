// Plain log lines to stderr and, once a save folder is known, to a log file.
// The terminal gets warnings and errors; info lines too when verbose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  // A broken invariant the program cannot go on from: the line goes to
  // stderr (even when quiet) and the log file, then the process aborts.
  [[noreturn]] static void Fatal(std::string_view line);

  // Opens the log file at `path`; the previous run's becomes <path>.1.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Silences stderr (the file, if open, still gets every line).
  static void SetQuiet(bool quiet);
  // Info lines reach stderr only when verbose; warnings and errors always
  // do (unless quiet). The file, if open, gets every line either way.
  static void SetVerbose(bool verbose);

  // Tests can capture lines to assert what was logged.
  static void StartCapture();
  static std::vector<std::string> StopCapture();
};

// Text from a file, made safe for a log or error line: control bytes (and
// the escape that starts a terminal sequence) are written as \xNN, so a
// file can never send commands to the terminal that shows the line.
std::string EscapedForLog(std::string_view text);

}  // namespace engine
