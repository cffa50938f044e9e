#pragma once
// The riding camera rig: follows "rigid_bike" from behind at a fixed distance and pitch, turns
// and rises after it with a lag, rolls with a tenth of its lean, and widens the rear camera's
// field of view while the rider pushes forward. The rig is this component's own object; the
// rear camera normally sits on it or below it. Only the rear camera is ever used.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Camera;
class ControlHub;
class SceneObject;

class camSwitcher : public Component {
  public:
    /// Field-of-view limits and rest value, in degrees.
    static constexpr float kFovMin = 50, kFovMax = 85, kFovRest = 60;
    /// Degrees per second of field of view at full forward input, and of drift back to rest.
    static constexpr float kFovPush = 20, kFovDrift = 10;
    /// Fractions per second of the heading and height lags.
    static constexpr float kHeadingLag = 3, kHeightLag = 2;

    // Configured cameras, then state and tuning, in declaration order. The tuning floats are
    // fixed values of the rig, not meant to be set by scenes; the orbit floats are read by
    // nothing.
    /// The rear camera that follows the bicycle; the one camera in use.
    Ref<Camera> backCamera;
    /// The orbit camera, kept disabled and its object inactive.
    Ref<Camera> aroundCamera;
    /// "rigid_bike", found once at set-up.
    Ref<SceneObject> cameraTarget;
    /// Always backCamera.
    Ref<Camera> currentCamera;
    /// Metres behind the target, horizontally.
    float dist = 3;
    /// Metres above the target; ten times it is the downward pitch in degrees.
    float height = 1.5f;
    // Orbit parameters of the unused orbit camera.
    float distance = 3;
    float xSpeed = 10;
    float ySpeed = 10;
    float yMinLimit = -90;
    float yMaxLimit = 90;
    float distanceMin = 2;
    float distanceMax = 10;
    float x = 0;
    float y = 0;
    float smoothTime = 0.2f;
    float xSmooth = 0;
    float ySmooth = 0;
    float xVelocity = 0;
    float yVelocity = 0;
    /// Roll of the rig, in degrees.
    float currentTargetAngle = 0;
    /// "gameScenario", found once at set-up.
    Ref<SceneObject> ctrlHub;
    /// The kit's control hub on ctrlHub; its vertical input widens the view.
    Ref<ControlHub> outsideControls;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void useRearCamera();
};

}  // namespace ts
