#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnetwork {

class BannerView;

/// The seven places a banner can sit, as the network numbers them.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

/// The kinds of full-screen ad the network serves.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// A banner size in the network's units.
struct AdSize {
    int width;
    int height;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

/// The full-screen ad on screen.
struct ShownFullScreenAd {
    AdKind kind;
    std::string unitId;
    /// Real seconds until it closes by itself.
    double remainingSeconds;
    /// Whether the player earns its reward by watching to the end (rewarded kinds only).
    bool pays;
};

/// One banner view that exists (created and not destroyed).
struct ShownBanner {
    std::string unitId;
    AdSize size;
    AdPosition position;
    bool visible;
    /// Holds an ad; a visible view without one shows as an empty frame.
    bool loaded;
    /// The view itself, for a front end to pass a tap on it to AdNetwork::ClickBanner.
    std::weak_ptr<BannerView> view;
};

/// What the primary network has on screen, for a front end to draw. A snapshot: taking it
/// changes nothing.
struct AdsOnScreen {
    std::optional<ShownFullScreenAd> fullScreen;
    std::vector<ShownBanner> banners;
};

}  // namespace adnetwork
