/*
 * Reads the stored bicycle position once, at start, and leaves only the model at that position
 * switched on.
 */
#include "game/menus/VehicleSelector.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menus/ModelShelf.h"
#include "game/save/PrefKeys.h"

namespace ts {

void VehicleSelector::onStart() {
    // Replaces whatever the scene configured in this field; with nothing stored, position 0 is
    // used.
    currentVehicleIndex = engine().prefs().getInt(keys::SelectedVehicle, 0);
    // Models left active in the scene would otherwise stay visible beside the chosen one.
    ModelShelf::hideAll(vehicleModel);
    engine().log().info("index value " + std::to_string(currentVehicleIndex));
    ModelShelf::show(engine(), vehicleModel, currentVehicleIndex, "VehicleSelector.vehicleModel");
}

namespace {
const Registration<VehicleSelector> vehicleSelectorRegistration{
    "VehicleSelector", [](TypeBuilder<VehicleSelector>& t) {
        t.field("vehicleModel", &VehicleSelector::vehicleModel)
            .field("currentVehicleIndex", &VehicleSelector::currentVehicleIndex);
    }};
}  // namespace

}  // namespace ts
