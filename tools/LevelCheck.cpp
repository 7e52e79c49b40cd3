// levelcheck: the bot plays each level headless with fixed seeds and a table shows how it went.
//
//   levelcheck [--levels A-B | --generated A-B] [--seed N] [--seeds K] [--seconds S] [--jobs J]
//              [--human [--reaction MS] [--jitter MS]]
//
// Every run starts its level directly ("Level N", as --scene does) from an empty data folder of
// its own, in a child process of its own, so the runs share nothing and may run side by side.
// --generated plays the courses of stored levels A to B instead (as --level does), from the
// second round on generated, and adds each round's share of won runs.
// The exit status is 0 when every run was won.
//
// With --human the bot plays as a person would (--autoplay-human) and the table sums up each
// level over its seeds: how often it was won, how high the climb went, how many of the coins
// were taken, how long the course and the whole level took, and where the hits came. That table
// is the difficulty curve; its exit status is 0 when every run came to a result. With
// --generated too, it sums up each round of stored levels instead, with its hardest course.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Session.h"
#include "content/world/CourseLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/core/LevelScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
  int firstLevel = 1;
  int lastLevel = TAK::LevelScenes::kCount;
  unsigned seed = 1;
  int seeds = 1;
  double seconds = 400.0;  // of game time a run may take at most
  int jobs = 2;
  int firstStored = -1;  // --generated: stored levels instead of the scenes' own courses
  int lastStored = -1;
  std::optional<app::HumanOptions> human;
};

struct Run {
  int level = 0;   // the scene, "Level <level>"
  int stored = -1;  // the stored level it plays, with --generated
  unsigned seed = 0;
  pid_t child = -1;
  int pipe = -1;
  fs::path data;
  std::optional<app::AutoplayLevel> result;
  int levelCoins = 0;  // in the course
  std::string failure;  // why a run gave no result
};

std::optional<int> Whole(const std::string& s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<Settings> Parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--human") {
      if (!s.human) s.human.emplace();
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    const int v = Whole(value).value_or(-1);
    if (a == "--levels") {
      const size_t dash = value.find('-');
      const int lo = Whole(value.substr(0, dash)).value_or(0);
      const int hi = dash == std::string::npos ? lo : Whole(value.substr(dash + 1)).value_or(0);
      if (lo < 1 || hi > TAK::LevelScenes::kCount || lo > hi) return std::nullopt;
      s.firstLevel = lo;
      s.lastLevel = hi;
    } else if (a == "--generated") {
      const size_t dash = value.find('-');
      const int lo = Whole(value.substr(0, dash)).value_or(-1);
      const int hi = dash == std::string::npos ? lo : Whole(value.substr(dash + 1)).value_or(-1);
      if (lo < 0 || lo > hi || hi > 1000000) return std::nullopt;
      s.firstStored = lo;
      s.lastStored = hi;
    } else if (a == "--seed" && v >= 0) {
      s.seed = static_cast<unsigned>(v);
    } else if (a == "--seeds" && v >= 1) {
      s.seeds = v;
    } else if (a == "--seconds" && v >= 1) {
      s.seconds = v;
    } else if (a == "--jobs" && v >= 1) {
      s.jobs = v;
    } else if ((a == "--reaction" || a == "--jitter") && v >= 0) {
      if (!s.human) s.human.emplace();
      (a == "--reaction" ? s.human->reactionMs : s.human->jitterMs) = v;
    } else {
      return std::nullopt;
    }
  }
  if (s.human && s.human->jitterMs > s.human->reactionMs) return std::nullopt;
  return s;
}

