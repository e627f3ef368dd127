/*
 * Runs the three banner slots of the facade by describing each one as a BannerLadder and handing
 * that to the banner_ladder functions, which do the loading, showing and hiding. The public load
 * methods meet in LoadBanner, which supplies a callback that builds the notification handlers for
 * a given tier. The small banners share one show path that hides first and falls back to a load;
 * the medium one is placed by its caller. Readiness, tier flags and fallback lists are
 * class-level, so they outlive a facade object.
 */
#include <fmt/format.h>

#include <exception>
#include <string>

#include "ads/adsMediationAdmob.h"
#include "analytics/Admob_LogHelper.h"
#include "analytics/Logging.h"

namespace {

using E = AdmobEvents;

void BannerLog(std::string_view line) {
    Logging::Log(line);
}

// Keeps only the view, not a copy of the text, so the text must outlive the report; the string
// literals passed in Ladder do.
BannerLadder::Report Line(std::string_view line) {
    return [line] { Logging::Log(line); };
}

BannerLadder::Report Sending(AdmobEvents event) {
    return [event] { Admob_LogHelper::LogSender(event); };
}

// A plain cast: both enums must give each position the same number, or a banner would appear in
// another place.
adnetwork::AdPosition ToNetwork(AdPosition pos) {
    return static_cast<adnetwork::AdPosition>(pos);
}

}  // namespace

// Builds a new description on each call from the current positions and ADMOB_ID. The values are
// positional, and neighbours such as the medium and low flags share a type, so swapping two would
// still compile and mix up the tiers.
BannerLadder adsMediationAdmob::Ladder(Banner banner) {
    switch (banner) {
        case Banner::First:
            return {smallBannerStatus,
                    isSmallBannerLoadedFirst,
                    FirstBanner_Medium_Ecpm,
                    FirstBanner_Low_Ecpm,
                    First_Small_Banner_Low_Ecpm,
                    SmallBanner_L_Medium_Ecpm,
                    SmallBanner_L_Low_ECPM,
                    adnetwork::kStandardBanner,
                    ToNetwork(banner1),
                    ADMOB_ID.SmallBanner_1_Medium_Ecpm,
                    ADMOB_ID.Small_banners_1_Low_Ecpm,
                    AdsLoadingStatus::NoInventory,
                    Line("FirstSmallBanner_M_Ecpm"),
                    Line("FirstSmallBanner_L_Ecpm"),
                    Line("FirstSmallBanner_M_Loaded_Ecpm"),
                    Line("FirstSmallBanner_M_Fail_Ecpm"),
                    Line("FirstSmallBanner_l_Loaded_Ecpm"),
                    Line("FirstSmallBanner_l_Fail_Ecpm")};
        case Banner::Second:
            return {small2ndBannerStatus,
                    isSmallBannerLoadedSecond,
                    SecondBanner_Medium_Ecpm,
                    SecondBanner_Low_Ecpm,
                    Second_Small_banner_Low_Ecpm,
                    SmallBanner_R_Medium_Ecpm,
                    SmallBanner_R_Low_ECPM,
                    adnetwork::kStandardBanner,
                    ToNetwork(banner2),
                    ADMOB_ID.SmallBanner_2_Medium_Ecpm,
                    ADMOB_ID.Small_banners_2_Low_Ecpm,
                    AdsLoadingStatus::NoInventory,
                    Line("SecondSmallBanner_M_Ecpm"),
                    Line("SecondSmallBanner_L_Ecpm"),
                    Line("2ndSmallBanner_M_Loaded_Ecpm"),
                    Line("2ndSmallBanner_M_Failed_Ecpm"),
                    Line("2ndSmallBanner_l_Loaded_Ecpm"),
                    Line("2ndSmallBanner_l_Fail_Ecpm"),
                    true,
                    true};
        case Banner::Medium:
            break;
    }
    // The medium slot leaves the switch and is built here, which gives the function a return on
    // every path. It reports by analytics events instead of log lines and passes NotLoaded where
    // the small slots pass NoInventory.
    return {mediumBannerStatus,
            isMediumBannerLoaded,
            MediumBanner_Medium_Ecpm,
            MediumBanner_Low_Ecpm,
            MediumbannerLowEcpm,
            MediumBannerMediumEcpm,
            MediumBannerLowEcpm,
            adnetwork::kMediumRectangle,
            adnetwork::AdPosition::BottomLeft,
            ADMOB_ID.MediumBanner_Medium_Ecpm,
            ADMOB_ID.MediumBanner_Low_Ecpm,
            AdsLoadingStatus::NotLoaded,
            Sending(E::MediumBanner_Load_MediumEcpm),
            Sending(E::MediumBanner_Load_LowEcpm),
            Sending(E::MediumBanner_Loaded_MediumEcpm),
            Sending(E::MediumBanner_NoInventory_MediumEcpm),
            Sending(E::MediumBanner_Loaded_LowEcpm),
            Sending(E::MediumBanner_NoInventory_LowEcpm),
            false,
            true};
}

bool adsMediationAdmob::IsSmallFirstBannerReady() {
    return isSmallBannerLoadedFirst;
}

bool adsMediationAdmob::IsSecondBannerReady() {
    return isSmallBannerLoadedSecond;
}

bool adsMediationAdmob::IsMediumBannerReady() {
    return isMediumBannerLoaded;
}

void adsMediationAdmob::Load_SmallBanner1() {
    LoadBanner(Banner::First);
}

void adsMediationAdmob::Load_SmallBanner2() {
    LoadBanner(Banner::Second);
}

void adsMediationAdmob::LoadMediumBanner() {
    LoadBanner(Banner::Medium);
}

