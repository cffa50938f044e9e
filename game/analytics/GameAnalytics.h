#pragma once
// The texts and channels of the ad facade's analytics operations: level events go to the
// analytics SDK as design events without a value, named events to the engine's analytics
// service as custom events.
#include <string>

namespace ts {

class Engine;

class GameAnalytics {
  public:
    /// Custom event `eventName` whose data has the one entry `callingFrom` -> `anyValue`.
    static void customEvent(Engine& engine, const std::string& eventName,
                            const std::string& callingFrom, const std::string& anyValue);
    /// Custom event `eventName` without data.
    static void customEvent(Engine& engine, const std::string& eventName);
    /// Design event "<levelName>:<levelNum>:Started".
    static void levelStart(Engine& engine, const std::string& levelName,
                           const std::string& levelNum);
    /// Design event "<levelName>:<levelNum>:Completed".
    static void levelComplete(Engine& engine, const std::string& levelName,
                              const std::string& levelNum);
    /// Design event "<levelName>:<levelNum>:Failed:<failReason>".
    static void levelFail(Engine& engine, const std::string& levelName,
                          const std::string& failReason, const std::string& levelNum);
};

}  // namespace ts
