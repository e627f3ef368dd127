/*
 * Builds the home screen: a panel with logo and buttons, and over it the quit question, the
 * settings pop-up and two reward panels, which start switched off. The buttons sit under an object
 * of their own, so a pop-up can have them hidden while the logo and the cars stay. Click actions
 * hold handles to the objects they touch and test them before use. The pop-ups are built before
 * the buttons that open them, because those actions need the finished panel.
 */
#include "menus/MainMenu.h"
#include "menus/MobileControllerType.h"
#include "menus/OnEnableDisable.h"
#include "menus/SettingPopUp.h"
#include "menus/TopBar.h"
#include "platform/compat/Platform.h"
#include "rewards/DailyRewardHandler.h"
#include "scenes/Ghost.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RewardPanels.h"

#include <string>

namespace scenes {

namespace {

/// The maker's page of its games that the more-games button opens.
constexpr const char* kDeveloperPage = "https://apps.example.com/developer/driftgame-studio";

// Binds a MainMenu method that takes a panel to that panel, giving the argument-free action a
// button expects. The click does nothing once either object is gone.
template <class Operation>
std::function<void()> WithPanel(MainMenu& menu, engine::SceneObject& panel, Operation operation) {
    return [menu = engine::Handle<MainMenu>(menu),
            panel = engine::Handle<engine::SceneObject>(panel), operation] {
        if (menu && panel) {
            (menu.Get()->*operation)(*panel);
        }
    };
}

/// The three steering buttons; each shows its highlight (its first child) when chosen.
void BuildSteeringChooser(engine::SceneObject& popup) {
    engine::SceneObject& row = Widget(popup, "Steering", {0, 120}, {1000, 160});
    Label(row, "Caption", "STEERING", {-400, 0}, {200, 60}, 32);
    auto& chooser = row.AddBehaviour<MobileControllerType>();
    // The captions, names and modes are matched by index, so a change of order has to be made in
    // all three arrays.
    const char* captions[] = {"BUTTONS", "WHEEL", "TILT"};
    const char* names[] = {"btnTouchScreen", "btnSteeringWheel", "btnGyro"};
    void (MobileControllerType::*modes[])() = {&MobileControllerType::touchscreen,
                                               &MobileControllerType::steeringwheel,
                                               &MobileControllerType::gyro};
    for (int i = 0; i < 3; ++i) {
        // The buttons stand at x = -120, 120 and 360, in line with the quality buttons of the
        // settings pop-up.
        engine::SceneObject& widget =
            Widget(row, names[i], {static_cast<float>(i) * 240 - 120, 0}, {220, kFingerUnits});
        // Has to be created before the label, since the highlight is found as the first child. It
        // is 16 units larger than the button each way, which leaves a rim of 8 units on every
        // side.
        Widget(widget, "Highlight", {0, 0}, {236, kFingerUnits + 16})
            .AddBehaviour<engine::Image>()
            .color = {0.2f, 0.85f, 1.0f, 1.0f};
        engine::Button& button = AddButton(widget, Call(chooser, modes[i]));
        // A second listener beside the mode's own: it gives the chooser the clicked button, which
        // the mode methods do not receive.
        button.clicked.AddPersistent([chooser = engine::Handle<MobileControllerType>(chooser),
                                      self = engine::Handle<engine::Button>(button)] {
            if (chooser && self) {
                chooser->UnselectAll(*self);
            }
        });
        Label(widget, "Label", captions[i], {0, 0}, {200, 80}, 32);
        chooser.TypeBtn.emplace_back(button);
    }
}

// Whether level mode shows the ghost of the level's best run: a button that switches it.
void BuildGhostSwitch(engine::SceneObject& popup) {
    // Used both for the first caption and after each click, so the text follows the stored value.
    // An absent key reads as 1 and shows "GHOST ON".
    const auto caption = [](engine::Engine& engine) {
        return engine.Prefs().ReadInt(kGhostShownKey, 1) != 0 ? "GHOST ON" : "GHOST OFF";
    };
    // Built with an empty action because the real one needs the button's label, which exists only
    // once ButtonWidget has returned.
    engine::Button& button = ButtonWidget(popup, "btnGhost", caption(popup.GetEngine()),
                                          {-400, 290}, {}, {260, kFingerUnits});
    // Relies on ButtonWidget naming its text child "Label"; the result of the lookup is used
    // without a null test, so the two names must stay equal.
    button.clicked.AddPersistent(
        [label = engine::Handle<engine::Text>(
             *button.Object().FindChild("Label")->GetBehaviour<engine::Text>()),
         caption] {
            if (engine::Text* text = label.Get()) {
                engine::Engine& engine = text->GetEngine();
                // Any value but 0 counts as on. With no stored value the first click reads 1 and
                // writes 0, and the next one writes 1 again.
                engine.Prefs().WriteInt(kGhostShownKey,
                                        engine.Prefs().ReadInt(kGhostShownKey, 1) != 0 ? 0 : 1);
                text->Content(caption(engine));
            }
        });
}

/// The question the quit buttons ask first; the menu's buttons wait behind it.
engine::SceneObject& BuildQuitQuestion(engine::SceneObject& canvas, engine::SceneObject& hidden,
                                       TopBar& topBar) {
    // Panel returns it switched off; the action that asks the question switches it on, and "NO"
    // switches it off again.
    engine::SceneObject& question = Panel(canvas, "QuitPanel", "Quit the game?", {900, 420});
    question.GetBehaviour<engine::Image>()->blocksClicks = true;
    question.AddBehaviour<OnEnableDisable>().Model = hidden;
    ButtonWidget(question, "btnYes", "YES", {-180, 80}, Call(topBar, &TopBar::ExitApp));
    ButtonWidget(question, "btnNo", "NO", {180, 80},
                 [question = engine::Handle<engine::SceneObject>(question)] {
                     if (question) {
                         question->SetSwitchedOn(false);
                     }
                 });
    return question;
}

// Returns the pop-up switched off, for the caller to attach to a button. The rows are 140 units
// apart, from -300 for sound to 120 for steering, with the save button and the ghost switch below
// them at 290.
engine::SceneObject& BuildSettingsPopup(engine::SceneObject& canvas, engine::SceneObject& hidden) {
    engine::SceneObject& popup = Panel(canvas, "SettingsPopup", "SETTINGS", {1200, 960});
    popup.AddBehaviour<OnEnableDisable>().Model = hidden;
    auto& settings = popup.AddBehaviour<SettingPopUp>();
    Label(popup, "SoundCaption", "SOUND", {-400, -300}, {200, 60}, 32);
    settings.sldrValume = SliderWidget(popup, "sldrValume", {100, -300});
    Label(popup, "MusicCaption", "MUSIC", {-400, -160}, {200, 60}, 32);
    settings.sldrMusic = SliderWidget(popup, "sldrMusic", {100, -160});
    Label(popup, "QualityCaption", "QUALITY", {-400, -20}, {200, 60}, 32);
    const char* qualities[] = {"LOW", "MEDIUM", "HIGH"};
    // The index doubles as the quality passed to SetQuality and as the position in btnQuality: LOW
    // is 0, MEDIUM 1 and HIGH 2.
    for (std::int32_t i = 0; i < 3; ++i) {
        settings.btnQuality.emplace_back(
            ButtonWidget(popup, std::string("btnQuality") + qualities[i], qualities[i],
                         {static_cast<float>(i) * 240 - 120, -20},
                         Call(settings, &SettingPopUp::SetQuality, i), {220, kFingerUnits}));
    }
    BuildSteeringChooser(popup);
    settings.btnSave = ButtonWidget(popup, "btnSave", "SAVE", {0, 290}, [] {});
    BuildGhostSwitch(popup);
    return popup;
}

}  // namespace

void BuildMainMenuScene(engine::Engine& engine) {
    MenuScreen screen = BeginMenuScreen(engine, "MAIN MENU");
    engine::SceneObject& canvas = screen.canvas;

    engine::SceneObject& panel = Widget(canvas, "MainMenuPanel", {0, 60}, {1920, 960});
    auto& menu = panel.AddBehaviour<MainMenu>();
    menu.moreGamesAddress = kDeveloperPage;
    // The game's name between two cars sliding towards it.
    Label(panel, "Logo", "DRIFT", {0, -300}, {600, 150}, 120);
    // The sign of `side` mirrors both place and tilt: the left car stands at x = -420 turned by
    // -60 degrees, the right one at 420 turned by 60.
    for (const float side : {-1.0f, 1.0f}) {
        auto& car = Widget(panel, side < 0 ? "CarLeft" : "CarRight", {side * 420, -300}, {70, 140})
                        .AddBehaviour<engine::Image>();
        car.sprite = {"car", {70, 140}};
        car.color =
            side < 0 ? engine::Color{0.9f, 0.2f, 0.2f, 1} : engine::Color{0.2f, 0.5f, 0.95f, 1};
        car.Object().GetTransform().LocalEuler({0, 0, side * 60});
    }
    // Kept apart from the panel so that the pop-ups can be given these buttons alone as the object
    // to hide.
    engine::SceneObject& buttons = Widget(panel, "Buttons", {0, 0}, {1920, 960});
    ButtonWidget(buttons, "btnPlay", "PLAY", {0, -120}, Call(menu, &MainMenu::Play), {480, 140});
    ButtonWidget(buttons, "btnDailyReward", "DAILY REWARD", {-600, 80},
                 Call(menu, &MainMenu::OnDailyRewardClicked), {420, kFingerUnits});
    ButtonWidget(buttons, "btnWheel", "PRIZE WHEEL", {-600, 240},
                 Call(menu, &MainMenu::OnWheelClicked), {420, kFingerUnits});
    ButtonWidget(buttons, "btnMoreGames", "MORE GAMES", {600, 240},
                 Call(menu, &MainMenu::moreGames), {420, kFingerUnits});
    // A page in a browser is left by the browser, not by the game: it has no quit.
    if (!compat::kBrowser) {
        engine::SceneObject& question = BuildQuitQuestion(canvas, buttons, screen.topBar);
        // One action serves two ways out, the back button and EXIT, so both ask before quitting.
        auto ask = [question = engine::Handle<engine::SceneObject>(question)] {
            if (question) {
                question->SetSwitchedOn(true);
            }
        };
        screen.topBar.OnbackPressed = {ask};
        ButtonWidget(buttons, "btnExit", "EXIT", {0, 300}, ask);
    }

    engine::SceneObject& settings = BuildSettingsPopup(canvas, buttons);
    ButtonWidget(buttons, "btnSettings", "SETTINGS", {600, 80},
                 WithPanel(menu, settings, &MainMenu::OpenPnl), {420, kFingerUnits});

    // Both panels start switched off and empty; the builders below fill them, and the menu keeps
    // references to them for its reward buttons.
    engine::SceneObject& dailyReward = ScreenWidget(canvas, "DailyReward", false);
    engine::SceneObject& fortuneWheel = ScreenWidget(canvas, "FortuneWheel", false);
    menu.DailyReward = dailyReward;
    menu.FortuneWheel = fortuneWheel;
    // The reward panels close through the main menu, which decides what shows next.
    BuildDailyRewardPanel(engine, dailyReward, Call(menu, &MainMenu::OnCrossDailyReward));
    // The handler can be found only after the panel's builder has run, since ScreenWidget adds
    // nothing but a rectangle. The test covers a panel that has none.
    if (auto* calendar = dailyReward.GetBehaviour<DailyRewardHandler>()) {
        calendar->mainMenuButtons = buttons;
    }
    BuildFortuneWheelPanel(engine, fortuneWheel, Call(menu, &MainMenu::OncrossClicked_wheel));

    // Comes last, so the store panel and the message pop-up are created after the rest of the
    // canvas's content.
    EndMenuScreen(screen);
}

}  // namespace scenes
