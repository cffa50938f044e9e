#pragma once
// The side view of a ride, for players who chose it in the settings: a camera beside the route,
// square to its heading where the bicycle is, that looks a little ahead of the bicycle in its
// direction of travel and backs away as it goes faster, so the bicycle's pitch and lean read
// plainly against the ground. It stands in for a rear camera: it shows only while that camera
// would (a level started, no cut-scene of higher depth running) and the setting asks for it,
// by switching on the Camera on its own object, whose depth is above the rear camera's.
//
// Every quantity follows its aim with a lag, so turns of the route, jumps and put-backs swing
// the view round instead of cutting it; a jump of the bicycle far beyond the view (a put-back to
// a checkpoint, a level start) is taken at once. The lags run on scaled time: paused, it stands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace ts {

class Camera;
class SceneObject;

class SideCamera : public Component {
  public:
    // Configured fields, in declaration order.
    /// The rear camera it stands in for.
    Ref<Camera> rear;
    /// Metres from the bicycle at a standstill, and more metres per metre per second of speed.
    float distance = 5.5f;
    float distancePerSpeed = 0.35f;
    /// Seconds of travel the view looks ahead, and the most metres it looks ahead.
    float lead = 0.35f;
    float maxLead = 4;
    /// Metres the view's centre stands above the ground under the bicycle, and the camera above
    /// that centre.
    float aimHeight = 0.9f;
    float rise = 0.8f;
    /// Shares per second by which heading, distance, look-ahead and height close on their aims.
    float headingLag = 2.5f;
    float zoomLag = 1.2f;
    float leadLag = 2;
    float heightLag = 4;

    // State, for tests and tools.
    /// "rigid_bike", found at start.
    Ref<SceneObject> target;
    /// The view's heading now (the route's direction of travel it looks across), degrees.
    float heading = 0;
    /// Distance from the view's centre now, metres.
    float currentDistance = 0;
    /// Metres ahead of the bicycle the view is centred now (negative: behind it).
    float currentLead = 0;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    bool wanted() const;
    void follow(float dt);

    Vec3 centre_;
    bool placed_ = false;
};

}  // namespace ts
