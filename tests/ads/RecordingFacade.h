#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/adCallingData.h"

/// An ad facade for tests: it records every operation called on it, answers each readiness
/// question with the flag the test sets, and pays the pending reward when the test says so.
///
/// calls holds one entry per call, in order: the operation's name, with the banner position
/// in brackets for ShowMediumBanner ("ShowMediumBanner(BottomLeft)"). shown holds the
/// full-screen ads that were really shown: "interstitial", "rewarded video" or "rewarded
/// interstitial", each only when its readiness flag was set at the time of the show. Shows do
/// not change the flags.
class RecordingFacade : public adCallingData {
  public:
    /// No reward is pending when a test starts, whatever earlier tests left behind.
    RecordingFacade() { NotifyReward = nullptr; }

    std::vector<std::string> calls;
    std::vector<std::string> shown;

    bool interstitialAdReady = false;
    bool smallFirstBannerReady = false;
    bool secondBannerReady = false;
    bool mediumBannerReady = false;
    bool rewardedAdReady = false;
    bool rewardedInterstitialAdReady = false;

    /// The number of calls of the operation `name`, whatever their arguments.
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [name](const auto& c) {
            return std::string_view(c).substr(0, c.find('(')) == name;
        }));
    }

    /// Pays the pending reward as the ad's payout moment does; false when none is pending.
    bool PayOut() { return PayReward(); }

    static std::string_view PositionName(AdPosition pos) {
        constexpr std::string_view kNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                               "BottomLeft", "BottomRight", "Center"};
        return kNames[static_cast<int>(pos)];
    }

    bool IsInterstitialAdReady() override {
        return Answer("IsInterstitialAdReady", interstitialAdReady);
    }
    void ShowInterstitialAd() override {
        Show("ShowInterstitialAd", interstitialAdReady, "interstitial");
    }
    void LoadInterstitialAd() override { calls.emplace_back("LoadInterstitialAd"); }
    bool IsSmallFirstBannerReady() override {
        return Answer("IsSmallFirstBannerReady", smallFirstBannerReady);
    }
    void Load_SmallBanner1() override { calls.emplace_back("Load_SmallBanner1"); }
    void Show_SmallBanner1() override { calls.emplace_back("Show_SmallBanner1"); }
    void Hide_SmallBanner1Event() override { calls.emplace_back("Hide_SmallBanner1Event"); }
    bool IsSecondBannerReady() override { return Answer("IsSecondBannerReady", secondBannerReady); }
    void Load_SmallBanner2() override { calls.emplace_back("Load_SmallBanner2"); }
    void Show_SmallBanner2() override { calls.emplace_back("Show_SmallBanner2"); }
    void Hide_SmallBanner2Event() override { calls.emplace_back("Hide_SmallBanner2Event"); }
    bool IsMediumBannerReady() override { return Answer("IsMediumBannerReady", mediumBannerReady); }
    void LoadMediumBanner() override { calls.emplace_back("LoadMediumBanner"); }
    void ShowMediumBanner(AdPosition pos) override {
        calls.push_back("ShowMediumBanner(" + std::string(PositionName(pos)) + ")");
    }
    void HideMediumBannerEvent() override { calls.emplace_back("HideMediumBannerEvent"); }
    bool IsRewardedAdReady() override { return Answer("IsRewardedAdReady", rewardedAdReady); }
    void LoadRewardedVideo() override { calls.emplace_back("LoadRewardedVideo"); }
    void ShowRewardedVideo(RewardUserDelegate _delegate) override {
        NotifyReward = std::move(_delegate);
        Show("ShowRewardedVideo", rewardedAdReady, "rewarded video");
    }
    void LoadRewardedInterstitial() override { calls.emplace_back("LoadRewardedInterstitial"); }
    void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override {
        NotifyReward = std::move(_delegate);
        Show("ShowRewardedInterstitialAd", rewardedInterstitialAdReady, "rewarded interstitial");
    }
    bool IsRewardedInterstitialAdReady() override {
        return Answer("IsRewardedInterstitialAdReady", rewardedInterstitialAdReady);
    }

  private:
    bool Answer(const char* operation, bool ready) {
        calls.emplace_back(operation);
        return ready;
    }
    void Show(const char* operation, bool ready, const char* ad) {
        calls.emplace_back(operation);
        if (ready) {
            shown.emplace_back(ad);
        }
    }
};
