#pragma once
// Shows the stored bicycle ("SelectedVehicle") among the bicycle models of a riding scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class VehicleSelector : public Component {
  public:
    // Configured field, then state.
    /// One bicycle model per bicycle, in the main menu's bicycle order.
    std::vector<Ref<SceneObject>> vehicleModel;
    /// The bicycle shown.
    int currentVehicleIndex = 0;

  protected:
    void onStart() override;
};

}  // namespace ts
