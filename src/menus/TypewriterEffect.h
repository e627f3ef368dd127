#pragma once

#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"

/// Reveals a text one character at a time, `typingSpeed` seconds of real time apart. The
/// space key shows the whole text at once while it types, and types it again afterwards.
class TypewriterEffect : public engine::Behaviour {
  public:
    /// The text to reveal; its content is taken as `fullText` when the behaviour starts.
    engine::Handle<engine::Text> textComponent;
    /// Seconds of real time after each character.
    float typingSpeed = 0.05f;
    std::string fullText;
    std::string currentText;
    bool isTyping = false;

  protected:
    void OnStarted() override;
    void OnFrameStep() override;

  private:
    void StartTyping();
    engine::Sequence TypeText();

    engine::SequenceId run_ = 0;
    bool ready_ = false;
};
