#pragma once
// One rider of the main menu, configured in the scene as an entry of MainMenu's array.
#include <string>

#include "engine/core/FieldCodec.h"

namespace ts {

struct CharacterBluePrint {
    /// Display name, and at the same time the preference key of its bought flag (1 once bought).
    std::string name;
    /// The item's number; nothing reads it.
    int index = 0;
    /// Coins it costs; 0 (or less) makes it free, unlocked whatever its key holds.
    int price = 0;
    /// Worked out when the menu first runs and set by a purchase; never stored itself.
    bool isUnlocked = false;

    static void describe(RecordBuilder<CharacterBluePrint>& r) {
        r.name = "CharacterBluePrint";
        r.field("name", &CharacterBluePrint::name)
            .field("index", &CharacterBluePrint::index)
            .field("price", &CharacterBluePrint::price)
            .field("isUnlocked", &CharacterBluePrint::isUnlocked);
    }
};

}  // namespace ts
