#pragma once
// A marker that scene objects of the riding scenes carry; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace ts {

class rig : public Component {};

}  // namespace ts
