// Sounds and loops by name, made from their descriptions once per process: a clip is immutable and
// costs a little to make, every scene asks for the same ones, and few are needed at once, so each
// is made when first wanted or, asked ahead, by one worker thread while the game goes on.

#include "engine/audio/SoundLibrary.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <tuple>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace sound_library {

struct Entry {
  std::string path;
  bool loop = false;
  int variant = 0;  // of a loop

  std::mutex mutex;
  std::condition_variable done;
  enum class State { Waiting, Making, Made } state = State::Waiting;
  bool queued = false;   // handed to the worker
  AudioClipHandle clip;  // written once, before Made
  std::string error;

  bool collected = false;  // main thread: the error, if any, has been logged
};

}  // namespace sound_library

namespace {

using sound_library::Entry;

// Takes the entry for the calling thread; false when another thread has it or it is made.
bool Claim(Entry& e) {
  const std::lock_guard lock(e.mutex);
  if (e.state != Entry::State::Waiting) return false;
  e.state = Entry::State::Making;
  return true;
}

// Reads, parses and synthesises a claimed entry; touches nothing but the entry and its file.
void Make(Entry& e) {
  std::ifstream in(e.path);
  std::stringstream text;
  text << in.rdbuf();
  const auto desc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  std::string error = desc.is_discarded() ? "not JSON" : "";
  AudioClipHandle clip;
  if (error.empty()) clip = e.loop ? SynthesiseLoop(desc, e.variant, error) : SynthesiseSound(desc, error);
  {
    const std::lock_guard lock(e.mutex);
    e.clip = std::move(clip);
    e.error = std::move(error);
    e.state = Entry::State::Made;
  }
  e.done.notify_all();
}

// One thread that makes the prepared entries in the order asked. At the end of the process the
// entries still queued are dropped and the one being made is finished.
class Worker {
 public:
  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Add(std::shared_ptr<Entry> entry) {
    {
      const std::lock_guard lock(mutex_);
      if (!thread_.joinable()) {
        try {
          thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
          return;  // no thread to spare: the entry is made at its first use
        }
      }
      queue_.push_back(std::move(entry));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<Entry> entry;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        entry = std::move(queue_.front());
        queue_.pop_front();
      }
      if (Claim(*entry)) Make(*entry);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Entry>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

struct Library {
  std::map<std::tuple<std::string, bool, int>, std::shared_ptr<Entry>> entries;
  Worker worker;  // last: stopped before the entries go
};

Library& Lib() {
  static Library library;
  return library;
}

}  // namespace

SoundRef SoundRef::Find(const std::string& name, bool loop, int variant) {
  const std::string relative = "sounds/" + name + ".json";
  const std::optional<std::string> path = Resources::FindFile(relative);
  SoundRef ref;
  if (!path) {
    Debug::LogError("Sound " + relative + ": not found");
    return ref;
  }
  std::shared_ptr<Entry>& entry = Lib().entries[{*path, loop, variant}];
  if (!entry) {
    entry = std::make_shared<Entry>();
    entry->path = *path;
    entry->loop = loop;
    entry->variant = variant;
  }
  ref.entry_ = entry;
  return ref;
}

SoundRef SoundRef::Sound(const std::string& name) { return Find(name, false, 0); }
SoundRef SoundRef::Loop(const std::string& name, int variant) { return Find(name, true, variant); }

void SoundRef::Prepare() const {
  if (!entry_) return;
  {
    const std::lock_guard lock(entry_->mutex);
    if (entry_->state != Entry::State::Waiting || entry_->queued) return;
    entry_->queued = true;
  }
  Lib().worker.Add(entry_);
}

bool SoundRef::Made() const {
  if (!entry_) return false;
  const std::lock_guard lock(entry_->mutex);
  return entry_->state == Entry::State::Made;
}

const AudioClipHandle& SoundRef::Get() const {
  static const AudioClipHandle none;
  if (!entry_) return none;
  Entry& e = *entry_;
  if (!e.collected) {
    if (Claim(e)) {
      Make(e);
    } else {
      std::unique_lock lock(e.mutex);
      e.done.wait(lock, [&e] { return e.state == Entry::State::Made; });
    }
    e.collected = true;
    if (!e.clip) Debug::LogError("Sound " + e.path + ": " + e.error);
  }
  return e.clip;
}

AudioClipHandle LoadSound(const std::string& name) { return SoundRef::Sound(name).Get(); }
AudioClipHandle LoadLoop(const std::string& name, int variant) { return SoundRef::Loop(name, variant).Get(); }

}  // namespace engine
