/*
 * Builds a small game in memory for the shell tests, so they can drive real components without
 * content files. The constructor registers one builder per scene, and openMenu() or openGameplay()
 * makes the engine call it. A builder creates the object tree, wires the components to one another
 * and keeps handles to the parts that tests look at. Both builders start with persistentShell(),
 * so going from one scene to the other brings a second ledger and sound manager. Set withLedger
 * and allowances before opening a scene, since they are read while it is built.
 */
#pragma once
// The shell's two scenes built in code: a menu ("ShellMenu") with the ledger, the sound manager,
// the menu manager and a three-item store, and a gameplay scene ("ShellGameplay", build index 2)
// with the handler and three level templates, level 1 with a cut-scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/save/PrefKeys.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/MainMenu_Manager.h"
#include "game/shell/SelectionStoreHandler.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/TimerScript.h"

namespace ts::test {

// The lambdas given to the engine capture this, so a world must stay at the address where it was
// constructed.
class ShellWorld {
  public:
    static constexpr int kLevels = 3;
    static constexpr int kItems = 3;

    // The log sink is added in the body, when lines has already been constructed, and before any
    // scene is loaded, so messages from scene loading are recorded too.
    ShellWorld() : engine(options()) {
        engine.log().addSink([this](std::string_view l) { lines.emplace_back(l); });
        engine.catalogue().add({"ShellMenu", 0, {}, [this](Engine& e) { return buildMenu(e); }});
        engine.catalogue().add(
            {"ShellGameplay", 2, {}, [this](Engine& e) { return buildGameplay(e); }});
    }

