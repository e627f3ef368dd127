#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace enginetest {

/// Writes "<name>:<step>" into a shared journal for every lifecycle step it receives.
class Recorder : public engine::Behaviour {
  public:
    Recorder() = default;
    /// Journals from its very first step, even when added to an object that is active.
    Recorder(std::vector<std::string>* journal_, std::string name_)
        : journal(journal_), name(std::move(name_)) {}

    std::vector<std::string>* journal = nullptr;
    std::string name;

  protected:
    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("activated"); }
    void OnStarted() override { Note("started"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrameStep() override { Note("frame"); }
    void OnLateFrameStep() override { Note("late"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnRemoved() override { Note("removed"); }
    void OnApplicationPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnQuit() override { Note("quit"); }

  private:
    void Note(const char* step) {
        if (journal != nullptr) {
            journal->push_back(name + ":" + step);
        }
    }
};

/// An engine with an in-memory store and a journal, for tests that step frames by hand.
class EngineTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    engine::Engine engine;

    /// An object carrying a Recorder, built inside a batch so the recorder is set up first.
    engine::SceneObject& Recorded(const std::string& name, engine::SceneObject* parent = nullptr,
                                  bool active = true) {
        engine::Engine::Batch batch(engine);
        engine::SceneObject& object = engine.CreateObject(name, parent);
        object.SetSwitchedOn(active);
        auto& recorder = object.AddBehaviour<Recorder>();
        recorder.journal = &journal;
        recorder.name = name;
        return object;
    }
    /// Journal entries that are not per-frame steps.
    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (const auto& entry : journal) {
            if (!entry.ends_with(":fixed") && !entry.ends_with(":frame") &&
                !entry.ends_with(":late")) {
                out.push_back(entry);
            }
        }
        return out;
    }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(seconds);
        }
    }
};

}  // namespace enginetest
