/*
 * Takes a scripted network through start-up, loading and showing on an engine stepped by hand, and
 * checks what its listeners report. Load and show callbacks become short strings in one shared
 * list, so a test compares the whole sequence, order included, in a single assertion. Scripts are
 * set before the call they affect, and time moves only through the fixture's run helper.
 */
#include "platform/second_network/SecondNetwork.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"

namespace {

using second_network::CompletionState;
using Strings = std::vector<std::string>;

class SecondNetworkStandIn : public ::testing::Test {
  protected:
    void Run(double seconds) {
        // The small margin absorbs rounding in the repeated sum: 20 additions of 0.05 could end a
        // hair under 1.0 and add a 21st frame. So 1.0 gives 20 frames and 0.2 gives 4.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            engine.StepFrame(0.05);
            // Waits after each frame, so work that the frame set off is done before the next one
            // begins.
            network.WaitIdle();
        }
    }

    void Note(const std::string& what) {
        // The lock lets listeners append from whichever thread calls them. Tests read `seen`
        // without it, after Run has waited for the network to go idle.
        std::lock_guard lock(mutex);
        seen.push_back(what);
    }

    second_network::LoadListener Loads() {
        return {[this](const std::string& id) { Note("loaded " + id); },
                [this](const std::string& id, second_network::LoadError error, const std::string&) {
                    Note("failed " + id + " " + std::string(second_network::Name(error)));
                }};
    }

    second_network::ShowListener Shows() {
        second_network::ShowListener listener;
        listener.showFailed = [this](const std::string& id, second_network::ShowError error,
                                     const std::string&) {
            Note("show failed " + id + " " + std::string(second_network::Name(error)));
        };
        listener.showStarted = [this](const std::string& id) { Note("started " + id); };
        listener.showCompleted = [this](const std::string& id, CompletionState state) {
            // The state is noted as its underlying number; the test that scripts Skipped expects 0
            // here.
            Note("completed " + id + " " + std::to_string(static_cast<int>(state)));
        };
        return listener;
    }

    engine::Engine engine;
    // Refers to a module of the engine, so `engine` has to be declared, and thus constructed,
    // first.
    second_network::SecondNetwork& network = engine.Module<second_network::SecondNetwork>();
    std::mutex mutex;
    Strings seen;
};

TEST_F(SecondNetworkStandIn, NothingLoadsBeforeStartUp) {
    network.Load("video", Loads());
    Run(1.0);
    EXPECT_EQ(seen, Strings{"failed video NOT_STARTED"});
}

TEST_F(SecondNetworkStandIn, StartUpThenLoadAndShowCompleteAsScripted) {
    second_network::PlacementScript skipped;
    skipped.completion = CompletionState::Skipped;
    network.Script("video", skipped);
    bool started = false;
    network.Initialize("game-1", true, {[&started] { started = true; }, {}});
    Run(1.0);
    EXPECT_TRUE(started);
    EXPECT_TRUE(network.TestMode());
    network.Show("video", Shows());  // not loaded yet
    network.Load("video");           // no listener: nothing reports, but it loads
    Run(1.0);
    EXPECT_TRUE(network.IsLoaded("video"));
    network.Show("video", Shows());
    Run(0.2);
    ASSERT_TRUE(network.OnScreen().has_value());
    // Six more seconds are enough for the showing to end. It also uses up the load: the placement
    // must be loaded again before another show.
    Run(6.0);
    EXPECT_EQ(seen,
              (Strings{"show failed video NOT_LOADED", "started video", "completed video 0"}));
    EXPECT_FALSE(network.IsLoaded("video"));
    EXPECT_FALSE(network.OnScreen().has_value());
}

TEST_F(SecondNetworkStandIn, ScriptedStartUpFailureLeavesItUnavailable) {
    network.ScriptStartup({true, second_network::StartError::Blocked, "x"});
    std::string failure;
    network.Initialize("game-1", false,
                       {{}, [&failure](second_network::StartError error, const auto&) {
                            failure = std::string(second_network::Name(error));
                        }});
    // Requested straight after a start-up that is scripted to fail, and expected to report the
    // same NOT_STARTED as when start-up was never asked for.
    network.Load("video", Loads());
    Run(1.0);
    EXPECT_EQ(failure, "BLOCKED");
    EXPECT_EQ(seen, Strings{"failed video NOT_STARTED"});
}

}  // namespace
