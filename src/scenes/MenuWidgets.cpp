/*
 * Supplies the building blocks of the menu scenes, from single widgets up to the frame that menu
 * screens share. The objects made here go through Create, and the larger helpers are put together
 * from Widget, Label, Panel and ButtonWidget. A scene calls BeginMenuScreen, which adds the
 * sounds, the canvas and the top bar, then adds its own widgets and closes with EndMenuScreen.
 * AddSceneLoader stands apart from that pair and has to be called separately.
 */
#include "scenes/MenuWidgets.h"

#include "gameplay/InfoPopup.h"
#include "menus/SoundManager.h"
#include "menus/Store.h"
#include "menus/TopBar.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/loader/SceneLoader.h"
#include "profile/UserData.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr engine::Color kPanelColor{0.05f, 0.05f, 0.1f, 0.9f};
constexpr engine::Color kButtonColor{0.95f, 0.55f, 0.1f, 1.0f};
constexpr engine::Color kBarColor{0.08f, 0.08f, 0.12f, 0.95f};

constexpr double kMusicLoopSeconds = 32.0;

/// Scene glue: plays the clip of the audio source on its object once the object starts.
class PlayOnStart : public engine::Behaviour {
  protected:
    // Looks for the source at start, not when added, so the clip and loop setting made by the
    // builder are already in place. Without a source it stays silent.
    void OnStarted() override {
        if (auto* source = Object().GetBehaviour<engine::AudioSource>()) {
            source->Play();
        }
    }
};

// The list is built on the first call and kept for the life of the program, so returning a
// reference is valid.
const std::vector<std::string>& LoaderTips() {
    static const std::vector<std::string> tips{
        "Hold the slide through the corner to fill the drift meter.",
        "Every crash into a wall takes back some of your drift.",
        "Watch a video in the garage to unlock a new car.",
    };
    return tips;
}

}  // namespace

engine::SceneObject& Create(engine::Engine& engine, std::string name, engine::SceneObject* parent,
                            bool active) {
    engine::SceneObject& object = engine.CreateObject(std::move(name), parent);
    object.SetSwitchedOn(active);
    return object;
}

// Places a child of fixed size by an offset from its parent. Negative y is towards the top, as the
// titles and the top bar show.
engine::SceneObject& Widget(engine::SceneObject& parent, std::string name, engine::Vec2 position,
                            engine::Vec2 size, bool active) {
    engine::SceneObject& widget = Create(parent.GetEngine(), std::move(name), &parent, active);
    auto& rect = widget.AddBehaviour<engine::UiRect>();
    rect.offset = position;
    rect.size = size;
    return widget;
}

// Stretches over its parent instead of taking a position and size, as suits full-screen covers.
engine::SceneObject& ScreenWidget(engine::SceneObject& parent, std::string name, bool active) {
    engine::SceneObject& widget = Create(parent.GetEngine(), std::move(name), &parent, active);
    widget.AddBehaviour<engine::UiRect>().FillParent();
    return widget;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string content,
                    engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto& text = Widget(parent, std::move(name), position, size).AddBehaviour<engine::Text>();
    text.Content(std::move(content));
    text.size = fontSize;
    return text;
}

// Returned switched off, so whoever builds one must also provide the action that opens it.
engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, std::string title,
                           engine::Vec2 size) {
    engine::SceneObject& panel = Widget(parent, std::move(name), {0, 0}, size, false);
    panel.AddBehaviour<engine::Image>().color = kPanelColor;
    // Puts the title's centre 60 units below the top edge: a panel 420 high has it at y = -150.
    Label(panel, "Title", std::move(title), {0, -size.y / 2 + 60}, {size.x - 100, 90}, 56);
    return panel;
}

engine::Button& ButtonWidget(engine::SceneObject& parent, std::string name, std::string caption,
                             engine::Vec2 position, std::function<void()> action, engine::Vec2 size,
                             bool active) {
    engine::SceneObject& widget = Widget(parent, std::move(name), position, size, active);
    engine::Button& button = AddButton(widget, std::move(action));
    // Leaves 10 units free at the left and right of the caption and 5 above and below. The child's
    // name is also a lookup key, used to change a caption later.
    Label(widget, "Label", std::move(caption), {0, 0}, {size.x - 20, size.y - 10}, 36);
    return button;
}

