/*
 * Checks the parts that widgets are built from: the listener list behind their events, the
 * clamping and change notices of sliders and images, the copying of a button, and the selection. A
 * listener list holds persistent listeners, bound by the scene, and run-time ones that are
 * released by token or all together; raising it runs the persistent ones first. Most of the
 * listener tests change the list from inside a running listener and raise it twice, to see both
 * the run in progress and the lasting result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/ListenerList.h"
#include "platform/engine/scene/Recorder.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"

namespace enginetest {
namespace {

using engine::ListenerList;
using engine::ListenerToken;

/// Records which listeners ran, in order.
struct Calls {
    std::vector<std::string> names;

    // The returned function keeps a pointer to this object, so a `Calls` must outlive the use of
    // the listeners it made.
    std::function<void()> Note(std::string name) {
        return [this, name] { names.push_back(name); };
    }
    // Empties the record as it returns it, so each check sees the calls since the previous one.
    std::vector<std::string> Take() { return std::exchange(names, {}); }
};

TEST(ListenerList, ReleasingRunTimeListenersKeepsTheScenesBindings) {
    ListenerList<> clicked;
    Calls calls;
    clicked.AddPersistent(calls.Note("scene1"));
    ListenerToken first = clicked.Subscribe(calls.Note("run1"));
    clicked.AddPersistent(calls.Note("scene2"));  // persistent ones run first, whenever added
    ListenerToken second = clicked.Subscribe(calls.Note("run2"));
    clicked.Subscribe(calls.Note("run3"));
    EXPECT_NE(first, second);

    clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene1", "scene2", "run1", "run2", "run3"}));

    clicked.RemoveListener(second);
    clicked.RemoveListener(second);  // a second release of the same token changes nothing
    clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene1", "scene2", "run1", "run3"}));

    clicked.UnsubscribeAll();
    clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene1", "scene2"}));
    // The two counts are separate: releasing the run-time listeners brings `ListenerCount` to 0
    // without touching the persistent ones.
    EXPECT_EQ(clicked.PersistentCount(), 2u);
    EXPECT_EQ(clicked.ListenerCount(), 0u);

    // A screen that binds again after being reopened has exactly one binding of its own.
    clicked.Subscribe(calls.Note("again"));
    clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene1", "scene2", "again"}));
}

// Each builder adds listeners, some of which change the event while it runs.
void RemovesItself(ListenerList<>& event, Calls& calls) {
    event.Subscribe(calls.Note("a"));
    // The token is not known until `Subscribe` returns, yet the listener needs it. A shared
    // pointer is captured first and filled afterwards.
    auto token = std::make_shared<ListenerToken>();
    *token = event.Subscribe([&event, &calls, token] {
        event.RemoveListener(*token);  // its captures must outlive the removal
        calls.names.push_back("b");
    });
    event.Subscribe(calls.Note("c"));
}
void AddsAnother(ListenerList<>& event, Calls& calls) {
    event.Subscribe(calls.Note("a"));
    event.Subscribe([&event, &calls] {
        calls.names.push_back("b");
        // Runs on each raise, so the second one adds yet another listener, which again waits for
        // the raise after it. That is why `added` appears once in the second run.
        event.Subscribe(calls.Note("added"));
    });
    event.Subscribe(calls.Note("c"));
}
void SceneBindingAddsAnother(ListenerList<>& event, Calls& calls) {
    event.AddPersistent([&event, &calls] {
        calls.names.push_back("a");
        // A persistent listener goes ahead of the run-time ones, so here the new one belongs
        // before `b`, which has not run yet. It still must wait for the next raise.
        event.AddPersistent(calls.Note("p"));
    });
    event.Subscribe(calls.Note("b"));
}
void RemovesOneNotYetReached(ListenerList<>& event, Calls& calls) {
    // Empty when the first listener is subscribed and filled two statements later, well before the
    // first raise. On the second raise the token is already released, and removing it again has no
    // effect.
    auto later = std::make_shared<ListenerToken>();
    event.Subscribe([&event, &calls, later] {
        calls.names.push_back("a");
        event.RemoveListener(*later);
    });
    *later = event.Subscribe(calls.Note("b"));
    event.Subscribe(calls.Note("c"));
}
void RemovesOneAlreadyRun(ListenerList<>& event, Calls& calls) {
    // This token exists before the listener that uses it, so a plain copy is enough.
    ListenerToken first = event.Subscribe(calls.Note("a"));
    event.Subscribe([&event, &calls, first] {
        calls.names.push_back("b");
        // Taking out an earlier entry moves the later ones forward in a simple array. A loop
        // running by index would then step over `c`.
        event.RemoveListener(first);
    });
    event.Subscribe(calls.Note("c"));
}
void ReleasesAllRunTime(ListenerList<>& event, Calls& calls) {
    event.AddPersistent(calls.Note("scene"));
    event.Subscribe([&event, &calls] {
        calls.names.push_back("a");
        // Releases the running listener too, and the next line still uses its captures. `b` has
        // not been reached and must not run any more; `fresh` waits for the next raise.
        event.UnsubscribeAll();
        event.Subscribe(calls.Note("fresh"));
    });
    event.Subscribe(calls.Note("b"));
}

// `firstInvoke` is what the raise during which the list changes must call, `secondInvoke` what the
// changed list calls afterwards.
struct ChangeWhileRunningCase {
    const char* name;
    void (*build)(ListenerList<>& event, Calls& calls);
    std::vector<std::string> firstInvoke;
    std::vector<std::string> secondInvoke;
    friend void PrintTo(const ChangeWhileRunningCase& c, std::ostream* os) { *os << c.name; }
};

class ListenerListChangedWhileRunning : public ::testing::TestWithParam<ChangeWhileRunningCase> {};

// A raise covers the listeners present at its start, less those removed before their turn.
TEST_P(ListenerListChangedWhileRunning, NoListenerIsSkippedOrRepeated) {
    ListenerList<> event;
    Calls calls;
    GetParam().build(event, calls);
    event.Raise();
    EXPECT_EQ(calls.Take(), GetParam().firstInvoke);
    event.Raise();
    EXPECT_EQ(calls.Take(), GetParam().secondInvoke);
}

INSTANTIATE_TEST_SUITE_P(
    ListenerList, ListenerListChangedWhileRunning,
    ::testing::Values(
        ChangeWhileRunningCase{"RemovesItself", RemovesItself, {"a", "b", "c"}, {"a", "c"}},
        ChangeWhileRunningCase{
            "AddsAnother", AddsAnother, {"a", "b", "c"}, {"a", "b", "c", "added"}},
        ChangeWhileRunningCase{
            "SceneBindingAddsAnother", SceneBindingAddsAnother, {"a", "b"}, {"a", "p", "b"}},
        ChangeWhileRunningCase{
            "RemovesOneNotYetReached", RemovesOneNotYetReached, {"a", "c"}, {"a", "c"}},
        ChangeWhileRunningCase{
            "RemovesOneAlreadyRun", RemovesOneAlreadyRun, {"a", "b", "c"}, {"b", "c"}},
        ChangeWhileRunningCase{
            "ReleasesAllRunTime", ReleasesAllRunTime, {"scene", "a"}, {"scene", "fresh"}}),
    [](const auto& info) { return std::string(info.param.name); });

// `notified` lists the values the listeners receive, empty where the slider must stay silent.
struct SliderCase {
    const char* name;
    float start;
    float set;
    std::vector<float> notified;
    float after;
    friend void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }
};

class UiSliderSetByCode : public EngineTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(UiSliderSetByCode, NotifiesOnlyWhenTheValueChanges) {
    auto& slider = engine.CreateObject("sldrValume").AddBehaviour<engine::Slider>();
    // The starting value is set before the listener is subscribed and without a notice, so
    // `notified` holds the effect of the one call under test.
    slider.SetValueQuietly(GetParam().start);
    std::vector<float> notified;
    slider.changed.Subscribe([&](float value) {
        EXPECT_EQ(slider.Value(), value);  // listeners see the slider already moved
        notified.push_back(value);
    });

    slider.Value(GetParam().set);
    EXPECT_EQ(notified, GetParam().notified);
    EXPECT_EQ(slider.Value(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(UiSlider, UiSliderSetByCode,
                         ::testing::Values(SliderCase{"NewValue", 0.0f, 0.3f, {0.3f}, 0.3f},
                                           SliderCase{"SameValue", 0.8f, 0.8f, {}, 0.8f},
                                           SliderCase{"AboveOne", 0.5f, 1.7f, {1.0f}, 1.0f},
                                           SliderCase{"AboveOneAtOne", 1.0f, 2.0f, {}, 1.0f},
                                           SliderCase{"BelowZeroAtZero", 0.0f, -1.0f, {}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class UiWidgets : public EngineTest {};

TEST_F(UiWidgets, SettingWithoutNotifyMovesTheSliderSilently) {
    auto& slider = engine.CreateObject("sldrMusic").AddBehaviour<engine::Slider>();
    int notified = 0;
    slider.changed.AddPersistent([&](float) { ++notified; });
    // The quiet setter clamps as well: 3.0 is stored as 1.0. Setting 1.0 next is then no change,
    // so the count stays at 0 until 0.25 arrives.
    slider.SetValueQuietly(3.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.Value(1.0f);
    EXPECT_EQ(notified, 0);
    slider.Value(0.25f);
    EXPECT_EQ(notified, 1);
}

TEST_F(UiWidgets, FillAmountStaysWithinZeroAndOne) {
    auto& bar = engine.CreateObject("bar").AddBehaviour<engine::Image>();
    // The first element names its type so that the braced ones after it can be read as pairs too.
    for (auto [set, expected] : {std::pair{0.4f, 0.4f}, {-0.2f, 0.0f}, {1.5f, 1.0f}}) {
        bar.FillAmount(set);
        EXPECT_EQ(bar.FillAmount(), expected) << set;
    }
}

TEST_F(UiWidgets, CopyOfAButtonKeepsTheScenesBindingsOnly) {
    engine::SceneObject& original = engine.CreateObject("btnQuality");
    auto& button = original.AddBehaviour<engine::Button>();
    Calls calls;
    button.clicked.AddPersistent(calls.Note("scene"));
    button.clicked.Subscribe(calls.Note("runtime"));
    button.interactable = false;

    auto* copy = engine.Copy(original).GetBehaviour<engine::Button>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->interactable);
    // The copied listener still writes to the same `calls`, since its captured pointer was copied
    // with it. One entry shows that the run-time listener stayed behind with the original.
    copy->clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene"}));
    // Copying must not take anything from the source, which still runs both of its listeners.
    button.clicked.Raise();
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"scene", "runtime"}));
}

class UiSelection : public EngineTest {};

TEST_F(UiSelection, FocusLetsGoOfARemovedObject) {
    engine::Selection& selection = engine::Selection::Of(engine);
    EXPECT_EQ(&selection, &engine::Selection::Of(engine));  // one focus per engine
    EXPECT_EQ(selection.Selected(), nullptr);

    engine::SceneObject& low = engine.CreateObject("btnLow");
    engine::SceneObject& high = engine.CreateObject("btnHigh");
    selection.Select(low);
    selection.Select(high);  // one selected object at a time
    EXPECT_EQ(selection.Selected(), &high);

    high.Remove();
    // The object itself lasts until the end of the frame, but the selection drops it at once and
    // does not fall back to `low`, selected earlier.
    EXPECT_EQ(selection.Selected(), nullptr);
    Frames(1);
    EXPECT_EQ(engine.FindObject("btnHigh"), nullptr);
    // Asked again once the object is really gone, when a kept pointer would refer to a deleted
    // object.
    EXPECT_EQ(selection.Selected(), nullptr);

    selection.Select(low);
    EXPECT_EQ(selection.Selected(), &low);
    selection.Clear();
    EXPECT_EQ(selection.Selected(), nullptr);
}

}  // namespace
}  // namespace enginetest
