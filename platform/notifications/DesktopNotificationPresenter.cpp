/*
 * Turns a reminder into a call on the desktop's notification service by running a command-line
 * program and reading what it prints. Show and Close both start from the arguments of CallArgs,
 * append their own as GVariant text and hand the list to Run, which blocks until the program ends.
 * Show picks the notification id out of the captured output, and that id is what Close takes
 * later. A failed run ends as an empty result and nothing is logged.
 */
#include "platform/notifications/DesktopNotificationPresenter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// A bus that exists but whose service hangs must not keep the worker for long.
constexpr const char* kCallTimeoutSeconds = "5";

// Runs the program with the arguments; its standard output when it exits with status 0.
std::optional<std::string> Run(const std::string& program, std::vector<std::string> args) {
  int fds[2];
  // O_CLOEXEC keeps the pipe's own descriptors out of the child; the dup2 action below gives it a
  // copy on standard output without that flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<char*> argv;
  std::string name = program;
  // argv points into `name` and `args`, so neither may change before the spawn.
  argv.push_back(name.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // The error comes back as the return value, not in errno. A program that cannot be executed may
  // also show up only as a child exiting with 127, which the status check below catches.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Must be closed before the read loop: while the parent holds a write end itself, read never
  // reports the end of the output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[256];
  // Drained before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::vector<std::string> CallArgs(const char* method) {
  return {"call", "--session", "--timeout", kCallTimeoutSeconds, "--dest", "org.freedesktop.Notifications",
          "--object-path", "/org/freedesktop/Notifications", "--method", std::string("org.freedesktop.Notifications.") + method,
          // Arguments after "--" are never read as options (an expiry of -1 would be).
          "--"};
}

}  // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string program) : program_(std::move(program)) {}

// Example: say "hi" becomes "say \"hi\"", outer quotes included. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays as it is.
std::string DesktopNotificationPresenter::GVariantString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          quoted += escaped;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

std::optional<std::uint32_t> DesktopNotificationPresenter::Show(const LocalNotification& notification,
                                                                const NotificationChannel& channel) {
  std::vector<std::string> args = CallArgs("Notify");
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  const std::string app = channel.name.empty() ? notification.title : channel.name;
  // The order must match the signature above. A replaces_id of 0 asks for a new notification, and
  // an expiry of -1 leaves the duration to the service.
  args.insert(args.end(), {GVariantString(app), "uint32 0", GVariantString(notification.smallIcon),
                           GVariantString(notification.title), GVariantString(notification.body), "@as []",
                           "@a{sv} {}", "int32 -1"});
  const auto output = Run(program_, std::move(args));
  if (!output) return std::nullopt;
  // For the output "(uint32 42,)" the first group is 42; the type prefix may be absent.
  static const std::regex answer(R"(\(\s*(?:uint32\s+)?(\d{1,10})\s*,\s*\))");
  std::smatch match;
  if (!std::regex_search(*output, match, answer)) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(match[1].str()));
}

void DesktopNotificationPresenter::Close(std::uint32_t id) {
  std::vector<std::string> args = CallArgs("CloseNotification");
  args.push_back("uint32 " + std::to_string(id));
  // The result is dropped, so the caller cannot tell a failed close from a successful one.
  Run(program_, std::move(args));
}

}  // namespace platform
