#pragma once
// Behaviour attached to a scene object. The engine calls its hooks in this order:
//   onCreate    once, when its object is first active (at load, creation or first activation)
//   onActivate  each time its object becomes active while the component is enabled; always
//               paired with a later onDeactivate, never given twice in a row
//   onStart     once, at the start of the first frame after it became active and enabled
//   per frame:  onPhysicsStep (per fixed step), contact hooks (after each step), onFrame,
//               routines and delayed calls, onLateFrame
//   onDeactivate when its object becomes inactive, is removed, or the component is disabled
//   onDestroy   once, when the engine removes it (end of the frame of its destroy)
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Arg.h"
#include "engine/core/Assert.h"
#include "engine/core/Contact.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace ts {

class Engine;
class SceneObject;
class Transform;
struct TypeInfo;

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override = default;

    /// The object this component is attached to.
    SceneObject& object() const {
        TS_ASSERT(object_);
        return *object_;
    }
    Transform& transform() const;
    Engine& engine() const;
    /// Registered type of this component (null for unregistered test types).
    const TypeInfo* type() const { return type_; }
    /// Registered type name, or "?" when unregistered.
    std::string_view typeName() const;

    /// The component's own switch; a disabled component gets no frame or physics hooks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    /// Marked for removal at the end of this frame.
    bool isDestroyed() const { return destroyed_; }

    /// Starts a routine owned by this component; it ends when the object becomes inactive.
    RoutineId startRoutine(Routine routine);
    /// Starts the routine of an operation called by name (a message, an event, a button). On an
    /// inactive object it still runs up to its first wait, as the call of a plain operation would
    /// run there, and then ends, since inactive objects keep no routines; 0 in that case.
    RoutineId startCalledRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    /// Runs the registered operation `op` after `seconds` of scaled time, unless this is gone.
    void invokeLater(std::string op, double seconds);
    /// Drops pending delayed calls (of one operation, or all).
    void cancelInvokes(std::string_view op = {});
    /// Runs a registered operation by name; false (and a log line) when there is none.
    bool invoke(std::string_view op, const Arg& arg = {});
    /// True when the registered type has an operation of that name.
    bool hasOperation(std::string_view op) const;

  protected:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onDestroy() {}
    virtual void onTouch(const Contact&) {}
    virtual void onEnter(const Contact&) {}
    // The engine skips the three per-step hooks for types that do not override them: the default
    // implementations tell it so the first time they run.
    virtual void onFrame();
    virtual void onLateFrame();
    virtual void onPhysicsStep();

  private:
    friend class SceneObject;
    friend class Engine;
    friend class TypeRegistry;
    enum Hook : std::uint8_t { kFrame = 1, kLate = 2, kPhysics = 4 };
    void dropHook(Hook h);
    // onActivate (and a queued onStart) unless already active; onDeactivate only after one.
    void activate();
    void deactivate();
    // Due for hook `h` this frame. Only the component's own flags are read: `activated_` stands
    // for "enabled on an active object", which keeps the frame loop off the objects' memory.
    bool readyFor(Hook h) const { return started_ && activated_ && !destroyed_ && (hooks_ & h); }

    // The flags come first, beside the vtable pointer: the frame loop reads them for every
    // component and then calls through that pointer, so both sit in one cache line.
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Has had onActivate without a matching onDeactivate: enabled, on an active object.
    bool activated_ = false;
    std::uint8_t hooks_ = kFrame | kLate | kPhysics;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

}  // namespace ts
