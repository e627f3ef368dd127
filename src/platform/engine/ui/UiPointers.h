#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/ListenerList.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {

/// The pointers over the widgets, each by its id: a press goes to the topmost usable control
/// under it (the hit test), which keeps the pointer until it lets go: a button clicks when
/// let go over it, a slider and a drag handle follow it, a hold button is held while pressed.
/// It also knows which control the pointer hovers. Hit tests run only when a pointer moves,
/// presses or lets go, never on a frame by itself.
class UiPointers : public EngineModule, public InputReader {
  public:
    explicit UiPointers(Engine& engine);
    static UiPointers& Of(Engine& engine) { return engine.Module<UiPointers>(); }

    bool Read(const InputEvent& event, bool taken) override;

    /// Where the pointer hovers, in canvas pixels; none once it left.
    std::optional<Vec2> HoverPoint() const { return hoverPoint_; }
    /// The usable control under it when it last moved, or nullptr.
    const Control* Hovered() const { return hovered_.Get(); }
    bool AnyDown() const { return !pressed_.empty(); }
    /// Hit tests run so far (a figure for the benchmarks).
    std::int64_t HitTests() const { return hitTests_; }

    /// Runs when the player clicks a control, by pointer or the confirm key (the click sound).
    ListenerList<> playerClicked;

  private:
    Control* Hit(Vec2 at);
    void Hover(Vec2 at);
    void Down(std::int64_t id, Vec2 at);
    void Up(std::int64_t id, Vec2 at);
    void CancelAll();

    Engine& engine_;
    std::map<std::int64_t, Handle<Control>> pressed_;
    std::optional<Vec2> hoverPoint_;
    Handle<Control> hovered_;
    std::int64_t hitTests_ = 0;
};

/// The place of `at` in `rect`, (-1, -1) top-left to (1, 1) bottom-right.
Vec2 PlaceIn(const PixelRect& rect, Vec2 at);

}  // namespace engine
