#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace sound_library {
struct Entry;
}

// A sound or loop of content/sounds/ (the --resources overlay first), made at most once per process
// and only when wanted: at its first Get, or ahead of need on the library's worker thread once
// Prepare asked for it. Whoever makes it, the samples are the same.
//
// Threads: a clip is made by whichever thread claims it first. The worker takes the prepared ones
// in the order asked; a Get that finds its clip still queued makes it itself rather than wait
// behind the queue, and one that finds the worker making it waits for that clip alone. Everything
// else (the handles, the cache, the log) belongs to the main thread.
class SoundRef {
 public:
  SoundRef() = default;
  // `content/sounds/<name>.json` as a one-shot sound; empty (with an error in the log) when the
  // file is missing.
  static SoundRef Sound(const std::string& name);
  // The same file as a loop in its variant (taken modulo the variants).
  static SoundRef Loop(const std::string& name, int variant);

  // Asks the worker to make it soon; nothing when it is made or on its way.
  void Prepare() const;
  // The clip, made now if no one has made it yet; null for an empty reference or an unusable
  // description (its error logged once, naming the file).
  const AudioClipHandle& Get() const;
  // Whether the clip has been made, by either thread.
  bool Made() const;
  explicit operator bool() const { return entry_ != nullptr; }

 private:
  static SoundRef Find(const std::string& name, bool loop, int variant);
  std::shared_ptr<sound_library::Entry> entry_;
};

}  // namespace engine