    /// Loads the menu and runs its first frame.
    void openMenu() {
        engine.loadScene("ShellMenu");
        engine.runFrame();
    }
    /// Loads the gameplay scene and runs its first frame.
    void openGameplay() {
        engine.loadScene("ShellGameplay");
        engine.runFrame();
    }
    /// Runs frames until `pred` holds, at most `limit`; the number run, or -1.
    template <class P>
    int runUntil(P pred, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.runFrame();
            if (pred()) return i;
        }
        return -1;
    }
    // Compares whole lines, not parts of them. The list is not cleared between scene loads, so a
    // match may come from an earlier scene.
    bool logged(std::string_view line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // Reads the stored preference rather than the ledger, so it also works with withLedger false;
    // an unset key counts as 0.
    int balance() const { return engine.prefs().getInt(keys::TotalCoinsEarned, 0); }
    MainMenu_Manager* menu() { return MainMenu_Manager::live(engine); }
    GameplayScript_Handler* handler() { return GameplayScript_Handler::live(engine); }
    StoreScriptHandler* ledger() { return StoreScriptHandler::live(engine); }
    // Goes through the handler's current level, not through the templates built below, and gives
    // null while there is no handler or no current level. Ask again after a scene load, because
    // the current level may be another one.
    TimerScript* timer() {
        auto* h = handler();
        return h && h->currentLevelModel ? h->currentLevelModel->timerScript.get() : nullptr;
    }

    // Mutable because balance() is const and still has to call engine.prefs().
    mutable Engine engine;
    std::vector<std::string> lines;
    // False leaves the ledger out of both scenes, for tests of how the shell behaves without one.
    bool withLedger = true;
    // Seconds per level, indexed by level number. buildGameplay() reads kLevels entries without a
    // check, so a replacement needs at least three.
    std::vector<float> allowances{60, 60, 60};

    // Menu handles.
    Ref<SelectionStoreHandler> store;
    Ref<SceneObject> mainPanel, selection, levelSelection, loadingPanel, settings, notEnough;
    Ref<SceneObject> left, right, select, buy, cost;
    std::vector<Ref<SceneObject>> items, locks;
    std::vector<Ref<Label>> coinLabels;
    Ref<Label> percent, costText;
    Ref<Image> bar, soundButton;
    // Gameplay handles.
    Ref<SceneObject> objDialoug, pause, failed, complete, offer, skip, loading, gpButton;
    Ref<Label> objText, timerText, countUp;
    Ref<Image> spinner;

  private:
    static Engine::Options options() {
        Engine::Options o;
        // A fixed step of 1/60 s makes frame counts stand for time: at time scale 1, 60 frames are
        // one second and 6 frames are 0.1 s.
        o.realDelta = 1.0 / 60.0;
        return o;
    }
    // The active flag is set before the caller adds components or children, so an object meant to
    // start hidden is inactive from the outset.
    static std::unique_ptr<SceneObject> make(Engine& e, std::string name, bool active = true) {
        auto o = std::make_unique<SceneObject>(e, std::move(name));
        o->setActive(active);
        return o;
    }
    // The parent takes ownership; the returned reference is for wiring and for adding components.
    static SceneObject& child(Engine& e, SceneObject& parent, std::string name,
                              bool active = true) {
        return parent.adoptChild(make(e, std::move(name), active));
    }

    // Appends to out, whose objects the builder then hands over to the engine.
    void persistentShell(Engine& e, std::vector<std::unique_ptr<SceneObject>>& out) {
        if (withLedger) {
            auto ledger = make(e, "Ledger");
            auto& l = ledger->add<StoreScriptHandler>();
            // Indexed by level: finishing level 1 is worth 200 and level 2 nothing.
            l.rewardPerLevels = {100, 200, 0};
            // Indexed by store item. Item 0 is free, and the starting balance of 500 covers item 1
            // at 300 but not item 2 at 600, so both answers of the store can be tested.
            l.costOfProduct = {0, 300, 600};
            out.push_back(std::move(ledger));
        }
        auto sound = make(e, "Sound");
        auto& music = child(e, *sound, "Music").add<AudioSource>();
        auto& sfx = child(e, *sound, "Sfx").add<AudioSource>();
        auto& jingles = child(e, *sound, "Jingles").add<AudioSource>();
        auto& s = sound->add<SoundManager>();
        s.mainMenuSound = {"menuMusic"};
        s.gamePlaySound = {"rideMusic"};
        s.buttonClick = {"click"};
        s.musicSource = &music;
        s.sfxSource = &sfx;
        s.levelFail_CompleteSource = &jingles;
        // Moving the unique_ptr leaves the object itself where it is, so the pointers to the three
        // sources stay valid.
        out.push_back(std::move(sound));
    }

    std::vector<std::unique_ptr<SceneObject>> buildMenu(Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> out;
        persistentShell(e, out);
        auto ui = make(e, "UI");
        mainPanel = &child(e, *ui, "Main");
        // Assigning a new list drops the labels of an earlier menu; the push_back below then adds
        // the selection screen's label, giving two.
        coinLabels = {&child(e, *mainPanel, "Coins").add<Label>()};
        selection = &child(e, *ui, "Selection", false);
        coinLabels.push_back(&child(e, *selection, "Coins").add<Label>());
        // This builder runs at each menu load. Without the clear, a second openMenu() would leave
        // six entries, the first three from the old scene.
        items.clear();
        // Item 0 starts visible and the other two hidden, so the store opens on the first item.
        for (int i = 0; i < kItems; ++i)
            items.push_back(&child(e, *selection, "Item" + std::to_string(i), i == 0));
        left = &child(e, *selection, "Left");
        right = &child(e, *selection, "Right");
        select = &child(e, *selection, "Select");
        buy = &child(e, *selection, "Buy");
        cost = &child(e, *selection, "Cost");
        costText = &cost->add<Label>();
        notEnough = &child(e, *selection, "NotEnough", false);
        levelSelection = &child(e, *ui, "Levels", false);
        SceneObject& buttons = child(e, *levelSelection, "Buttons");
        // Cleared for the same reason as items. Each lock is a child of its level's button, so
        // locks[i] belongs to the button "Level" + i.
        locks.clear();
        for (int i = 0; i < kLevels; ++i)
            locks.push_back(&child(e, child(e, buttons, "Level" + std::to_string(i)), "Lock"));
        loadingPanel = &child(e, *ui, "Loading", false);
        bar = &child(e, *loadingPanel, "Bar").add<Image>();
        bar->fillAmount = 0;
        percent = &child(e, *loadingPanel, "Percent").add<Label>();
        settings = &child(e, *ui, "Settings", false);
        soundButton = &child(e, *settings, "Sound").add<Image>();

        auto& st = selection->add<SelectionStoreHandler>();
        // Same order as items, so an index here is also the index into the ledger's costOfProduct.
        for (auto& it : items) st.objectSelected.push_back(it);
        st.leftButton = left;
        st.rightButton = right;
        st.selectPlayer = select;
        st.buyPlayer = buy;
        st.costOfPlayer = cost;
        st.notEnoughCoins = notEnough;
        st.costOfPlayerText = costText;
        store = &st;

        auto& m = ui->add<MainMenu_Manager>();
        m.LoadingBar = bar;
        m.loading_Text = percent;
        m.loadingPanel = loadingPanel;
        m.mainMenu = mainPanel;
        m.settingsDialoug = settings;
        m.soundButton = soundButton;
        m.soundOn = {"soundOn"};
        m.SoundOff = {"soundOff"};
        m.levelSelection = levelSelection;
        m.levelsParent = &buttons;
        m.selectionScene = selection;
        m.UserCoins = coinLabels;
        m.coinstoadd = 50;
        out.push_back(std::move(ui));
        return out;
    }

    std::vector<std::unique_ptr<SceneObject>> buildGameplay(Engine& e) {
        std::vector<std::unique_ptr<SceneObject>> out;
        persistentShell(e, out);
        auto ui = make(e, "UI");
        objDialoug = &child(e, *ui, "Objective", false);
        objText = &child(e, *objDialoug, "Text").add<Label>();
        gpButton = &child(e, *ui, "PauseButton");
        loading = &child(e, *ui, "Loading", false);
        pause = &child(e, *ui, "Pause", false);
        failed = &child(e, *ui, "Failed", false);
        complete = &child(e, *ui, "Complete", false);
        countUp = &child(e, *complete, "Coins").add<Label>();
        offer = &child(e, *ui, "Offer", false);
        spinner = &child(e, *offer, "Spinner").add<Image>();
        spinner->fillAmount = 0;
        skip = &child(e, *ui, "Skip", false);
        timerText = &child(e, *ui, "Timer").add<Label>();

        // The inactive root keeps the three levels below it inactive in the hierarchy, although
        // their own flags are on. The handler gets them through Levels and brings the selected one
        // to life.
        auto templates = make(e, "LevelTemplates", false);
        std::vector<Ref<SceneObject>> levels;
        for (int i = 0; i < kLevels; ++i) {
            SceneObject& level = child(e, *templates, "Level" + std::to_string(i));
            // The countdown starts inactive on its own account, so an active level does not start
            // its clock; the tests start it with displayTimerScript().
            SceneObject& countdown = child(e, level, "Countdown", false);
            auto& t = countdown.add<TimerScript>();
            auto& model = level.add<LevelModel_Handler>();
            model.primaryObjective = "Ride to flag " + std::to_string(i);
            model.containsCutScene = i == 1;
            // Set on all three levels, though containsCutScene is true for level 1 alone.
            model.cutSceneDuration = 4;
            model.timeAloted = allowances[static_cast<std::size_t>(i)];
            model.timerScript = &t;
            levels.push_back(&level);
        }

        auto handlerObj = make(e, "Handler");
        auto& h = handlerObj->add<GameplayScript_Handler>();
        h.objDialoug = objDialoug;
        h.objText = objText;
        h.gpButtons = {gpButton};
        h.loadingScreen = loading;
        // One second is 60 frames here. Tests that need the loading screen gone have to run more
        // than that, as ShellCountdown does with 70.
        h.loadingScreenDisplayTime = 1;
        h.pauseScreen = pause;
        h.failedScreen = failed;
        h.completeScreen = complete;
        h.Levels = levels;
        h.skipCutScene = skip;
        h.totalCoinsEarned = countUp;
        h.timerText = timerText;
        h.rewardedAd = offer;
        h.spinnerImage = spinner;
        // With 0.3 s left the grant brings the clock to 20.3 s, which the extra-time test in
        // TimerScriptTest.cpp relies on.
        h.timeToBeAlotedAfterRewardedVideo = 20;
        out.push_back(std::move(handlerObj));
        out.push_back(std::move(ui));
        out.push_back(std::move(templates));
        return out;
    }
};

}  // namespace ts::test
