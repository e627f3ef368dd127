#pragma once

#include <optional>
#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/ListenerList.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/PictureId.h"

namespace engine {

/// A picture the desktop draws from code: an identifier and its size in pixels.
struct Sprite {
    Sprite() = default;
    Sprite(PictureId id, Vec2 pixelSize = {}) : id(id), pixelSize(pixelSize) {}  // NOLINT

    PictureId id;
    Vec2 pixelSize{};
    /// A paint: a picture that is only a colour, set as a body material's main picture. The
    /// sprite renderer that shows it draws its own picture in this colour.
    std::optional<Color> paint;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

enum class TextAlignment { Left, Center, Right };

/// A line or block of text on the canvas.
class Text final : public Behaviour {
  public:
    const std::string& Content() const { return content_; }
    void Content(std::string content) { content_ = std::move(content); }

    Color color = Color::White();
    int size = 24;
    TextAlignment alignment = TextAlignment::Center;
    bool enabled = true;

  private:
    std::string content_;
};

/// Which way a partly filled image fills.
enum class FillDirection { Horizontal, Vertical, Radial };

/// A picture on the canvas; its fill amount (0 to 1) shows bars and meters.
class Image final : public Behaviour {
  public:
    float FillAmount() const { return fillAmount_; }
    /// Kept within 0 to 1.
    void FillAmount(float amount);
    /// Sizes the image's rect to its sprite's pixel size in canvas units, anchored at the
    /// rect's lower anchor (a stretched rect stops stretching).
    void SizeToSprite();

    Color color = Color::White();
    Sprite sprite;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool enabled = true;
    /// A panel background: clicks on it stop here instead of reaching the widgets beneath.
    bool blocksClicks = false;

  private:
    float fillAmount_ = 1.0f;
};

/// A widget the player presses or drags: a button or a slider. The player can reach it
/// while its object is live, it is interactable and its target image (when
/// it has one) is enabled and active.
class Control : public Behaviour {
  public:
    bool interactable = true;
    /// The picture that shows the widget; pictures of its state (a highlight, a lock icon)
    /// are separate images of the scene.
    Handle<Image> faceImage;

    /// Whether the target image is shown; a widget without a target image counts as shown.
    bool TargetShown() const;
    /// What a player needs to press or move this widget now.
    bool CanBeUsed() const;

    // ---- what the widget does with the player's pointer and keys (UiPointers, UiFocus)
    /// A pointer pressed the widget at `place`, its place in the widget's rect from (-1, -1)
    /// at the top-left to (1, 1) at the bottom-right.
    virtual void PointerPressed(Vec2 /*place*/) {}
    /// The pointer that pressed it moved to `place` (beyond +-1 when it left the rect).
    virtual void PointerDragged(Vec2 /*place*/) {}
    /// The pointer let go, over this widget (`over`) or elsewhere. Returns whether the
    /// widget was clicked.
    virtual bool PointerReleased(bool /*over*/) { return false; }
    /// The press ended without the pointer letting go (the front end lost it).
    virtual void PressCancelled() {}
    /// The confirm key pressed the focused widget; returns whether the widget was clicked.
    virtual bool Confirmed() { return false; }
    /// Whether a press by the player takes the selection focus.
    virtual bool TakesFocus() const { return true; }
};

/// A button; pressing it runs its click listeners when the pointer lets go over it, or at
/// once with the confirm key.
class Button : public Control {
  public:
    ListenerList<> clicked;
    /// The back key (Escape, the pad's east button) presses it when it is the topmost such
    /// button the player can reach (a screen's back button).
    bool pressedByBack = false;

    bool PointerReleased(bool over) override;
    bool Confirmed() override;
};

/// A widget held and dragged (an on-screen steering wheel, a pedal): while the player holds
/// it, `dragged` runs with the pointer's place in its rect, from (-1, -1) at the top-left to
/// (1, 1) at the bottom-right (beyond when the pointer leaves it); `released` when let go.
class DragHandle : public Control {
  public:
    ListenerList<Vec2> dragged;
    ListenerList<> released;

    void PointerPressed(Vec2 place) override { dragged.Raise(place); }
    void PointerDragged(Vec2 place) override { dragged.Raise(place); }
    bool PointerReleased(bool /*over*/) override;
    void PressCancelled() override { released.Raise(); }
};

/// A slider from 0 (left) to 1 (right).
class Slider final : public Control {
  public:
    float Value() const { return value_; }
    /// Kept within 0 to 1; runs the change listeners with the new value when it differs from
    /// the current one, whether the player or the game moved the slider.
    void Value(float value);
    /// Moves the slider without running the change listeners.
    void SetValueQuietly(float value);

    ListenerList<float> changed;

    /// Pressed or dragged, it moves to the pointer's horizontal place.
    void PointerPressed(Vec2 place) override { PointerDragged(place); }
    void PointerDragged(Vec2 place) override;

  private:
    float value_ = 0.0f;
};

}  // namespace engine