// Turns an existing widget into a button, so callers can add children such as marks or highlights
// before it. The widget should not have an image yet, as one is added here for the button's face.
engine::Button& AddButton(engine::SceneObject& widget, std::function<void()> action) {
    auto& image = widget.AddBehaviour<engine::Image>();
    image.color = kButtonColor;
    auto& button = widget.AddBehaviour<engine::Button>();
    button.faceImage = image;
    // The sound manager is looked up at each click and not captured, so a button works without one
    // and is merely silent.
    button.clicked.AddPersistent([] {
        if (SoundManager* sound = SoundManager::MyProperty()) {
            sound->PlayButtonSound();
        }
    });
    // An empty function would throw when called, so it is not added. A lambda with an empty body
    // is not empty in this sense and is registered as a listener that does nothing.
    if (action) {
        button.clicked.AddPersistent(std::move(action));
    }
    return button;
}

engine::Slider& SliderWidget(engine::SceneObject& parent, std::string name, engine::Vec2 position) {
    // The widget is kFingerUnits high while the visible track is only 40, which leaves more height
    // than the drawn bar for a finger.
    engine::SceneObject& widget = Widget(parent, std::move(name), position, {500, kFingerUnits});
    auto& track = Widget(widget, "Track", {0, 0}, {500, 40}).AddBehaviour<engine::Image>();
    track.color = {0.3f, 0.3f, 0.35f, 1.0f};
    auto& slider = widget.AddBehaviour<engine::Slider>();
    slider.faceImage = track;
    return slider;
}

engine::SceneObject& MenuCanvas(engine::Engine& engine, std::string name) {
    engine::SceneObject& canvas = Create(engine, std::move(name));
    canvas.AddBehaviour<engine::Canvas>();
    return canvas;
}

void AddSoundManager(engine::Engine& engine) {
    engine::SceneObject& holder = Create(engine, "SoundManager");
    // The audio source is added ahead of SoundManager, so it is already on the object when that
    // behaviour joins it.
    holder.AddBehaviour<engine::AudioSource>();
    holder.AddBehaviour<SoundManager>().buttonSound = {"ui_click", 0.1};
}

void AddMenuMusic(engine::Engine& engine) {
    engine::SceneObject& holder = Create(engine, "MenuMusic");
    auto& music = holder.AddBehaviour<engine::AudioSource>();
    music.clip = engine::AudioClip{"music_menu", kMusicLoopSeconds};
    music.loop = true;
    holder.AddBehaviour<PlayOnStart>();
}

// The behaviour sits on the holder and not on the visible panel, so closing the message switches
// off the panel alone and leaves InfoPopup as it was.
InfoPopup& AddInfoPopup(engine::SceneObject& canvas) {
    engine::SceneObject& holder = Create(canvas.GetEngine(), "InfoPopup", &canvas);
    auto& popup = holder.AddBehaviour<InfoPopup>();
    engine::SceneObject& panel = Widget(holder, "popupPnl", {0, 0}, {900, 300}, false);
    panel.AddBehaviour<engine::Image>().color = kPanelColor;
    popup.inftoText = Label(panel, "inftoText", "", {0, -40}, {860, 120}, 40);
    popup.popupPnl = panel;
    ButtonWidget(panel, "btnClose", "OK", {0, 90},
                 [panel = engine::Handle<engine::SceneObject>(panel)] {
                     if (panel) {
                         panel->SetSwitchedOn(false);
                     }
                 });
    return popup;
}