// The child's side: one level until the bot has finished it (or the time is up), reported on
// the pipe as one line of numbers.
[[noreturn]] void Play(const Run& run, const Settings& settings, int out) {
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.human = settings.human;
  options.seed = run.seed;
  options.scene = TAK::LevelScenes::SceneName(run.level);
  if (run.stored >= 0) options.level = run.stored;
  options.dataDir = run.data.string();
  app::Session session;
  std::string line;
  if (auto error = session.Start(options)) {
    line = "error " + *error;
  } else {
    engine::Application::SetUrlOpener([](const std::string& url) { engine::Debug::Log("OpenURL: " + url); });
    engine::Runtime::SetInputSource(session.GameInput());
    const app::Autoplay& bot = *session.Bot();
    while (bot.Levels().empty() && session.Check() == app::Session::Exit::None &&
           engine::Time::UnscaledNow() < settings.seconds) {
      engine::Runtime::Frame(1.0f / 60.0f);
    }
    if (!bot.Levels().empty()) {
      const app::AutoplayLevel& l = bot.Levels().front();
      std::string why;
      const std::optional<content::Course> course = content::LoadCourse(content::CourseFileOfLevel(run.level), why);
      int coins = 0;
      for (const content::CoursePickup& p : course ? course->pickups : std::vector<content::CoursePickup>{}) {
        coins += p.type == Varko::Environment::Pickup::PickupType::Coin ? 1 : 0;
      }
      char text[200];
      std::snprintf(text, sizeof text, "done %d %.2f %d %d %d %d %d %d %.2f %d", l.won ? 1 : 0, l.seconds, l.coins, l.floor,
                    l.floors, l.multiplier, l.hits, l.climbHits, l.finisherSeconds, coins);
      line = text;
    } else if (engine::Runtime::Failure()) {
      line = "error " + *engine::Runtime::Failure();
    } else {
      line = "error unfinished after " + std::to_string(static_cast<int>(settings.seconds)) + " s";
    }
    session.Finish(app::Session::Exit::Time);
  }
  line += "\n";
  [[maybe_unused]] const ssize_t written = write(out, line.data(), line.size());
  _exit(0);
}

void Start(Run& run, const Settings& settings) {
  char folder[] = "/tmp/levelcheck-XXXXXX";
  if (!mkdtemp(folder)) {
    run.failure = "cannot make a data folder";
    return;
  }
  run.data = folder;
  int fds[2];
  if (pipe(fds) != 0) {
    run.failure = "cannot make a pipe";
    return;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The run's log goes to its data folder; the table is what the terminal shows.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    Play(run, settings, fds[1]);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    run.failure = "cannot start a run";
    return;
  }
  run.child = child;
  run.pipe = fds[0];
}

