/*
 * Gives lifecycle tests a log of callbacks in the order they arrived: several Recorders append to
 * one Journal, and the test then asks it how often or how early an entry occurs.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// A behaviour that writes every callback it gets into a shared journal as "<tag>.<callback>".
struct Journal {
  std::vector<std::string> entries;
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : entries) n += x == e;
    return n;
  }
  // Gives the first match, or -1 if there is none. As -1 is less than any real index, a test of
  // order should also make sure that the earlier entry exists.
  int IndexOf(const std::string& e) const {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == e) return static_cast<int>(i);
    }
    return -1;
  }
};

class Recorder : public engine::Behaviour {
 public:
  // The journal is borrowed and must outlive the recorder, since OnDestroy still writes to it.
  Recorder(Journal* journal, std::string tag, int order = 0) : journal_(journal), tag_(std::move(tag)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "FocusGained" : "FocusLost"); }

 private:
  // The tag "t" and the hook "Awake" give "t.Awake".
  void Note(const char* what) { journal_->entries.push_back(tag_ + "." + what); }
  Journal* journal_;
  std::string tag_;
  int order_;
};