void adsMediationAdmob::LoadBanner(Banner banner) {
    const BannerLadder ladder = Ladder(banner);
    // Request gets the public method of this slot: one made for Banner::Second enters through
    // Load_SmallBanner2 and comes back here with the same slot.
    void (adsMediationAdmob::*load)() =
        banner == Banner::First    ? &adsMediationAdmob::Load_SmallBanner1
        : banner == Banner::Second ? &adsMediationAdmob::Load_SmallBanner2
                                   : &adsMediationAdmob::LoadMediumBanner;
    banner_ladder::Load(
        ladder, Network(), Reachable(), Request(load),
        [this, banner](bool mediumTier) { return BannerViewEvents(banner, mediumTier); });
}

adnetwork::BannerEvents adsMediationAdmob::BannerViewEvents(Banner banner, bool mediumTier) {
    const BannerLadder ladder = Ladder(banner);
    // Weak, so that handlers stored with a view do not keep that view alive; the tier picks which
    // of the ladder's two views they belong to.
    std::weak_ptr<adnetwork::BannerView> view = mediumTier ? ladder.mediumView : ladder.lowView;
    // The handlers get a function that rebuilds the ladder, so they can work on the facade as it
    // is when a notification is handled, not as it was when the view was made.
    adnetwork::BannerEvents events = banner_ladder::ViewEvents(
        guard_, MainThread(), [this, banner] { return Ladder(banner); }, mediumTier, view,
        {BannerLog, "Banner view loaded an ad with response : ",
         "Banner view failed to load an ad with error : ", mediumTier && banner == Banner::First});
    // The small banners keep just the shared handlers; what follows is added for the medium banner
    // alone.
    if (banner != Banner::Medium) {
        return events;
    }
    // Writes a line and touches no slot state, so it needs no hop to the main thread. A value of
    // 1200 in USD gives "Banner view paid 1200 USD."
    events.paid = guard_.Wrap([](const adnetwork::AdValue& paid) {
        Logging::Log(fmt::format("Banner view paid {0} {1}.", paid.value, paid.currencyCode));
    });
    events.impressionRecorded =
        guard_.Wrap([] { Logging::Log("Banner view recorded an impression."); });
    events.clicked = guard_.Wrap([] { Logging::Log("Banner view was clicked."); });
    banner_ladder::AddContentEvents(
        events, guard_, MainThread(), ladder, mediumTier, BannerLog,
        "Banner view full screen content opened.", "Banner view full screen content closed.",
        Sending(E::MediumBanner_Displayed_MediumEcpm), Sending(E::MediumBanner_Displayed_LowEcpm),
        "Ostrel Admob:mediumBanner:Closed");
    return events;
}

// ---- show and hide

void adsMediationAdmob::Show_SmallBanner1() {
    // Hiding comes before the initialization check in ShowSmallBanner, so it happens even when
    // nothing can be shown yet.
    Hide_SmallBanner1Event();
    ShowSmallBanner(Banner::First);
}

void adsMediationAdmob::Show_SmallBanner2() {
    Hide_SmallBanner2Event();
    ShowSmallBanner(Banner::Second);
}

void adsMediationAdmob::ShowSmallBanner(Banner banner) {
    const bool first = banner == Banner::First;
    try {
        if (!isAdmobInitialized) {
            return;
        }
        const bool shown =
            first ? banner_ladder::Show(Ladder(banner), "Ostrel FirstBanner_Medium_Ecpm_Show",
                                        "Ostrel SmallBanner_First_ECPM_Show", false, BannerLog)
                  : banner_ladder::Show(Ladder(banner), "SecondBanner_Medium__Ecpm_Show",
                                        "SecondBanner_Low_Ecpm_Show", true, BannerLog);
        // With no banner shown, a load is started instead, through the same path as
        // Load_SmallBanner1 and Load_SmallBanner2.
        if (!shown) {
            LoadBanner(banner);
        }
    } catch (const std::exception& failure) {
        // The failure ends here as a log line, so a standard exception from the show or the load
        // does not reach the caller.
        Logging::Log(std::string("Small Banner Error: ") + failure.what());
    }
}

void adsMediationAdmob::ShowMediumBanner(AdPosition pos) {
    try {
        if (isAdmobInitialized) {
            // The caller's position goes into this show, whereas the ladder itself carries
            // BottomLeft. Before initialization the call does nothing.
            banner_ladder::ShowAt(Ladder(Banner::Medium), ToNetwork(pos),
                                  Sending(E::MediumBanner_Show_MediumEcpm),
                                  Sending(E::MediumBanner_Show_LowEcpm));
        }
    } catch (const std::exception& failure) {
        Logging::Log(std::string("Medium Banner Error: ") + failure.what());
    }
}

void adsMediationAdmob::Hide_SmallBanner1Event() {
    banner_ladder::Hide(Ladder(Banner::First), "Admob:smallBanner:Hide_M_Ecpm",
                        "Admob:smallBanner:Hide_L_Ecpm", false, BannerLog);
}

void adsMediationAdmob::Hide_SmallBanner2Event() {
    banner_ladder::Hide(Ladder(Banner::Second), "Admob:smallBanner:Hide_M_Ecpm",
                        "Admob:smallBanner:Hide_L_Ecpm", false, BannerLog);
}

void adsMediationAdmob::HideMediumBannerEvent() {
    banner_ladder::Hide(Ladder(Banner::Medium), "Admob:mediumBanner:Hide_M_Ecpm",
                        "Admob:mediumBanner:Hide_M_Ecpm", true, BannerLog);
}
