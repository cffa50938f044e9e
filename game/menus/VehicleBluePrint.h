#pragma once
// One bicycle of the main menu, configured in the scene as an entry of MainMenu's array.
#include <string>

#include "engine/core/FieldCodec.h"

namespace ts {

struct VehicleBluePrint {
    /// Display name, and at the same time the preference key of its bought flag (1 once bought).
    std::string name;
    /// The item's number; nothing reads it.
    int index = 0;
    /// Coins it costs; 0 (or less) makes it free, unlocked whatever its key holds.
    int price = 0;
    /// Worked out when the menu first runs and set by a purchase; never stored itself.
    bool isUnlocked = false;

    static void describe(RecordBuilder<VehicleBluePrint>& r) {
        r.name = "VehicleBluePrint";
        r.field("name", &VehicleBluePrint::name)
            .field("index", &VehicleBluePrint::index)
            .field("price", &VehicleBluePrint::price)
            .field("isUnlocked", &VehicleBluePrint::isUnlocked);
    }
};

}  // namespace ts
