#pragma once
// The shell's menu: main panel -> selection store -> level selection -> loading, with a back
// operation walking that chain one step at a time, a settings dialog with the sound switch and
// the shell balance on every coin label. Grants the starting balance once per installation.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class Image;
class Label;
class SceneObject;

class MainMenu_Manager : public Component {
  public:
    /// Build index of the shell's gameplay scene, loaded when a level is picked.
    static constexpr int kGameplayBuildIndex = 2;
    /// The starting balance granted on the first run.
    static constexpr int kStartingCoins = 500;

    /// The class-wide reference `mmsh` of this engine run.
    static Ref<MainMenu_Manager>& mmsh(Engine& engine);
    /// The live menu manager of this run, or null.
    static MainMenu_Manager* live(Engine& engine);

    /// Time scale 1, level buttons, menu music, "ComingFromGP" back to 0, starting grant, labels.
    void OnStart();
    /// Puts the ledger's balance into every label of `UserCoins`.
    void updateCoins();
    void showSelectionScene();
    /// Opens the level buttons up to "TotalLevelsUnlocked" and shows level selection.
    void showLevelSelection();
    /// One step back: level selection -> selection store -> main panel.
    void backFromLevelSelection();
    /// Level button `temp`: stores the pick and loads the gameplay scene, unless it is locked.
    void selectLevel(int temp);
    void settingsDialougStatus(bool temp);
    /// Flips the sound switch: off mutes the listener, on sets it to full volume.
    void SoundToggle();
    void PlayButtonClickSound();
    void Exitbtn();
    /// Adds `coinstoadd` to the balance (saturating) and refreshes the labels.
    void HandleOnRewardedVideoCompleted();
    // Buttons that are wired in the scene but do nothing in this build.
    void ShowRewardedVideo() {}
    void Showad() {}
    void ShowNative() {}
    void BackBtnAd() {}
    void facebookLink() {}
    void gPlusLink() {}
    void OpenPrivacyLink() {}
    void OpenMoreapps() {}
    void rateUsApp() {}

    // Fields, in declaration order; those without a scene value are marked.
    /// While set, the loading bar fills by itself.
    bool isLoading = false;
    Ref<Image> LoadingBar;
    Ref<Label> loading_Text;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> settingsDialoug;
    Ref<Image> soundButton;
    SpriteRef soundOn;
    SpriteRef SoundOff;
    /// Not configured: the switch stands at on with every new menu manager; never persisted.
    bool soundState = true;
    Ref<SceneObject> levelSelection;
    /// Not configured.
    bool inLevelSelection = false;
    /// Its children are the level buttons 0, 1, …; child 0 of each is its lock overlay.
    Ref<SceneObject> levelsParent;
    /// Not configured: the children of `levelsParent`, filled when the menu first runs.
    std::vector<Ref<SceneObject>> Levels;
    /// Not configured: "TotalLevelsUnlocked" as last read.
    int totalLevelsUnlocked = 0;
    Ref<SceneObject> selectionScene;
    /// Not configured.
    bool inSelectionScene = false;
    std::vector<Ref<Label>> UserCoins;
    int coinstoadd = 0;

  protected:
    void onStart() override;
    void onLateFrame() override;

  private:
    void initLevelSelection();
    SceneObject* lockOverlay(int level) const;
    Routine LoadScene();
};

}  // namespace ts
