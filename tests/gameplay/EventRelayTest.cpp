/*
 * Checks how EventRelay::eventRelay turns a state and a sender into one log line followed by calls
 * to the subscribers of the static OnEventAction, and when it refuses to. The listener list is
 * shared by the whole process, so a RelayScene passes itself as owner of its subscriptions and
 * takes them off again when it is destroyed. A decided run also lives beyond a single call, which
 * is why the log test builds a new scene for each state.
 */
#include "gameplay/EventRelay.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = EventRelay::GameState;

/// A finish line that raises announcements, and listeners that write down what they hear.
struct RelayScene {
    RelayScene() = default;
    RelayScene(const RelayScene&) = delete;
    RelayScene& operator=(const RelayScene&) = delete;
    // OnEventAction outlives the scene and the listeners hold this, so a subscription left behind
    // would write into a destroyed calls vector on the next announcement.
    ~RelayScene() { EventRelay::OnEventAction.RemoveListenersOf(this); }

    /// Subscribes a listener that records its name, the state and the sender's object.
    engine::ListenerToken Listen(std::string name) {
        // The lambda copies name because it runs after Listen has returned. Passing this as owner
        // lets the destructor find the subscription without its token.
        return EventRelay::OnEventAction.Subscribe(
            [this, name](State state, engine::Behaviour& sender) {
                calls.push_back(name + " " + EventRelay::StateName(state) + " " +
                                sender.Object().Name());
            },
            this);
    }

    engine::Engine engine;
    engine::Behaviour& finish = engine.CreateObject("FinishLine").AddBehaviour<engine::Behaviour>();
    std::vector<std::string> calls;
};

TEST(Gameplay, OutcomeAnnouncementWritesItsLogLine) {
    struct Case {
        State state;
        int value;
        const char* line;
    };
    const Case cases[] = {
        {State::LeveFailed, 0, "State ==> LeveFailed caller ==> FinishLine"},
        {State::LevelComplete, 1, "State ==> LevelComplete caller ==> FinishLine"},
        {State::EdgeScore, 2, "State ==> EdgeScore caller ==> FinishLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RelayScene scene;
        // The numbers 0, 1 and 2 are pinned as well as the names, so reordering the enum fails
        // here.
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        engine::LogCapture log;
        EventRelay::eventRelay(c.state, scene.finish);  // no subscriber: only the line
        ASSERT_EQ(log.Sink().Lines().size(), 1u);
        EXPECT_EQ(log.Sink().Lines()[0].text, c.line);
    }
}

TEST(Gameplay, OutcomeLogLineIsWrittenBeforeSubscribersHearIt) {
    RelayScene scene;
    engine::LogCapture log;
    std::vector<std::size_t> linesWhenCalled;
    EventRelay::OnEventAction.Subscribe(
        [&](State, engine::Behaviour&) { linesWhenCalled.push_back(log.Sink().Lines().size()); },
        &scene);
    EventRelay::eventRelay(State::LeveFailed, scene.finish);
    // A single 1 means one call with the line already written; a relay that logged last would give
    // 0.
    EXPECT_EQ(linesWhenCalled, std::vector<std::size_t>{1u});
}

TEST(Gameplay, OutcomeSubscribersAreCalledInOrderUntilTheyLeave) {
    RelayScene scene;
    const auto first = scene.Listen("first");
    scene.Listen("second");
    EventRelay::eventRelay(State::LevelComplete, scene.finish);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"first LevelComplete FinishLine",
                                                     "second LevelComplete FinishLine"}));

    scene.calls.clear();
    EventRelay::OnEventAction.RemoveListener(first);
    // EdgeScore is raised here because LevelComplete has already decided this run and a further
    // outcome would be refused.
    EventRelay::eventRelay(State::EdgeScore, scene.finish);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"second EdgeScore FinishLine"}));

    scene.calls.clear();
    EventRelay::OnEventAction.RemoveListenersOf(&scene);
    EventRelay::eventRelay(State::EdgeScore, scene.finish);
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(EventRelay::OnEventAction.ListenerCount(), 0u);
}

// The first outcome of a run decides it; a run lasts as long as the scene that decided it.
TEST(Gameplay, OnlyTheFirstOutcomeOfARunIsAnnounced) {
    RelayScene scene;
    scene.Listen("panel");
    engine::Behaviour& car = scene.engine.CreateObject("Car").AddBehaviour<engine::Behaviour>();
    engine::LogCapture log;
    EXPECT_TRUE(EventRelay::eventRelay(State::LeveFailed, scene.finish));
    EXPECT_FALSE(EventRelay::eventRelay(State::LevelComplete, car));
    EXPECT_FALSE(EventRelay::eventRelay(State::LeveFailed, scene.finish));
    EXPECT_TRUE(EventRelay::eventRelay(State::EdgeScore, car));
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"panel LeveFailed FinishLine", "panel EdgeScore Car"}));
    // Four calls leave two lines, so a refused outcome is not logged either.
    EXPECT_EQ(log.Sink().Lines().size(), 2u);

    // The scene goes (a restart loads it again): the next run has an outcome of its own.
    scene.finish.Object().Remove();
    // The car and the listener stay; the sender that decided the run goes, and this frame lets its
    // removal take effect.
    scene.engine.StepFrame(0.02);
    scene.calls.clear();
    EXPECT_TRUE(EventRelay::eventRelay(State::LevelComplete, car));
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"panel LevelComplete Car"}));
}

TEST(Gameplay, OutcomeSubscribersMayChangeTheListWhileBeingCalled) {
    RelayScene scene;
    // Both tokens exist before the lambda because it captures them by reference and reads them
    // when called, after they have been assigned.
    engine::ListenerToken self = 0;
    engine::ListenerToken later = 0;
    self = EventRelay::OnEventAction.Subscribe(
        [&](State, engine::Behaviour&) {
            scene.calls.push_back("leaver");
            EventRelay::OnEventAction.RemoveListener(self);
            EventRelay::OnEventAction.RemoveListener(later);
            scene.Listen("newcomer");
        },
        &scene);
    scene.Listen("stayer");
    later = scene.Listen("dropped");

    EventRelay::eventRelay(State::EdgeScore, scene.finish);
    // Within one round a removed listener that has not had its turn is skipped, and one added
    // during the round waits for the next.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"leaver", "stayer EdgeScore FinishLine"}));

    scene.calls.clear();
    EventRelay::eventRelay(State::EdgeScore, scene.finish);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"stayer EdgeScore FinishLine",
                                                     "newcomer EdgeScore FinishLine"}));
}

}  // namespace
