/*
 * Simulates an ad network whose answers come from per-unit scripts. Loads, shows and taps put
 * timed notifications on a queue, and Tick moves its clock once per frame, ends a full-screen ad
 * whose time is up and reloads banners that are due. Network state is guarded by mutex_, and each
 * ad or banner has its own mutex; where both are held, the network's is taken first. Banner and
 * full-screen handlers are copied out under the lock and called after it is released, so they may
 * call back into the ad or the network.
 */
#include "platform/adnetwork/AdNetwork.h"

#include <algorithm>
#include <utility>

namespace adnetwork {

namespace {
// Real seconds from a show to its opened and impression notifications.
constexpr double kOpenDelay = 0.1;
// How long a tapped banner's landing page stays open.
constexpr double kLandingSeconds = 1.0;
// Real seconds from Initialize to its callback.
constexpr double kStartupSeconds = 0.5;
// The same value goes out with each paid notification, for banners and full-screen ads alike.
const AdValue kPaidValue{1500, "USD"};
const Reward kReward{10.0, "coins"};

// Only these kinds can earn a reward; for others the onReward callback given to Show is not
// called.
bool IsRewarded(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}
}  // namespace

// ---- FullScreenAd

FullScreenAd::FullScreenAd(AdNetwork& network, AdKind kind, std::string unitId,
                           std::string response)
    : network_(network), kind_(kind), unitId_(std::move(unitId)), response_(std::move(response)) {}

void FullScreenAd::Subscribe(FullScreenEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// Returns a copy, so the caller can run a handler without holding the mutex, which is not
// recursive.
FullScreenEvents FullScreenAd::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Covers this ad's own state only: Show can still fail while another full-screen ad is up or when
// the unit's script says so.
bool FullScreenAd::CanShow() const {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
}

void FullScreenAd::Show(std::function<void(Reward)> onReward) {
    network_.Show(*this, std::move(onReward));
}

// Prevents later shows only; an ad already on screen stays until it ends or is closed, and still
// sends its notifications.
void FullScreenAd::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

// ---- BannerView

BannerView::BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::Subscribe(BannerEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

BannerEvents BannerView::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void BannerView::Load() {
    network_.LoadBanner(shared_from_this());
}

void BannerView::Show() {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) {
            return;
        }
        // A view shown before its load has come back just keeps this flag; the load's answer then
        // calls BannerShown.
        visible_ = true;
    }
    // BannerShown locks the view's mutex itself, so the lock above has to be released first.
    network_.BannerShown(shared_from_this());
}

// Hiding does not stop the refreshes: Tick reloads hidden views too.
void BannerView::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void BannerView::SetPosition(AdPosition position) {
    std::lock_guard lock(mutex_);
    position_ = position;
}

// A load still under way then ends without calling loaded or failedToLoad, and Tick stops
// refreshing the view.
void BannerView::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
}

std::string BannerView::ResponseDescription() const {
    std::lock_guard lock(mutex_);
    return response_;
}

AdPosition BannerView::Position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

bool BannerView::IsVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool BannerView::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

// ---- AdNetwork

AdNetwork::AdNetwork(engine::Engine& engine)
    : engine_(engine), adapters_{{"adnetwork.MobileAds", AdapterState::Ready, "Ready"}} {
    engine_.AddPhaseHook(engine::FramePhase::Notifications, [this] { Tick(); });
}

// The worker may be running a notification that uses this network: it stops first.
AdNetwork::~AdNetwork() {
    queue_.Stop();
}

void AdNetwork::SetAdapters(std::vector<AdapterStatus> adapters) {
    std::lock_guard lock(mutex_);
    adapters_ = std::move(adapters);
}

// Replaces the unit's earlier script. A load already requested keeps the copy it took, while a
// show reads the script afresh.
void AdNetwork::Script(const std::string& unitId, UnitScript script) {
    std::lock_guard lock(mutex_);
    scripts_[unitId] = std::move(script);
}

