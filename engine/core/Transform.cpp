/*
 * World placement is computed on demand by recursing up the parent chain. Only local values are
 * stored, so moving a parent moves its descendants without an update pass.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace ts {

const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->position() + p->rotation().rotate(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    // Undoes the parent's placement in reverse order: subtract its position, then rotate back. The
    // conjugate is the inverse only for unit quaternions.
    localPosition_ = p ? p->rotation().conjugate().rotate(world - p->position()) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    localRotation_ = (p ? p->rotation().conjugate() * world : world).normalized();
}

}  // namespace ts
