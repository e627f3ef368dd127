#pragma once

#include "app/front/AdOverlay.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiWidgets.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace front {

/// The mouse and fingers on the game's screen, each by an id of the front end's choosing: a
/// press goes to the ads over the game first, then to the control under it through the
/// engine's hit test. Hold buttons (the on-screen pedals) are held while pressed, sliders and
/// drag handles follow the pointer, and a button clicks when let go over the button it was
/// pressed on.
class PointerInput {
  public:
    explicit PointerInput(engine::Engine& engine) : engine_(engine) {}
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    /// Runs when a click or the confirm key presses a control (the UI click sound).
    std::function<void()> onPress;
    /// The ads over the game, when set: they take a press before the widgets.
    AdOverlay* ads = nullptr;

    void Down(std::int64_t id, engine::Vec2 at);
    void Moved(std::int64_t id, engine::Vec2 at);
    void Up(std::int64_t id, engine::Vec2 at);
    /// Where the pointer hovers, for the widgets' highlight; none when it left the screen.
    void Hover(std::optional<engine::Vec2> at) { hovered_ = at; }
    /// Lets go of every pointer (the front end will not hear them end).
    void ReleaseAll();
    /// Presses the selected button, as the confirm key does.
    void PressSelected();
    /// Whether a full-screen ad covers the game.
    bool AdCovers() const { return ads != nullptr && ads->Covers(); }
    /// A menu key went down: while a full-screen ad covers the game it takes every one, and
    /// `closes` (Escape, the pad's B) closes it once its close button shows. Returns whether
    /// the ad took the key.
    bool AdTakesKey(bool closes);

    std::optional<engine::Vec2> Hovered() const { return hovered_; }
    bool AnyDown() const { return !pressed_.empty(); }

  private:
    struct Pressed {
        engine::Handle<engine::Control> control;
        bool onAds = false;
    };
    void LetGo(const Pressed& pressed);
    void NotePress();

    engine::Engine& engine_;
    std::map<std::int64_t, Pressed> pressed_;
    std::optional<engine::Vec2> hovered_;
};

}  // namespace front
