/*
 * Puts the configured picture on screen, then waits in a routine and loads the main menu. onStart
 * only starts the wait, so frames go on while the routine is suspended.
 */
#include "game/menus/Splash.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/menus/SceneNames.h"

namespace ts {

void Splash::onStart() {
    // Without an image the wait still runs, so the menu is reached all the same.
    if (Image* image = SplashImage.get()) image->sprite = splashSprite;
    startRoutine(LoadScene());
}

Routine Splash::LoadScene() {
    // Scaled time means that a time scale of 0.5 would stretch the 3 seconds to 6.
    co_await seconds(kWaitSeconds);
    engine().loadScene(scenes::kMainMenuIndex);
}

namespace {
const Registration<Splash> splashRegistration{"Splash", [](TypeBuilder<Splash>& t) {
                                                  t.field("SplashImage", &Splash::SplashImage)
                                                      .field("splashSprite", &Splash::splashSprite)
                                                      .op("LoadScene", &Splash::LoadScene);
                                              }};
}  // namespace

}  // namespace ts
