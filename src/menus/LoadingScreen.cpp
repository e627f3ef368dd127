/*
 * Swaps the tip text on a timer, in a coroutine that OnStarted() launches when tips are on.
 */
#include "menus/LoadingScreen.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"

void LoadingScreen::OnStarted() {
    if (isInstructionsOn) {
        StartSequence(ShowTips());
    }
}

engine::Sequence LoadingScreen::ShowTips() {
    engine::Text* text = engine::Require(*this, InstructiosText, "InstructiosText");
    if (LoadingInstrucitons.empty()) {
        engine::ReportUnsetReference(*this, "LoadingInstrucitons");
    }
    if (LoadingInstrucitons.empty() || text == nullptr) {
        co_return;
    }
    while (true) {
        const int count = static_cast<int>(LoadingInstrucitons.size());
        // The pick is used directly as an index, so the upper bound has to be exclusive: 3 tips
        // allow 0 to 2.
        const int pick = GetEngine().GetRandom().Between(0, count);
        // Looked up again on each round, since the text may disappear during the wait.
        if (engine::Text* shown = InstructiosText.Get()) {
            shown->Content(LoadingInstrucitons[static_cast<std::size_t>(pick)]);
        }
        co_await engine::WaitSeconds{kTipSeconds};
    }
}
