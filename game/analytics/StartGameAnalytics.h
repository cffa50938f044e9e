#pragma once
// Starts the analytics SDK when its scene first runs; until then the reporters send nothing.
#include "engine/core/Component.h"

namespace ts {

class StartGameAnalytics : public Component {
  protected:
    void onStart() override;
};

}  // namespace ts
