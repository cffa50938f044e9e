#pragma once
// What the two level selection screens share: a grid whose open levels (0 up to the stored
// progress) show their icons, the furthest one highlighted, the others their lock pictures; an
// open pick is stored and the mode scene loads behind the loading screen, a locked pick is
// refused. CLManager and ClManagerChallange differ only in their Config.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Label.h"

namespace ts {

class SceneObject;

class LevelGrid : public Component {
  public:
    /// The values in which the two screens differ.
    struct Config {
        /// Type name for log lines.
        std::string_view typeName;
        /// Progress key read into `level`.
        std::string_view progressKey;
        /// Scene loaded after a pick.
        std::string_view pickScene;
        /// Scene loaded by the way back.
        std::string_view backScene;
    };

    /// Refuses a level above `level` ("Level locked"); else stores it under `levelKey` and
    /// starts `loadScene`.
    void setLevel(int selectedLevel);
    /// The way back: starts `loadmainmenu`; the argument is ignored.
    void loadingscene(int temp);
    /// The loading-screen routine into the mode scene.
    Routine loadScene();
    /// The loading-screen routine back to the main menu.
    Routine loadmainmenu();

    /// Registers the shared fields and operations on a derived screen type.
    template <class T>
    static void describe(TypeBuilder<T>& t);

    // Configured fields (and state), in declaration order.
    /// The furthest open level, 0-based; read from the progress key when the screen first runs.
    int level = 0;
    /// Where a pick is stored; the session controllers read only the default names.
    std::string levelKey;
    std::vector<SpriteRef> levelIcons;
    /// The grid; child i is the button of level i.
    Ref<SceneObject> container;
    /// One lock picture per grid position.
    std::vector<SpriteRef> lockImage;
    Ref<SceneObject> loading_panel;
    Ref<SceneObject> seletion_panel;
    Ref<Label> loading_Text;

  protected:
    LevelGrid(Config config, std::string_view defaultLevelKey);
    void onStart() override;

  private:
    Routine loadingScreen(std::string_view scene);
    void drawGrid();

    Config config_;
};

template <class T>
void LevelGrid::describe(TypeBuilder<T>& t) {
    t.field("level", &LevelGrid::level)
        .field("levelKey", &LevelGrid::levelKey)
        .field("levelIcons", &LevelGrid::levelIcons)
        .field("container", &LevelGrid::container)
        .field("lockImage", &LevelGrid::lockImage)
        .field("loading_panel", &LevelGrid::loading_panel)
        .field("seletion_panel", &LevelGrid::seletion_panel)
        .field("loading_Text", &LevelGrid::loading_Text)
        .op("setLevel", &LevelGrid::setLevel)
        .op("loadingscene", &LevelGrid::loadingscene)
        .op("loadScene", &LevelGrid::loadScene)
        .op("loadmainmenu", &LevelGrid::loadmainmenu);
}

}  // namespace ts
