#pragma once
// A coin on the track: spins about its own z axis, and when a collider enters it pays 50 into
// the level or challenge controller's score and the saved balance. Only the bicycle (tag
// "cycle") picks it up (sound, sparkle, removal); in the adventure scene a coin pays nothing.
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class collectable : public Component {
  public:
    /// Written when the bicycle picks the coin up.
    static constexpr std::string_view kPickLine = "bbb";

    // Configured fields, in declaration order.
    /// Spin rate in degrees per second of scaled time.
    int speed = 0;
    /// Not read by the coin itself.
    Ref<SceneObject> coin;
    /// Played once where the coin was picked up.
    ClipRef coinsound;

  protected:
    void onFrame() override;
    void onEnter(const Contact& contact) override;
};

}  // namespace ts