void Finish(Run& run, const Settings& settings) {
  if (run.child < 0) return;
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(run.pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(run.pipe);
  int status = 0;
  waitpid(run.child, &status, 0);
  app::AutoplayLevel l;
  int won = 0;
  if (std::sscanf(text.c_str(), "done %d %f %d %d %d %d %d %d %f %d", &won, &l.seconds, &l.coins, &l.floor, &l.floors,
                  &l.multiplier, &l.hits, &l.climbHits, &l.finisherSeconds, &run.levelCoins) == 10) {
    l.won = won != 0;
    run.result = l;
  } else if (text.rfind("error ", 0) == 0) {
    run.failure = text.substr(6, text.find('\n') - 6);
  } else {
    run.failure = WIFSIGNALED(status) ? "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                                      : "the run ended without a result";
  }
  // A lost or failed run keeps its folder, for its log; of a human's runs, only a failed one.
  if (run.result && (run.result->won || settings.human)) {
    std::error_code ignored;
    fs::remove_all(run.data, ignored);
  } else {
    run.failure += (run.failure.empty() ? "" : "; ") + std::string("log in ") + (run.data / "skyswing.log").string();
  }
}

// A level's runs summed up: the mean of what was measured, over the runs it applies to.
struct Sum {
  double total = 0.0;
  int count = 0;
  void Add(double v) { total += v, ++count; }
  double Mean() const { return count > 0 ? total / count : 0.0; }
};

// The human's curve, a line a level: won runs, how high the climb went on them and its share of
// the building, the coins taken (every run) and their share of the course's, seconds to the
// finisher (runs that got there) and to the result, the climb's share of a won level's time, and
// hits on the course and on the building (every run). True when every run came to a result.
bool Curve(const std::vector<Run>& runs, const Settings& settings) {
  std::printf("human player: reaction %g +- %g ms, %d seeds from %u\n", settings.human->reactionMs,
              settings.human->jitterMs, settings.seeds, settings.seed);
  std::printf("%-5s %6s %14s %14s %10s %9s %7s %10s %11s\n", "level", "won %", "floor (won)", "coins", "s to fin.",
              "s to end", "climb %", "hits crs.", "hits bldg.");
  bool complete = true;
  for (int level = settings.firstLevel; level <= settings.lastLevel; ++level) {
    Sum won, floor, floorShare, coins, coinShare, toFinisher, toEnd, climbShare, courseHits, buildingHits;
    int floors = 0, levelCoins = 0;
    for (const Run& run : runs) {
      if (run.level != level) continue;
      if (!run.result) {
        std::printf("Level %d seed %u failed: %s\n", run.level, run.seed, run.failure.c_str());
        complete = false;
        continue;
      }
      const app::AutoplayLevel& l = *run.result;
      won.Add(l.won ? 100.0 : 0.0);
      floors = l.floors, levelCoins = run.levelCoins;
      coins.Add(l.coins);
      if (run.levelCoins > 0) coinShare.Add(100.0 * l.coins / run.levelCoins);
      if (l.finisherSeconds >= 0.0f) toFinisher.Add(l.finisherSeconds);
      toEnd.Add(l.seconds);
      courseHits.Add(l.hits - l.climbHits);
      buildingHits.Add(l.climbHits);
      if (!l.won) continue;
      floor.Add(l.floor);
      if (l.floors > 0) floorShare.Add(100.0 * l.floor / l.floors);
      if (l.finisherSeconds >= 0.0f && l.seconds > 0.0f) climbShare.Add(100.0 * (l.seconds - l.finisherSeconds) / l.seconds);
    }
    char floorText[32], coinText[32];
    std::snprintf(floorText, sizeof floorText, "%.1f/%d %3.0f%%", floor.Mean(), floors, floorShare.Mean());
    std::snprintf(coinText, sizeof coinText, "%.1f/%d %3.0f%%", coins.Mean(), levelCoins, coinShare.Mean());
    std::printf("%-5d %6.0f %14s %14s %10.1f %9.1f %7.0f %10.2f %11.2f\n", level, won.Mean(), floorText, coinText,
                toFinisher.Mean(), toEnd.Mean(), climbShare.Mean(), courseHits.Mean(), buildingHits.Mean());
  }
  return complete;
}

// The human's curve over generated courses, a line a round of stored levels: its won runs
// pooled, the course it won least often, and on won runs the building's share it climbed; coins
// over every run. True when every run came to a result.
bool GeneratedCurve(const std::vector<Run>& runs, const Settings& settings) {
  std::printf("human player: reaction %g +- %g ms, %d seeds a course from %u\n", settings.human->reactionMs,
              settings.human->jitterMs, settings.seeds, settings.seed);
  std::printf("%-6s %-9s %6s %6s %16s %8s %8s\n", "round", "stored", "runs", "won %", "lowest course", "floor %",
              "coins %");
  bool complete = true;
  for (size_t i = 0; i < runs.size();) {
    const int round = runs[i].stored / TAK::LevelScenes::kCount;
    Sum won, floorShare, coinShare;
    int lo = runs[i].stored, hi = lo, lowest = lo;
    double lowestWon = 101.0;
    while (i < runs.size() && runs[i].stored / TAK::LevelScenes::kCount == round) {
      const int stored = runs[i].stored;
      Sum course;
      for (; i < runs.size() && runs[i].stored == stored; ++i) {
        const Run& run = runs[i];
        if (!run.result) {
          std::printf("stored level %d seed %u failed: %s\n", stored, run.seed, run.failure.c_str());
          complete = false;
          continue;
        }
        const app::AutoplayLevel& l = *run.result;
        course.Add(l.won ? 100.0 : 0.0);
        won.Add(l.won ? 100.0 : 0.0);
        if (run.levelCoins > 0) coinShare.Add(100.0 * l.coins / run.levelCoins);
        if (l.won && l.floors > 0) floorShare.Add(100.0 * l.floor / l.floors);
      }
      if (course.count > 0 && course.Mean() < lowestWon) lowestWon = course.Mean(), lowest = stored;
      hi = stored;
    }
    char lowestText[32];
    std::snprintf(lowestText, sizeof lowestText, "%d: %.0f%%", lowest, lowestWon);
    std::printf("%-6d %4d-%-4d %6d %6.0f %16s %8.0f %8.0f\n", round, lo, hi, won.count, won.Mean(), lowestText,
                floorShare.Mean(), coinShare.Mean());
  }
  return complete;
}

// Won runs per round of stored levels (a round is one pass through the level scenes).
void PrintRounds(const std::vector<Run>& runs) {
  std::printf("%-6s %-9s %6s %5s\n", "round", "stored", "runs", "won");
  for (size_t i = 0; i < runs.size();) {
    const int round = runs[i].stored / TAK::LevelScenes::kCount;
    int count = 0, won = 0, lo = runs[i].stored, hi = lo;
    for (; i < runs.size() && runs[i].stored / TAK::LevelScenes::kCount == round; ++i, ++count) {
      won += runs[i].result && runs[i].result->won;
      hi = runs[i].stored;
    }
    std::printf("%-6d %4d-%-4d %6d %4.0f%%\n", round, lo, hi, count, 100.0 * won / count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Settings> parsed = Parse(argc, argv);
  if (!parsed) {
    std::fputs("Usage: levelcheck [--levels A-B | --generated A-B] [--seed N] [--seeds K] [--seconds S] [--jobs J]\n"
               "                  [--human [--reaction MS] [--jitter MS]]\n",
               stderr);
    return 2;
  }
  const Settings& settings = *parsed;
  std::vector<Run> runs;
  const bool generated = settings.firstStored >= 0;
  const int first = generated ? settings.firstStored : settings.firstLevel;
  const int last = generated ? settings.lastStored : settings.lastLevel;
  for (int n = first; n <= last; ++n) {
    for (int k = 0; k < settings.seeds; ++k) {
      Run run;
      run.level = generated ? TAK::LevelScenes::SceneNumber(n) : n;
      run.stored = generated ? n : -1;
      run.seed = settings.seed + static_cast<unsigned>(k);
      runs.push_back(run);
    }
  }
  // A few at a time, in order.
  for (size_t next = 0, done = 0; done < runs.size();) {
    while (next < runs.size() && next - done < static_cast<size_t>(settings.jobs)) Start(runs[next++], settings);
    Finish(runs[done++], settings);
  }

  if (settings.human && generated) return GeneratedCurve(runs, settings) ? 0 : 1;
  if (settings.human) return Curve(runs, settings) ? 0 : 1;

  std::printf("%-8s %6s %5s  %-5s %8s %6s %7s %5s %5s\n", "level", "stored", "seed", "", "seconds", "coins", "floor",
              "mult", "hits");
  bool allWon = true;
  for (const Run& run : runs) {
    char stored[16] = "-";
    if (run.stored >= 0) std::snprintf(stored, sizeof stored, "%d", run.stored);
    if (!run.result) {
      std::printf("Level %-2d %6s %5u  failed: %s\n", run.level, stored, run.seed, run.failure.c_str());
      allWon = false;
      continue;
    }
    const app::AutoplayLevel& l = *run.result;
    allWon = allWon && l.won;
    char floor[24], multiplier[16];
    std::snprintf(floor, sizeof floor, "%d/%d", l.floor, l.floors);
    std::snprintf(multiplier, sizeof multiplier, "x%d", l.multiplier);
    std::printf("Level %-2d %6s %5u  %-5s %8.1f %6d %7s %5s %5d%s%s\n", run.level, stored, run.seed, l.won ? "won" : "lost",
                l.seconds, l.coins, floor, multiplier, l.hits, l.won ? "" : "  ", l.won ? "" : run.failure.c_str());
  }
  if (generated) PrintRounds(runs);
  std::printf("%s\n", allWon ? "every level won" : "NOT every level won");
  return allWon ? 0 : 1;
}