TopBar& AddTopBar(engine::SceneObject& canvas, std::string title) {
    // Centred at -465 and 150 high, the bar reaches from y = -540 to -390.
    engine::SceneObject& bar = Widget(canvas, "TopBar", {0, -465}, {1920, 150});
    bar.AddBehaviour<engine::Image>().color = kBarColor;
    auto& topBar = bar.AddBehaviour<TopBar>();
    // The title is stored in the behaviour, while the text widget made below starts empty.
    topBar.menuName = std::move(title);
    topBar.btnBackSprite = {"icon_back", {96, 96}};
    topBar.btnBack =
        ButtonWidget(bar, "btnBack", "<", {-860, 0}, [] {}, {kFingerUnits, kFingerUnits});
    // Lets the back key press this button too, so both take the same path.
    topBar.btnBack->pressedByBack = true;
    // The middle of the bar stays clear: a banner shows there.
    engine::Text& menuName = Label(bar, "txtMenuName", "", {-570, 0}, {400, 90}, 48);
    menuName.alignment = engine::TextAlignment::Left;
    topBar.txtMenuName = menuName;
    // The right-hand group starts at x = 375 (460 less half of 170) and the title ends at -370,
    // which keeps the space between them free. A wider widget on either side would cut into it.
    ButtonWidget(bar, "btnWatchVideo", "+100", {460, 0}, Call(topBar, &TopBar::OnPressWatchVideo),
                 {170, kFingerUnits});
    auto& coin = Widget(bar, "CoinIcon", {595, 0}, {70, 70}).AddBehaviour<engine::Image>();
    coin.sprite = {"icon_coin", {64, 64}};
    topBar.txtCoin = Label(bar, "txtCoin", "0", {705, 0}, {130, 90}, 44);
    topBar.btnStore = ButtonWidget(bar, "btnStore", "STORE", {865, 0}, [] {}, {170, kFingerUnits});
    return topBar;
}

void AddStorePanel(engine::SceneObject& canvas, TopBar& topBar) {
    engine::SceneObject& store = Panel(canvas, "StorePanel", "COIN STORE");
    auto& offer = store.AddBehaviour<Store>();
    ButtonWidget(store, "btnWatchAd", "WATCH AD: +100", {0, 0}, Call(offer, &Store::ShowReward),
                 {480, kFingerUnits});
    ButtonWidget(store, "btnClose", "CLOSE", {0, 200},
                 [store = engine::Handle<engine::SceneObject>(store)] {
                     if (store) {
                         store->SetSwitchedOn(false);
                     }
                 });
    // Gives the bar the panel its store button is meant for; the panel itself is created switched
    // off.
    topBar.Store = store;
}

// Uses a canvas of its own, with the loader on the root and the visible screen as a child that
// starts switched off. Hiding the screen therefore does not switch off the loader.
void AddSceneLoader(engine::Engine& engine) {
    engine::SceneObject& root = MenuCanvas(engine, "SceneLoader");
    auto& loader = root.AddBehaviour<loader::SceneLoader>();
    engine::SceneObject& screen = ScreenWidget(root, "LoadingScreen", false);
    screen.AddBehaviour<engine::Image>().color = {0.02f, 0.02f, 0.05f, 1.0f};
    Label(screen, "Title", "LOADING", {0, -120}, {800, 100}, 64);
    auto& bar = Widget(screen, "ProgressBar", {0, 40}, {900, 40}).AddBehaviour<engine::Image>();
    bar.color = {0.2f, 0.85f, 1.0f, 1.0f};
    // Starts the bar empty, so no progress shows before the loader reports some.
    bar.FillAmount(0.0f);
    loader.screen = screen;
    loader.progressBar = bar;
    loader.tipText = Label(screen, "Tip", "", {0, 160}, {1400, 80}, 36);
    // The fade choice below is a function, so the mode is read when the loader asks and not when
    // the scene is built.
    loader.tips = LoaderTips();
    // The cover fades in free mode only.
    loader.showFadeCover = [] { return UserData::GetUserData().ModeNumber() == 0; };
}

// The canvas must exist before the top bar, which is built on it. The result carries both to the
// scene and later to EndMenuScreen.
MenuScreen BeginMenuScreen(engine::Engine& engine, std::string title) {
    AddSoundManager(engine);
    AddMenuMusic(engine);
    engine::SceneObject& canvas = MenuCanvas(engine);
    return {canvas, AddTopBar(canvas, std::move(title))};
}

// Needs the top bar from BeginMenuScreen, because the store panel is linked to it. The const
// applies to the pair only; the canvas and the bar it refers to are still changed.
void EndMenuScreen(const MenuScreen& screen) {
    AddStorePanel(screen.canvas, screen.topBar);
    AddInfoPopup(screen.canvas);
}

}  // namespace scenes
