#pragma once
// The first scene's picture: shown at once, then the main menu after 3 seconds of scaled time.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Image;

class Splash : public Component {
  public:
    /// Seconds of scaled time the picture stays.
    static constexpr double kWaitSeconds = 3.0;

    /// Waits kWaitSeconds of scaled time, then loads build index 1 at once.
    Routine LoadScene();

    // Configured fields, in declaration order.
    Ref<Image> SplashImage;
    SpriteRef splashSprite;

  protected:
    void onStart() override;
};

}  // namespace ts
