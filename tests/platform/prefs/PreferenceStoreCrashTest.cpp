// A child process flushes records in a loop and is killed with SIGKILL at random moments; every
// reopen must find the last whole flush. The child is this test binary itself, started again with
// a filter that runs only the (otherwise disabled) writer loop below.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "support/TempDir.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildDirVariable = "SKYSWING_PREFS_CRASH_DIR";
constexpr int kReportFd = 3;
constexpr int kRecordCount = 12;

// Every record of one flush carries its generation; lengths vary so that pages split and merge.
std::string RecordValue(long generation, int record) {
  const auto length = static_cast<size_t>((generation * 37 + record * 101) % 900);
  return std::to_string(generation) + ":" + std::string(length, static_cast<char>('a' + record));
}

long StoredGeneration(const PreferenceStore& store) {
  return store.HasKey("generation") ? std::stol(store.GetString("generation")) : 0;
}

// The child: reads where the previous child stopped, then flushes generation after generation,
// reporting each flush that returned on the report pipe.
TEST(PreferenceStoreCrashChild, DISABLED_FlushLoop) {
  const char* dir = std::getenv(kChildDirVariable);
  if (!dir) GTEST_SKIP() << "only run as the crash test's child";
  PreferenceStore store(fs::path(dir) / PreferenceStore::kFileName);
  long generation = StoredGeneration(store);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    ++generation;
    store.SetString("generation", std::to_string(generation));
    for (int r = 0; r < kRecordCount; ++r) store.SetString("record" + std::to_string(r), RecordValue(generation, r));
    if (!store.Flush()) _exit(3);
    const std::string line = std::to_string(generation) + "\n";
    if (write(kReportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
  }
  _exit(5);
}

class CrashChild {
 public:
  explicit CrashChild(const fs::path& dir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    readFd_ = fds[0];
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildDirVariable) + "=" + dir.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PreferenceStoreCrashChild.DISABLED_FlushLoop";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) throw std::runtime_error("posix_spawn failed");
  }
  ~CrashChild() {
    if (pid_ > 0) Kill();
    close(readFd_);
  }

  // Reads reports until `until`; false when the pipe closed (the child ended).
  bool ReadUntil(Clock::time_point until) {
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return true;
      pollfd p{readFd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      if (!Consume()) return false;
    }
  }
  void Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (Consume()) {
    }
  }
  long LastReported() const { return lastReported_; }

 private:
  // Takes what the pipe holds now; false at end of file.
  bool Consume() {
    char buffer[512];
    const ssize_t n = read(readFd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        lastReported_ = std::stol(partial_);
        partial_.clear();
      } else {
        partial_ += buffer[i];
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int readFd_ = -1;
  std::string partial_;
  long lastReported_ = 0;
};

TEST(PreferenceStoreCrash, EveryReopenAfterSigkillFindsTheLastWholeFlush) {
  testing_support::TempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> killDelayMs(0, 25);
  long previous = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    long lastReported = 0;
    {
      CrashChild child(dir.Path());
      // Wait for the child's first report, so that it is inside its loop, then a random moment more.
      const auto startDeadline = Clock::now() + std::chrono::seconds(30);
      while (child.LastReported() == 0 && Clock::now() < startDeadline) {
        ASSERT_TRUE(child.ReadUntil(Clock::now() + std::chrono::milliseconds(5))) << "child ended early";
      }
      ASSERT_GT(child.LastReported(), previous) << "child did not report a flush in time";
      ASSERT_TRUE(child.ReadUntil(Clock::now() + std::chrono::milliseconds(killDelayMs(random))));
      child.Kill();
      lastReported = child.LastReported();
    }

    PreferenceStore store(dir / PreferenceStore::kFileName);
    const long stored = StoredGeneration(store);
    // The flush that was committed but not yet reported may be there too; nothing else.
    ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
        << "stored " << stored << ", last reported " << lastReported;
    for (int r = 0; r < kRecordCount; ++r) {
      ASSERT_EQ(store.GetString("record" + std::to_string(r)), RecordValue(stored, r)) << "record " << r;
    }
    previous = stored;
  }
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace platform
