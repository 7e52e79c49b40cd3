/*
 * Turns the command line into an Options record, or into a message about the first thing wrong
 * with it. ParseOptions walks the arguments once; an option that takes values moves the index past
 * them itself, so the loop sees only option names. Rules that join several options are checked
 * after the walk, which leaves the user free to give them in any order. A value given twice keeps
 * the last one, while screenshots add up.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"
#include "game/core/LevelScenes.h"

namespace app {
namespace {

// Both --level and --dump-course are held to this limit, and their messages quote it.
constexpr int kMaxLevel = 1000000;

// Checks only that the number is finite and not negative; the unit is the caller's affair, since
// --reaction and --jitter read their milliseconds through here too.
std::optional<double> ParseSeconds(const std::string& s) {
  const std::optional<double> v = engine::ParseDouble(s);
  if (!v || !std::isfinite(*v) || *v < 0.0) return std::nullopt;
  return v;
}

// The whole text must be used up: "12x" stops at the x, short of the end, and is refused. So are
// an empty text, a number too large for the type, and "-1", because from_chars takes no minus sign
// for an unsigned type.
std::optional<unsigned> ParseSeed(const std::string& s) {
  unsigned v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// A stored level: 0 and up, small enough that the level after it still counts.
std::optional<int> ParseLevel(const std::string& s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Reading into an int does accept a minus sign, so "-3" parses and is turned away only by the
  // range test.
  if (ec != std::errc() || ptr != s.data() + s.size() || v < 0 || v > kMaxLevel) return std::nullopt;
  return v;
}

}  // namespace

// The scene names come from LevelScenes, so the range shown follows kCount. The defaults are typed
// into the text: 150 and 50 must be kept in step with HumanOptions, and the seed 0 with the one
// Session uses.
std::string UsageText() {
  return "Usage: skyswing [options]\n"
         "  --headless             run without a window, frames of exactly 1/60 s\n"
         "  --data-dir DIR         where saves and logs go (default $XDG_DATA_HOME/skyswing)\n"
         "  --resources DIR        settings assets searched here before the built-in ones\n"
         "  --seed N               seed of the random generator (headless, 0 unless given)\n"
         "  --seconds S            stop after S seconds of unscaled time\n"
         "  --input-script FILE    play input from FILE ('<seconds> <action> [args]' a line)\n"
         "  --log-file FILE        log file (default skyswing.log in the data folder)\n"
         "  --report FILE          write a JSON report when the run ends\n"
         "  --audio-out FILE       write the run's sound mix as a WAV file when the run ends\n"
         "  --trace FILE           write one JSON line a frame: time, the climber and the camera\n"
         "                         as drawn, speed, hook, climb and energy\n"
         "  --screenshot S FILE    save a PNG of the window at unscaled second S (window only;\n"
         "                         may be given several times)\n"
         "  --scene NAME           start in the level scene NAME (\"" + TAK::LevelScenes::SceneName(1) + "\" to \"" +
         TAK::LevelScenes::SceneName(TAK::LevelScenes::kCount) + "\")\n"
         "                         with the state components loaded, skipping the boot\n"
         "  --level N              set the saved progress to stored level N (0 is the first)\n"
         "                         before the start\n"
         "  --dump-course N FILE   write the course that stored level N plays to FILE (- for\n"
         "                         standard output) and exit\n"
         "  --autoplay             the bot plays, as a person would, with one finger\n"
         "  --autoplay-human       the bot plays with a person's reactions: every press and\n"
         "                         release late, now and then a hasty shot or a thorny point\n"
         "                         taken for a safe one\n"
         "  --reaction MS          how late, in milliseconds (default 150)\n"
         "  --jitter MS            give or take this much, uniformly (default 50)\n"
         "  --debug-tools          the testers' tools (cheat panel, readouts, log window) on,\n"
         "                         whatever the settings say\n"
         "  --version              print the version and exit\n"
         "  --help                 print this help and exit\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of the result as it stands, with the options read so far still in it, so a
  // caller has to look at `error` before using them.
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current one and moves `i` onto it, so the loop does not read it
    // as an option. It gives nothing at the end of the line or before another "--" option: `--seed
    // --headless` is reported as a missing number. A single dash passes, so "-1" reaches the
    // parser and gets its message.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return std::nullopt;
      (void)what;
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-human") {
      o.autoplay = true;
      // Made only when absent, so that `--reaction 200 --autoplay-human` keeps the 200 instead of
      // going back to the default.
      if (!o.human) o.human.emplace();
    } else if (a == "--reaction" || a == "--jitter") {
      auto v = value("MS");
      auto ms = v ? ParseSeconds(*v) : std::nullopt;
      if (!ms) return fail(a + " needs a number of milliseconds, 0 or more");
      // Either option alone creates the settings, and the other one keeps its default.
      if (!o.human) o.human.emplace();
      (a == "--reaction" ? o.human->reactionMs : o.human->jitterMs) = *ms;
    } else if (a == "--debug-tools") {
      o.debugTools = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir" || a == "--resources" || a == "--input-script" || a == "--log-file" ||
               a == "--report" || a == "--audio-out" || a == "--trace") {
      auto v = value(a.c_str());
      // A path that begins with "--" counts as missing; it can be given as "./--name".
      if (!v || v->empty()) return fail(a + " needs a path");
      if (a == "--data-dir") o.dataDir = v;
      else if (a == "--resources") o.resourcesDir = v;
      else if (a == "--input-script") o.inputScript = v;
      else if (a == "--log-file") o.logFile = v;
      else if (a == "--report") o.reportFile = v;
      else if (a == "--trace") o.traceFile = v;
      else o.audioOut = v;
    } else if (a == "--scene") {
      auto v = value("NAME");
      if (!v || v->empty()) return fail("--scene needs a scene name, such as \"Level 1\"");
      o.scene = v;
    } else if (a == "--seed") {
      auto v = value("N");
      if (!v) return fail("--seed needs a number");
      auto seed = ParseSeed(*v);
      if (!seed) return fail("--seed: '" + *v + "' is not a whole number from 0 to 4294967295");
      o.seed = seed;
    } else if (a == "--seconds") {
      auto v = value("S");
      if (!v) return fail("--seconds needs a number of seconds");
      auto s = ParseSeconds(*v);
      if (!s) return fail("--seconds: '" + *v + "' is not a number of seconds");
      o.seconds = s;
    } else if (a == "--level") {
      auto v = value("N");
      auto level = v ? ParseLevel(*v) : std::nullopt;
      if (!level) return fail("--level needs a stored level, a whole number from 0 to " + std::to_string(kMaxLevel));
      o.level = level;
    } else if (a == "--dump-course") {
      auto v = value("N");
      auto level = v ? ParseLevel(*v) : std::nullopt;
      if (!level) return fail("--dump-course needs a stored level, a whole number from 0 to " + std::to_string(kMaxLevel));
      // The call to value has moved `i` onto the level, so the file is the argument after it. It
      // is taken as it stands, even when it begins with "--".
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--dump-course needs a file after the level (- for standard output)");
      o.dumpCourse = Options::CourseDump{*level, args[++i]};
    } else if (a == "--screenshot") {
      auto at = value("S");
      // The file is asked for only once the second was found, because each call to value uses up
      // an argument.
      auto file = at ? value("FILE") : std::nullopt;
      if (!at || !file) return fail("--screenshot needs a second and a file: --screenshot S FILE");
      if (file->empty()) return fail("--screenshot needs a file name: --screenshot S FILE");
      auto s = ParseSeconds(*at);
      if (!s) return fail("--screenshot: '" + *at + "' is not a number of seconds");
      o.screenshots.push_back({*s, *file});
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // The timing options do not start the bot by themselves, so settings without autoplay are
  // refused. `--autoplay --reaction 200` passes and has the human settings.
  if (o.human && !o.autoplay) return fail("--reaction and --jitter are options of --autoplay-human");
  // A jitter above the reaction could make a delay negative. The defaults count here too:
  // `--autoplay --reaction 30` leaves the jitter at 50 and is refused.
  if (o.human && o.human->jitterMs > o.human->reactionMs) return fail("--jitter cannot be more than --reaction");
  if (o.headless && !o.screenshots.empty()) return fail("--screenshot needs the window; it cannot be used with --headless");
  return result;
}

}  // namespace app
