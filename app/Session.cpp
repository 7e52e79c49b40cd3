/*
 * Sets a run up, tells the frame loop when to stop, and turns the ending into files and an exit
 * status. Start goes from the ground up: data folder, log, resources, output files, random seed,
 * input, saved level, content and last the first scene, and it returns at the first failure. A
 * runner then calls Check before each frame and TraceFrame after it, and hands the reason for the
 * end to Finish. Finish reads the engine's clock, scene and failure for the report before it
 * resets the runtime.
 */
#include "app/Session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/MergedInput.h"
#include "app/ScriptFile.h"
#include "content/ContentRegistry.h"
#include "content/scenes/LevelScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameCore.h"
#include "game/core/SaveDB.h"
#include "game/player/MPlayer.h"
#include "game/core/StaticVariables.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The seed of a run given none: the bot's always, and the global generator's in a headless run,
// which must repeat exactly (the finisher's dangerous floors and the reward coins are drawn from
// it). Play in the window draws a fresh one each time.
constexpr unsigned kUnseeded = 0;

// The levels the bot has finished and the hash of its climber's path.
nlohmann::ordered_json AutoplayReport(const Autoplay& bot) {
  nlohmann::ordered_json out;
  out["levels"] = nlohmann::ordered_json::array();
  for (const AutoplayLevel& level : bot.Levels()) {
    out["levels"].push_back({{"scene", level.scene},
                             {"won", level.won},
                             {"seconds", level.seconds},
                             {"coins", level.coins},
                             {"floor", level.floor},
                             {"floors", level.floors},
                             {"multiplier", level.multiplier},
                             {"hits", level.hits},
                             {"climbHits", level.climbHits},
                             {"finisherSeconds", level.finisherSeconds}});
  }
  // Sixteen hex digits and the closing null. The hash goes out as text because many JSON readers
  // hold numbers as doubles, which are exact only up to 2^53.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(bot.TrajectoryHash()));
  out["trajectoryHash"] = hash;
  out["trapsInMind"] = bot.TrapsInMind();
  return out;
}

}  // namespace

// A tester's start at a given level: the stored progress record says so before anything reads it.
void SetStoredLevel(int level) {
  using TAK::Main::Save::SaveDB;
  // Starts from the saved record where there is one, so the rest of the player's progress survives
  // and only the level changes.
  Player::PlayerState state =
      SaveDB::Load<Player::PlayerState>(Player::MPlayer::kComponentName).value_or(Player::PlayerState::Default());
  state.Level = level;
  SaveDB::Save(Player::MPlayer::kComponentName, state);
  SaveDB::WriteToDB();
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  // The copy lies beside its target, so the rename stays within one folder and replaces an older
  // file in one step.
  const std::string tmp = path + ".tmp";
  bool written = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;  // nothing was made
    out << text;
    // Flushed and checked here, since a full disk may show only when the buffer is written out.
    // The block then closes the stream before the file is renamed.
    written = static_cast<bool>(out.flush());
  }
  std::error_code renamed;
  if (written) fs::rename(tmp, path, renamed);
  const bool placed = written && !renamed;
  // A half-written or unplaceable copy is no use to anyone.
  std::error_code ignored;
  if (!placed) fs::remove(tmp, ignored);
  return placed;
}

