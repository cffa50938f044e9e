#pragma once
// The reward button for rewarded videos: makes its object the rewarded-video callback object,
// starts the coordinator, and turns the named messages it gets back into its two configured
// events. A video that pays and then closes fires the success event and then the failure event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ts {

class RewardVideoAdCaller : public Component {
  public:
    /// Some network: records this object as the callback object and asks the coordinator.
    /// Otherwise "No, Network Available" and the failure event.
    void CallRewardedVideo();
    /// Named message "VideoWatches": the success event.
    Routine VideoWatches();
    /// Named message "RewardedVideoFailed": the failure event.
    Routine RewardedVideoFailed();

    /// Its only effect: at 0 a success writes "Set rewarded here for index 0".
    int RewardInteger = 0;
    /// Fired when the video has paid.
    Event OnWatchVideoSuccess;
    /// Fired when the video was not shown, failed to load, or closed.
    Event OnWatchVideoFailed;
};

}  // namespace ts