void AdNetwork::SetDefaultScript(UnitScript script) {
    std::lock_guard lock(mutex_);
    defaultScript_ = std::move(script);
}

UnitScript AdNetwork::ScriptFor(std::string_view unitId) const {
    std::lock_guard lock(mutex_);
    return ScriptLocked(unitId);
}

// The unit's own script wins over the default, then two overrides apply. An empty identifier ends
// in an error, never in a fill. A test unit fills and can be shown whatever its script says, but
// keeps the script's timing: with fill off and a latency of 2, it still fills, after 2 seconds.
UnitScript AdNetwork::ScriptLocked(std::string_view unitId) const {
    auto it = scripts_.find(unitId);
    UnitScript script = it != scripts_.end() ? it->second : defaultScript_;
    if (unitId.empty()) {
        script.fill = false;
        script.emptyCompletion = false;
        script.noFill = {1, "Invalid ad unit."};
    }
    if (unitId.starts_with(kTestAccount)) {
        script.fill = true;
        script.emptyCompletion = false;
        script.failToShow = false;
    }
    return script;
}

// Consent is read when the load is requested, so a later change shows only in the response of the
// next load.
std::string AdNetwork::Response(const std::string& unitId) const {
    const bool personalised = consent_.PersonalisedAdsAllowed();
    return "adnetwork response for unit " + unitId +
           (personalised ? ": personalised ads"
                         : ": non-personalised ads (consent required, not obtained)");
}

void AdNetwork::Initialize(InitCallback done) {
    std::lock_guard lock(mutex_);
    // The adapter list is copied now; SetAdapters called during the wait does not change this
    // answer.
    queue_.ScheduleIn(kStartupSeconds,
                      [adapters = adapters_, done = std::move(done)] { done(adapters); });
}

void AdNetwork::Load(AdKind kind, const std::string& unitId, LoadCallback done) {
    std::lock_guard lock(mutex_);
    ++loadRequests_[unitId];
    const UnitScript script = ScriptLocked(unitId);
    queue_.ScheduleIn(script.latency, [this, kind, unitId, script, response = Response(unitId),
                                       done = std::move(done)] {
        // Tested before fill, so a script with both set completes with neither ad nor error.
        if (script.emptyCompletion) {
            done(nullptr, std::nullopt);
        } else if (script.fill) {
            done(std::make_shared<FullScreenAd>(*this, kind, unitId, response), std::nullopt);
        } else {
            done(nullptr, script.noFill);
        }
    });
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    auto view = std::make_shared<BannerView>(*this, unitId, size, position);
    std::lock_guard lock(mutex_);
    // The network keeps only weak references and the caller owns the view; entries of released
    // views are dropped here so the list does not keep growing.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(view);
    return view;
}

// Reads the script under the network's mutex, releases it, then marks the view under its own. The
// answer arrives through the queue and is discarded if the view was released or destroyed
// meanwhile.
void AdNetwork::LoadBanner(const std::shared_ptr<BannerView>& view) {
    UnitScript script;
    std::string response;
    {
        std::lock_guard lock(mutex_);
        ++loadRequests_[view->UnitId()];
        script = ScriptLocked(view->UnitId());
        response = Response(view->UnitId());
    }
    {
        std::lock_guard lock(view->mutex_);
        if (view->destroyed_) {
            return;
        }
        // Keeps Tick from starting a refresh while this load is under way.
        view->loading_ = true;
    }
    std::weak_ptr<BannerView> weak = view;
    queue_.ScheduleIn(script.latency, [this, weak, script, response] {
        std::shared_ptr<BannerView> v = weak.lock();
        if (v == nullptr) {
            return;
        }
        BannerEvents events;
        bool shownNow = false;
        {
            std::lock_guard lock(v->mutex_);
            if (v->destroyed_) {
                return;
            }
            v->loading_ = false;
            v->loaded_ = script.fill;
            // Counted from the answer, whether or not it filled: an answer at 10.5 makes the view
            // due again at 70.5.
            v->nextRefresh_ = queue_.Now() + kRefreshSeconds;
            if (script.fill) {
                v->response_ = response;
                // Each fill counts as a new ad, which may record its own impression and payment.
                v->impressionSent_ = false;
                shownNow = v->visible_;
            }
            events = v->events_;
        }
        if (script.fill && events.loaded) {
            events.loaded();
        } else if (!script.fill && events.failedToLoad) {
            events.failedToLoad(script.noFill);
        }
        // Runs after the loaded handler, which may have hidden the view; BannerShown checks
        // visibility again.
        if (shownNow) {
            BannerShown(v);
        }
    });
}

