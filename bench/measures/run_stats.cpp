// Runs a command and prints its wall time and peak resident memory, the way scripts/bench
// compares a game run with a floor program: `run_stats CMD ARGS...` prints `wall_ms`, `peak_kb`
// and `cpu_ms` (user and system time of all its threads, which a loaded machine disturbs less
// than the wall time), and exits with the command's status.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_stats CMD [ARGS...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("run_stats: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
    std::perror("run_stats");
    return 1;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const auto millis = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  std::printf("wall_ms %.3f\npeak_kb %ld\ncpu_ms %.3f\n", ms, usage.ru_maxrss, millis(usage.ru_utime) + millis(usage.ru_stime));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
