/*
 * Drives the three banner placements, each with a medium and a low tier, through the shared
 * banner_ladder functions. Ladder gathers one placement's status, flags, views, ad unit ids and
 * reports; requests, shows, hides and event handlers each build a fresh one instead of keeping it.
 * A request goes through LoadBanner, which hands over the ladder together with a factory for the
 * view's events. The small banners hide before they show and request a load when the show reports
 * false, while the big banner does neither.
 */
#include <exception>
#include <string>

#include "ads/second/AdmobController.h"
#include "ads/second/BrivexLogger.h"
#include "ads/second/Logging.h"

namespace second {

namespace {

using B = Brivex_Events;

// The closure keeps only the view, not a copy of the text, so callers must pass string literals or
// other text that outlives the ladder.
BannerLadder::Report Line(std::string_view line) {
    return [line] { Logging::Log(line); };
}

// The event goes out when the report is called, not when it is made. Ladder also runs for hides,
// so building one must not send anything.
BannerLadder::Report Sending(Brivex_Events event) {
    return [event] { BrivexLogger::LogSender(event); };
}

}  // namespace

// The live facade's ladders with this facade's texts; each request writes its line after
// the load and hide.
BannerLadder AdmobController::Ladder(Banner banner) {
    switch (banner) {
        case Banner::First:
            // Values are matched to BannerLadder by position, and neighbours often share a type:
            // swapping smallBanner_1_Medium with smallBanner_1_Low would still compile and cross
            // the two tiers.
            return {smallBannerStatus,
                    isBanner1_Loaded,
                    firstBanner_Medium_eCPM,
                    firstBanner_Low_eCPM,
                    smallBanner1_Low_eCPM,
                    smallBanner_1_Medium,
                    smallBanner_1_Low,
                    adnetwork::kStandardBanner,
                    position_Banner1,
                    adUnitIDs.smallBanner1_Medium,
                    adUnitIDs.smallBanner1_Low,
                    AdsLoadingStatus::NoInventory,
                    Line("Brivex-FirstSmallBanner_M_Ecpm"),
                    Line("Brivex-FirstSmallBanner_L_Ecpm"),
                    Line("Brivex-FirstSmallBanner_M_Loaded_Ecpm"),
                    Line("Brivex-FirstSmallBanner_M_Fail_Ecpm"),
                    Line("Brivex-FirstSmallBanner_l_Loaded_Ecpm"),
                    Line("Brivex-FirstSmallBanner_l_Fail_Ecpm"),
                    false,
                    false,
                    true};
        case Banner::Second:
            return {small2ndBannerStatus,
                    isBanner2_Loaded,
                    secondBanner_Medium_eCPM,
                    secondBanner_Low_eCPM,
                    smallBanner2_Low_eCPM,
                    smallBanner_2_Medium,
                    smallBanner_2_Low,
                    adnetwork::kStandardBanner,
                    position_Banner2,
                    adUnitIDs.smallBanner2_Medium,
                    adUnitIDs.smallBanner2_Low,
                    AdsLoadingStatus::NoInventory,
                    Line("Brivex-SecondSmallBanner_M_Ecpm"),
                    Line("Brivex-SecondSmallBanner_L_Ecpm"),
                    Line("Brivex-2ndSmallBanner_M_Loaded_Ecpm"),
                    Line("Brivex-2ndSmallBanner_M_Failed_Ecpm"),
                    Line("Brivex-2ndSmallBanner_l_Loaded_Ecpm"),
                    Line("Brivex-2ndSmallBanner_l_Fail_Ecpm"),
                    true,
                    true,
                    true};
        case Banner::Big:
            break;
    }
    // Big breaks out of the switch to end here, so the function finishes on a return. Its ladder
    // carries NotLoaded where the small ones carry NoInventory, a fixed position in place of a
    // field, and reports that send events instead of writing log lines.
    return {mediumBannerStatus,
            isBigBanner_Loaded,
            checkbigBanner_Medium_eCPM,
            check_bigBanner_Low_eCPM,
            bigBanner_Low_eCPM,
            bigBanner_Medium,
            bigBanner_Low,
            adnetwork::kMediumRectangle,
            adnetwork::AdPosition::BottomLeft,
            adUnitIDs.bigBanner_Medium,
            adUnitIDs.bigBanner_Low,
            AdsLoadingStatus::NotLoaded,
            Sending(B::MediumBanner_Load_MediumEcpm),
            Sending(B::MediumBanner_Load_LowEcpm),
            Sending(B::MediumBanner_Loaded_MediumEcpm),
            Sending(B::MediumBanner_NoInventory_MediumEcpm),
            Sending(B::MediumBanner_Loaded_LowEcpm),
            Sending(B::MediumBanner_NoInventory_LowEcpm),
            false,
            true,
            true};
}

// The static flag alone decides. Neither isAdmobReadyToGo nor the view pointers are consulted, so
// true does not promise that a show will get past its own check.
bool AdmobController::checkBanner1_Ready() {
    return isBanner1_Loaded;
}

bool AdmobController::checkBanner2_Ready() {
    return isBanner2_Loaded;
}

bool AdmobController::checkBigBanner_Ready() {
    return isBigBanner_Loaded;
}

void AdmobController::banner1_Requesting() {
    LoadBanner(Banner::First);
}

void AdmobController::banner2_Requesting() {
    LoadBanner(Banner::Second);
}

void AdmobController::BigBanner_Requesting() {
    LoadBanner(Banner::Big);
}

void AdmobController::LoadBanner(Banner banner) {
    // The pointers name virtual methods, so a call through one reaches an override if a subclass
    // has it.
    void (AdmobController::*load)() = banner == Banner::First ? &AdmobController::banner1_Requesting
                                      : banner == Banner::Second
                                          ? &AdmobController::banner2_Requesting
                                          : &AdmobController::BigBanner_Requesting;
    banner_ladder::Load(
        Ladder(banner), Network(), Reachable(), Request(load),
        [this, banner](bool mediumTier) { return BannerViewEvents(banner, mediumTier); });
}

// Only small banner 2's medium tier writes a line where a load result arrives.
adnetwork::BannerEvents AdmobController::BannerViewEvents(Banner banner, bool mediumTier) {
    const BannerLadder ladder = Ladder(banner);
    const bool errorLine = mediumTier && banner == Banner::Second;
    // Points at the view held by the tier's field at this moment, without keeping it alive. The
    // field must be filled before this runs, because a weak pointer taken from an empty one stays
    // empty even if a view is stored later.
    std::weak_ptr<adnetwork::BannerView> view = mediumTier ? ladder.mediumView : ladder.lowView;
    // The ladder goes in as a callable, so each call to it reads the ad unit ids and positions
    // afresh rather than those from when the view was requested.
    adnetwork::BannerEvents events = banner_ladder::ViewEvents(
        guard_, MainThread(), [this, banner] { return Ladder(banner); }, mediumTier, view,
        {&Logging::Log,
         {},
         errorLine ? "Brivex-Banner view failed to load an ad with error : " : "",
         true});
    if (banner == Banner::Big) {
        banner_ladder::AddContentEvents(
            events, guard_, MainThread(), ladder, mediumTier, &Logging::Log,
            "Brivex-Banner view full screen content opened.",
            "Brivex-Banner view full screen content closed.",
            Sending(B::MediumBanner_Displayed_MediumEcpm),
            Sending(B::MediumBanner_Displayed_LowEcpm), "Brivex-Admob:mediumBanner:Closed");
    }
    return events;
}

// ---- show and hide

void AdmobController::show_SmallBanner1() {
    // Runs before the readiness check and outside the try block in ShowSmallBanner, so a show that
    // is then turned away still leaves the hide done, and an exception from the hide reaches the
    // caller.
    hide_SmallBanner1();
    ShowSmallBanner(Banner::First);
}

void AdmobController::show_SmallBanner2() {
    hide_SmallBanner2();
    ShowSmallBanner(Banner::Second);
}

void AdmobController::ShowSmallBanner(Banner banner) {
    // Expects First or Second; Big would be paired with the second banner's texts.
    const bool first = banner == Banner::First;
    try {
        if (!isAdmobReadyToGo) {
            return;
        }
        const bool shown =
            first ? banner_ladder::Show(Ladder(banner), "Brivex-FirstBanner_Medium_Ecpm_Show",
                                        "Brivex-SmallBanner_First_ECPM_Show", false, &Logging::Log)
                  : banner_ladder::Show(Ladder(banner), "Brivex-SecondBanner_Medium__Ecpm_Show",
                                        "Brivex-SecondBanner_Low_Ecpm_Show", true, &Logging::Log);
        // For example, when Show returns false for Second, LoadBanner picks banner2_Requesting and
        // the second ladder. A load that throws is still caught and logged below.
        if (!shown) {
            LoadBanner(banner);
        }
    } catch (const std::exception& failure) {
        Logging::Log(std::string("Brivex-Small Banner Error: ") + failure.what());
    }
}

void AdmobController::show_Bigbanner(AdPosition pos) {
    try {
        // A call before isAdmobReadyToGo is set is dropped without a log line. The caller's pos is
        // passed beside the ladder, which has its own BottomLeft entry.
        if (isAdmobReadyToGo) {
            banner_ladder::ShowAt(Ladder(Banner::Big), pos,
                                  Sending(B::MediumBanner_Show_MediumEcpm),
                                  Sending(B::MediumBanner_Show_LowEcpm));
        }
    } catch (const std::exception& failure) {
        Logging::Log(std::string("Brivex-Medium Banner Error: ") + failure.what());
    }
}

void AdmobController::hide_SmallBanner1() {
    banner_ladder::Hide(Ladder(Banner::First), "Brivex-Admob:smallBanner:Hide_M_Ecpm",
                        "Brivex-Admob:smallBanner:Hide_L_Ecpm", false, &Logging::Log);
}

void AdmobController::hide_SmallBanner2() {
    banner_ladder::Hide(Ladder(Banner::Second), "Brivex-Admob:smallBanner:Hide_M_Ecpm",
                        "Brivex-Admob:smallBanner:Hide_L_Ecpm", false, &Logging::Log);
}

void AdmobController::hide_BigBanner() {
    banner_ladder::Hide(Ladder(Banner::Big), "Brivex-Admob:mediumBanner:Hide_M_Ecpm",
                        "Brivex-Admob:mediumBanner:Hide_M_Ecpm", true, &Logging::Log);
}

}  // namespace second