// A loaded banner that comes into view records its impression and pays, once per ad.
void AdNetwork::BannerShown(const std::shared_ptr<BannerView>& view) {
    {
        std::lock_guard lock(view->mutex_);
        if (!view->loaded_ || view->impressionSent_ || !view->visible_) {
            return;
        }
        // Set when the notification is scheduled, not when it arrives, so hiding and showing again
        // within the delay does not count the same ad twice.
        view->impressionSent_ = true;
    }
    std::weak_ptr<BannerView> weak = view;
    queue_.ScheduleIn(kOpenDelay, [weak] {
        if (auto v = weak.lock()) {
            const BannerEvents events = v->Events();
            if (events.impressionRecorded) {
                events.impressionRecorded();
            }
            if (events.paid) {
                events.paid(kPaidValue);
            }
        }
    });
}

void AdNetwork::ClickBanner(BannerView& view) {
    std::weak_ptr<BannerView> weak = view.shared_from_this();
    // Builds a queue action for one member of BannerEvents. The handler is looked up at delivery,
    // so the latest subscription is the one called.
    auto deliver = [weak](std::function<void()> BannerEvents::*event) {
        return [weak, event] {
            if (auto v = weak.lock()) {
                if (auto call = v->Events().*event) {
                    call();
                }
            }
        };
    };
    queue_.ScheduleIn(0.0, deliver(&BannerEvents::clicked));
    queue_.ScheduleIn(0.0, deliver(&BannerEvents::opened));
    queue_.ScheduleIn(kLandingSeconds, deliver(&BannerEvents::closed));
}

void AdNetwork::Show(FullScreenAd& ad, std::function<void(Reward)> onReward) {
    // The ad must already be owned by a shared_ptr. The queued actions share that ownership, so
    // the ad lives until its last notification is delivered.
    std::shared_ptr<FullScreenAd> shared = ad.shared_from_this();
    auto deliver = [shared](auto member, auto... args) {
        return [shared, member, args...] {
            if (auto call = shared->Events().*member) {
                call(args...);
            }
        };
    };
    std::lock_guard lock(mutex_);
    const UnitScript script = ScriptLocked(ad.UnitId());
    // One full-screen ad at a time: a second show fails while showing_ is set.
    bool canShow = !showing_ && !script.failToShow;
    {
        // A show uses the ad up, whether or not it could be shown.
        std::lock_guard adLock(ad.mutex_);
        // Reads shown_ before the next line sets it; the other order would make every show fail.
        canShow = canShow && !ad.shown_ && !ad.destroyed_;
        ad.shown_ = true;
    }
    if (!canShow) {
        queue_.ScheduleIn(kOpenDelay, deliver(&FullScreenEvents::failedToOpen, script.showError));
        return;
    }
    const double now = queue_.Now();
    // Both times count from the show request: with the default script, a show at 20.0 opens at
    // 20.1 and ends at 25.0, so it is open for 4.9 seconds.
    showing_ = Showing{shared, std::move(onReward), now + kOpenDelay, now + script.showSeconds,
                       IsRewarded(ad.Kind()) && script.earnsReward};
    queue_.ScheduleIn(kOpenDelay, deliver(&FullScreenEvents::opened));
    queue_.ScheduleIn(kOpenDelay, deliver(&FullScreenEvents::impressionRecorded));
    queue_.ScheduleIn(kOpenDelay, deliver(&FullScreenEvents::paid, kPaidValue));
}

