#include "engine/core/Debug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/core/StackTrace.h"

namespace engine {
namespace {

struct LogState {
  std::recursive_mutex mutex;  // recursive: a handler may log
  std::vector<std::pair<int, Debug::ThreadedHandler>> handlers;
  int nextId = 1;
  std::ofstream file;
  bool echo = true;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may happen during exit
  return *state;
}

}  // namespace

const char* LogTypeWord(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "log";
}

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::string text(message);
  // One message is one line in the log file.
  std::string line = text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (s.echo) std::cerr << '[' << LogTypeWord(type) << "] " << line << '\n';
  if (s.file.is_open()) {
    s.file << '[' << LogTypeWord(type) << "] " << line << '\n';
    s.file.flush();
  }
  if (s.handlers.empty()) return;
  // Errors, assertions and exceptions carry the stack they were logged from (the console shows it);
  // plain logs and warnings are too frequent to pay for one.
  const bool wantsTrace = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
  const std::string trace = stackTrace.empty() && wantsTrace ? CaptureStackTrace() : std::string(stackTrace);
  // Copy: a handler may remove itself while being called.
  const auto handlers = s.handlers;
  for (const auto& [id, handler] : handlers) handler(text, trace, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

int Debug::AddThreadedHandler(ThreadedHandler handler) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}

void Debug::RemoveThreadedHandler(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.handlers, [id](const auto& h) { return h.first == id; });
}

bool Debug::OpenLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  // Appended to at every start, so a file grown past its bound is set aside (one older file is
  // kept) and a new one begun.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kLogFileBound) std::filesystem::rename(path, path + ".1", ec);
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    std::cerr << "[error] cannot open log file " << path << '\n';
    return false;
  }
  return true;
}

void Debug::CloseLogFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
}

void Debug::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace engine
