/*
 * Types a label's own text out as a timed sequence. OnStarted saves the text, blanks the label and
 * starts the first run; after that the space key either cuts the current run short or starts a new
 * one, depending on isTyping.
 */
#include "menus/TypewriterEffect.h"

#include "platform/engine/events/Keyboard.h"
#include "platform/engine/storage/Log.h"

namespace {

// The bytes of the UTF-8 character that starts at `lead`, so that no character is shown
// half-written.
std::size_t CharacterLength(unsigned char lead) {
    // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3, and plain ASCII means 1.
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

void TypewriterEffect::OnStarted() {
    engine::Text* text = textComponent.Get();
    if (text == nullptr) {
        engine::Log::Error("Text component not assigned to TypewriterEffect script!");
        return;
    }
    // Stays false without a label, which keeps the space key from starting a run.
    ready_ = true;
    fullText = text->Content();
    text->Content("");
    StartTyping();
}

void TypewriterEffect::OnFrameStep() {
    if (!ready_ || !engine::Keyboard::Of(GetEngine()).WasPressedThisFrame(engine::Key::Space)) {
        return;
    }
    if (isTyping) {
        // The run must stop first, or its next step would overwrite the full text with a shorter
        // piece. A stopped run never reaches its own reset of isTyping, so that is done here.
        StopSequence(run_);
        if (engine::Text* text = textComponent.Get()) {
            text->Content(fullText);
        }
        isTyping = false;
    } else {
        StartTyping();
    }
}

void TypewriterEffect::StartTyping() {
    run_ = StartSequence(TypeText());
}

engine::Sequence TypewriterEffect::TypeText() {
    currentText.clear();
    isTyping = true;
    for (std::size_t at = 0; at < fullText.size();) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(fullText[at]));
        currentText.append(fullText, at, length);
        at += length;
        if (engine::Text* text = textComponent.Get()) {
            text->Content(currentText);
        }
        co_await engine::WaitRealSeconds{typingSpeed};
    }
    isTyping = false;
}
