#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace engine {

/// A picture the desktop draws from code: an identifier and its size in pixels.
struct Sprite {
    std::string id;
    Vec2 pixelSize{};
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

enum class TextAlignment { Left, Center, Right };

/// A line or block of text on the canvas.
class Text : public Behaviour {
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
class Image : public Behaviour {
public:
    float FillAmount() const { return fillAmount_; }
    /// Kept within 0 to 1.
    void FillAmount(float amount);

    Color color = Color::White();
    Sprite sprite;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool enabled = true;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