// An ad closed at once still reports that it opened first.
void AdNetwork::EndShowing(bool watchedToEnd) {
    Showing ended = std::move(*showing_);
    // Moving out of an optional leaves it engaged, so it needs the reset. That also frees the
    // screen before the closed handler runs, which can therefore show the next ad.
    showing_.reset();
    // Closed at 20.04 with opensAt 20.1, the ad reports its end 0.06 seconds later; once it has
    // opened, the delay is 0.
    const double delay = std::max(0.0, ended.opensAt - queue_.Now());
    // The reward is scheduled ahead of closed, with the same delay.
    if (watchedToEnd && ended.pays && ended.onReward) {
        queue_.ScheduleIn(delay, [onReward = std::move(ended.onReward)] { onReward(kReward); });
    }
    queue_.ScheduleIn(delay, [ad = ended.ad] {
        if (auto closed = ad->Events().closed) {
            closed();
        }
    });
}

// Does nothing when no ad is up. The ad still reports closed, but its reward callback is dropped.
void AdNetwork::CloseShownAd() {
    std::lock_guard lock(mutex_);
    if (showing_) {
        EndShowing(false);
    }
}

AdsOnScreen AdNetwork::OnScreen() const {
    std::lock_guard lock(mutex_);
    AdsOnScreen screen;
    if (showing_) {
        // The end time can pass before the next Tick closes the ad, so the remaining time is held
        // at 0 or above.
        screen.fullScreen =
            ShownFullScreenAd{showing_->ad->Kind(), showing_->ad->UnitId(),
                              std::max(0.0, showing_->endsAt - queue_.Now()), showing_->pays};
    }
    for (const auto& weak : banners_) {
        if (auto view = weak.lock()) {
            std::lock_guard viewLock(view->mutex_);
            // Hidden and unloaded banners are listed too, with their flags; only destroyed or
            // released ones are left out.
            if (!view->destroyed_) {
                screen.banners.push_back({view->unitId_, view->size_, view->position_,
                                          view->visible_, view->loaded_, view});
            }
        }
    }
    return screen;
}

// Counts banner refreshes as well as explicit loads; a unit never requested gives 0.
int AdNetwork::LoadRequests(std::string_view unitId) const {
    std::lock_guard lock(mutex_);
    auto it = loadRequests_.find(unitId);
    return it != loadRequests_.end() ? it->second : 0;
}

// The clock moves first, so that what posted actions ask of the network is timed from this
// frame; posted actions run before anything is handed over, so what a notification posts in
// this frame runs in the next.
void AdNetwork::Tick() {
    const double now = engine_.RealTime();
    queue_.MoveClock(now);
    executor_.RunPosted();
    // Due views are collected first and loaded after the block, because LoadBanner takes mutex_
    // itself. The shared pointers keep them alive until then.
    std::vector<std::shared_ptr<BannerView>> refresh;
    {
        std::lock_guard lock(mutex_);
        if (showing_ && now >= showing_->endsAt) {
            EndShowing(true);
        }
        for (const auto& weak : banners_) {
            if (auto view = weak.lock()) {
                std::lock_guard viewLock(view->mutex_);
                // A nextRefresh_ of 0 means no load has been answered yet, so a view that was
                // never loaded is not refreshed.
                if (!view->destroyed_ && !view->loading_ && view->nextRefresh_ > 0.0 &&
                    now >= view->nextRefresh_) {
                    refresh.push_back(view);
                }
            }
        }
    }
    for (const auto& view : refresh) {
        LoadBanner(view);
    }
    // Comes last, so the reward and closed notifications of an ad ended above are already queued.
    queue_.Tick(now);
}

}  // namespace adnetwork
