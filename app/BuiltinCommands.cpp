/*
 * Gathers the built-in command groups of the scenario language behind one call, handing the same
 * runner to each group's own function. A new group needs its header and a call here.
 */
#include "app/BuiltinCommands.h"

#include "app/ContactCommands.h"
#include "app/DeviceCommands.h"
#include "app/ExpectCommands.h"
#include "app/FieldCommands.h"
#include "app/FrameCommands.h"
#include "app/PrefCommands.h"
#include "app/RecordCommands.h"
#include "app/PrintCommands.h"
#include "app/SceneCommands.h"

namespace ts {

void addBuiltinCommands(ScenarioRunner& r) {
    // In the order --help lists them.
    addFrameCommands(r);
    addFieldCommands(r);
    addContactCommands(r);
    addSceneCommands(r);
    addDeviceCommands(r);
    addPrefCommands(r);
    addRecordCommands(r);
    addPrintCommands(r);
    addExpectCommands(r);
}

}  // namespace ts
