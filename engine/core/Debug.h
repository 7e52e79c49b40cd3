#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The numbers are part of the threaded callback's contract.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The word a log line starts with in the log file: "log", "warning", "error", ...
const char* LogTypeWord(LogType type);

// The debug log. Every message goes to standard error (unless muted), to the log file when one is
// open, and to every threaded handler, on whichever thread logged it. Handlers get a stack trace
// with errors, assertions and exceptions (where they were logged, innermost call first, one frame a
// line); with warnings and plain logs it is empty unless the caller of Write gives one.
class Debug {
 public:
  using ThreadedHandler =
      std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  static void LogException(const std::exception& e);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Handlers may be called on any thread; returns an id for RemoveThreadedHandler.
  static int AddThreadedHandler(ThreadedHandler handler);
  static void RemoveThreadedHandler(int id);

  // Opens (appending) the log file; false and an error on standard error when it cannot be opened.
  // A file already larger than kLogFileBound is first renamed to "<path>.1", replacing the older.
  static bool OpenLogFile(const std::string& path);
  static constexpr std::uintmax_t kLogFileBound = 1u << 20;
  static void CloseLogFile();
  static void SetEchoToStderr(bool echo);
};

}  // namespace engine