std::optional<std::string> Session::Start(const Options& options) {
  options_ = options;
  engine::MainThread::BindToCurrentThread();
  // Comes before the log and the saved level, which both depend on this folder. It is made
  // absolute so that a later change of working directory cannot move it.
  if (options.dataDir) engine::Application::SetPersistentDataPath(fs::absolute(*options.dataDir).string());
  // Saves, events and reminders all live there: without it a run would keep nothing.
  const std::string data = engine::Application::PersistentDataPath();
  std::error_code ec;
  if (!fs::is_directory(data, ec)) return "the data folder " + data + " cannot be made (is a part of it a file?)";
  if (::access(data.c_str(), W_OK | X_OK) != 0) return "the data folder " + data + " cannot be written";
  const std::string logFile =
      options.logFile ? *options.logFile : (fs::path(engine::Application::PersistentDataPath()) / "skyswing.log").string();
  if (!engine::Debug::OpenLogFile(logFile)) return "cannot open the log file " + logFile;
  if (options.resourcesDir) {
    if (!fs::is_directory(*options.resourcesDir, ec)) return "--resources: " + *options.resourcesDir + " is not a folder";
    engine::Resources::SetOverlayDir(*options.resourcesDir);
  }
  // The probe opens for appending, which creates a missing file but leaves the contents of an
  // existing one alone. Recording starts here, before the first scene is loaded.
  if (options.audioOut) {
    // Found out now rather than after a long run.
    std::ofstream probe(*options.audioOut, std::ios::binary | std::ios::app);
    if (!probe) return "--audio-out: cannot write " + *options.audioOut;
    engine::Audio::StartRecording();
  }
  if (options.traceFile && !trace_.Open(*options.traceFile)) return "--trace: cannot write " + *options.traceFile;
  // A given seed wins in either mode; without one, a headless run uses the fixed seed and a
  // windowed run a fresh one.
  engine::Random::InitState(options.seed ? *options.seed
                            : options.headless ? kUnseeded
                                               : static_cast<unsigned>(std::random_device{}()));

  if (options.inputScript) {
    std::string why;
    const std::optional<std::string> text = ReadScriptFile(*options.inputScript, why);
    if (!text) return "--input-script: " + why;
    auto parsed = engine::ParseInputScript(*text);
    if (parsed.error) return *options.inputScript + ": " + parsed.error->message;
    script_ = std::make_unique<engine::ScriptInputSource>(std::move(parsed.actions));
  }
  if (options.autoplay) {
    std::optional<AutoplayHumanSettings> human;
    if (options.human) {
      human.emplace();
      // The command line counts in milliseconds and the bot in seconds: 150 becomes 0.15.
      human->reaction = static_cast<float>(options.human->reactionMs / 1000.0);
      human->jitter = static_cast<float>(options.human->jitterMs / 1000.0);
    }
    autoplay_ = std::make_unique<Autoplay>(options.seed.value_or(kUnseeded), human);
  }
  // Either pointer may be null, and MergedInput skips those. It borrows the sources and does not
  // own them, so `script_` and `autoplay_` must live as long as `input_`; the order of the members
  // has `input_` destroyed first.
  input_ = std::make_unique<MergedInput>(std::vector<engine::InputSource*>{script_.get(), autoplay_.get()});

  // Needs the data folder set above, and has to precede the loading of a scene, which may read the
  // progress.
  if (options.level) SetStoredLevel(*options.level);
  content::RegisterAll();
  TAK::Main::Core::GameCore::SetDebugToolsForced(options.debugTools);
  if (options.scene) {
    if (!content::LoadLevelSceneDirectly(*options.scene)) {
      return "--scene: '" + *options.scene + "' is not a level scene (\"" + content::LevelSceneName(1) + "\" to \"" +
             content::LevelSceneName(content::kLevelSceneCount) + "\")";
    }
  } else {
    engine::SceneManager::LoadScene(TAK::Main::Core::StaticVariables::Loader);
  }
  return std::nullopt;
}

Session::Exit Session::Check() {
  // The order decides which reason is given when several hold in one frame: a failure hides a
  // quit, and a quit hides the time limit.
  if (engine::Runtime::Failure()) return Exit::Error;
  if (engine::Runtime::QuitRequested()) return Exit::Quit;
  // Frame lengths such as 1/60 s are rounded, so their sum can land a hair under the limit;
  // without the 1e-6 that would cost one more frame.
  if (options_.seconds && engine::Time::UnscaledNow() >= *options_.seconds - 1e-6) return Exit::Time;
  return Exit::None;
}

int Session::Finish(Exit exit) {
  const char* word = exit == Exit::Quit ? "quit" : exit == Exit::Time ? "time" : "error";
  bool reportLost = false;
  if (options_.reportFile) {
    nlohmann::ordered_json report;
    report["activeScene"] = engine::SceneManager::GetActiveScene().Name();
    report["frames"] = engine::Time::FrameCount();
    report["unscaledTime"] = engine::Time::UnscaledNow();
    report["timeScale"] = engine::Time::TimeScale();
    report["exit"] = word;
    if (engine::Runtime::Failure()) report["error"] = *engine::Runtime::Failure();
    if (autoplay_) report["autoplay"] = AutoplayReport(*autoplay_);
    // A report that cannot be written does not stop the rest of the ending: the recording, the
    // trace and the log are still dealt with, and only the status tells of the loss.
    if (!WriteFileAtomically(*options_.reportFile, report.dump(2) + "\n")) {
      std::fprintf(stderr, "skyswing: cannot write the report %s\n", options_.reportFile->c_str());
      reportLost = true;  // whoever asked for it reads the run's outcome from it
    }
  }
  if (exit == Exit::Error && engine::Runtime::Failure()) {
    std::fprintf(stderr, "skyswing: %s\n", engine::Runtime::Failure()->c_str());
  }
  bool audioLost = false;
  if (options_.audioOut) {
    std::string why;
    if (!engine::Audio::WriteRecording(*options_.audioOut, why)) {
      std::fprintf(stderr, "skyswing: --audio-out: %s\n", why.c_str());
      audioLost = true;
    }
  }
  // Has to follow the report and the recording, which are both taken from the running engine.
  engine::Runtime::Reset();
  // Assigning an empty trace closes the old stream, which writes out the lines still in its
  // buffer.
  trace_ = FrameTrace();  // written out whole: the process may end without unwinding
  engine::Debug::CloseLogFile();
  // A run that went well still returns 1 when its report or recording was lost; a quit and a
  // reached time limit both count as success.
  return exit == Exit::Error || reportLost || audioLost ? 1 : 0;
}

}  // namespace app
