#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// How the bot plays as a person would: each press and release this many milliseconds late,
// give or take the jitter, and now and then in haste or misreading a thorny point.
struct HumanOptions {
  double reactionMs = 150.0;
  double jitterMs = 50.0;
};

// The command line of skyswing.
struct Options {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> resourcesDir;
  std::optional<unsigned> seed;
  std::optional<double> seconds;
  std::optional<std::string> inputScript;
  std::optional<std::string> logFile;
  std::optional<std::string> reportFile;
  std::optional<std::string> audioOut;  // the run's mix as a WAV file
  std::optional<std::string> traceFile;  // one JSON line a frame
  std::optional<std::string> scene;  // a level scene to start in, instead of the boot scene
  std::optional<int> level;          // the saved progress's level is set to this before the start
  struct CourseDump {
    int level = 0;     // stored level whose course is written
    std::string file;  // "-" for standard output
  };
  std::optional<CourseDump> dumpCourse;  // write that course and exit
  bool autoplay = false;             // the bot plays
  std::optional<HumanOptions> human;  // ... as a person would
  bool debugTools = false;           // the testers' tools, whatever the settings say
  struct Screenshot {
    double at = 0.0;  // unscaled second
    std::string file;
  };
  std::vector<Screenshot> screenshots;  // in the order given
  bool version = false;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::optional<std::string> error;  // what is wrong, for the user
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
