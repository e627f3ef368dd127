#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"
#include "rewards/DotLight.h"
#include "rewards/TimerForSpin.h"
#include "rewards/WheelPart.h"

/// The prize wheel screen. A spin costs a free spin, or a rewarded ad when none is left; the
/// wheel turns to a random resting angle along its easing curve, and the segment whose
/// trigger area the pointer entered last pays: coins (also credited to the player), a free
/// spin, the fixed "10X" prize, a gift box that draws again, or nothing ("DUCK"). A further
/// rewarded ad multiplies a win. A ring of lights blinks while the wheel rests and chases
/// round while it turns; pegs tick against the pointer.
class FortuneWheel : public engine::Behaviour {
  public:
    /// The segments with special prizes.
    static constexpr std::int32_t kFreeSpinSegment = 1;
    static constexpr std::int32_t kTenXSegment = 3;
    static constexpr std::int32_t kGiftBoxSegment = 5;
    static constexpr std::int32_t kDuckSegment = 7;
    static constexpr std::int32_t kTenXPrize = 2000;
    static constexpr std::int32_t kMultiplier = 5;
    static constexpr std::size_t kTickPlayers = 5;

    /// The wheel of the running screen, found on first use; nullptr when there is none.
    static FortuneWheel* Instance();

    /// Hidden while the wheel turns.
    std::vector<engine::Handle<engine::SceneObject>> ObjectsToTurnOffOnSpin;
    engine::Handle<engine::Button> spinButton;
    /// The wheel balance.
    engine::Handle<engine::Text> coinsText;
    /// The prize under the pointer while the wheel turns.
    engine::Handle<engine::Text> selectedText;
    /// "Watch Video" or "3 Free Spins Left".
    engine::Handle<engine::Text> PriceText;
    /// Shown while a spin costs an ad.
    engine::Handle<engine::SceneObject> VideoIcon;
    engine::Handle<TimerForSpin> timer4Spin;
    /// Stored key of the wheel balance.
    std::string GameCurrencyPlayerPref = "COINS_COUNT";
    engine::Handle<engine::SceneObject> wheelToRotate;
    engine::Handle<engine::SceneObject> wheelPartsParent;
    engine::Handle<engine::SceneObject> lightsParent;
    /// The least wheel balance a spin needs (nothing is deducted); also the balance assumed
    /// when none is stored.
    std::int32_t cost = 300;
    /// The prize panel; its first child is the prize card.
    engine::Handle<engine::SceneObject> FinishPanel;
    engine::Handle<engine::Image> PlatformRewardHolder;
    engine::Handle<engine::Image> PanelPrizeHolder;
    /// The picture of each segment's prize.
    std::vector<engine::Sprite> PrizesSprites;
    engine::Handle<engine::Text> PanelPrizeText;
    engine::Handle<engine::Text> PanelStatmentText;
    engine::Handle<engine::SceneObject> RewardMultiplyBtn;
    engine::Handle<engine::SceneObject> OpenGiftBtn;
    engine::Handle<engine::SceneObject> CollectBtn;
    engine::Handle<engine::SceneObject> TryAgainBtn;
    engine::Handle<engine::SceneObject> ConfettiObj;

    // Found or worked out when the wheel wakes.
    std::vector<engine::Handle<WheelPart>> wheelParts;
    bool spinning = false;
    float anglePerReward = 0.0f;
    std::vector<engine::Handle<DotLight>> lightObjs;
    float anglePerLight = 0.0f;
    /// The rest and the highlight sprite of the bulbs.
    std::array<engine::Sprite, 2> dots;
    /// Blink steps of the idle light show since the last sweep.
    std::int32_t count = 0;
    std::vector<engine::Handle<engine::AudioSource>> audSource;

    /// The spin control: a free spin at once, otherwise a rewarded ad whose payout spins.
    void SpinBtnPressed();
    /// Spins when the balance or a timer grant allows it, using up a free spin if any is left.
    void onClickSpinNow();
    /// Turns the wheel to a random resting step; nothing while it turns.
    void StartSpin();
    /// A rewarded ad whose payout multiplies the prize shown.
    void WatchVideoToMultiplyReward();
    /// Opens the gift box at once.
    void WatchVideoToOpenReward();
    /// Resets the prize panel.
    void ClosePanel();

    std::int32_t Coins() const { return _coins; }
    /// Keeps and shows the wheel balance.
    void Coins(std::int32_t value);
    std::int32_t SelectedReward() const { return _selectReward; }
    /// Kept within the segments; shown in selectedText while the wheel turns.
    void SelectedReward(std::int32_t value);
    std::int32_t rewardCount() const;
    /// A random resting step, 0 to 11.
    std::int32_t targetToStopOn();

    /// The idle light show (true) or the spinning one (false), in place of every routine
    /// running on the wheel.
    void AnimateWheel(bool playAnim);
    /// One tick on the first tick player that is free; none when all five are busy.
    void PlayHitClip();
    /// A tick for a peg's picture; nothing calls it.
    void HitStart(engine::SpriteRenderer& renderer);
    std::int32_t lightCount() const { return static_cast<std::int32_t>(lightObjs.size()); }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnApplicationPaused(bool paused) override;
    void OnQuit() override;
    /// A whole number drawn uniformly from 0 to `count` - 1 for a prize: the resting step
    /// and the gift box's segment.
    virtual std::int32_t DrawPrize(std::int32_t count);

  private:
    void GivePrize();
    void SetReward(std::int32_t index);
    /// The prize text of a segment; also sets the panel's statement for the segment's kind.
    std::string GetReward(std::int32_t index);
    void MultiplyReward();
    void OpenGiftBox();
    /// Raises the wheel balance and credits the same coins to the player.
    void RaiseBalance(std::int32_t coins);
    std::int32_t PrizeAt(std::int32_t index) const;
    void RefreshCaption();
    void RefreshVideoIcon();
    void ChangeActiveStateOfArray(const std::vector<engine::Handle<engine::SceneObject>>& objects,
                                  bool active);
    void SetSwitchedOn(const engine::Handle<engine::SceneObject>& object, const char* field,
                       bool active);
    void SetUpLights();
    void SetBulb(std::size_t index, const engine::Sprite& sprite);
    void SetAllBulbs(const engine::Sprite& sprite);

    engine::Sequence RotateWheel(double length, float target);
    engine::Sequence ShowHideParticles();
    engine::Sequence OpenPanel(std::int32_t n);
    engine::Sequence GiveGiftPrize();
    engine::Sequence CountTo(engine::Handle<engine::Text> text, std::int32_t from, std::int32_t to,
                             double seconds);
    engine::Sequence Chaser(std::size_t bulb);
    engine::Sequence IdleShow();

    std::int32_t _selectReward = 0;
    std::int32_t _coins = 0;
};
