/*
 * Walks the scene depth first from each root and feeds what it meets, as text, into a 64-bit
 * FNV-1a hash. The result depends on order: roots, children, components and fields count in the
 * order the engine gives them. Changing any text fed in, even a number format, changes the hashes
 * and so parts levels from records kept under the old ones.
 */
#include "game/records/CourseHash.h"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace ts {
namespace {

class Fnv1a {
  public:
    void add(std::string_view bytes) {
        for (char c : bytes) {
            hash_ ^= static_cast<std::uint8_t>(c);
            hash_ *= 0x100000001b3ull;
        }
        // The closing zero byte keeps neighbouring texts apart: "ab" then "c" would otherwise hash
        // like "a" then "bc".
        add('\0');
    }
    void add(char c) {
        hash_ ^= static_cast<std::uint8_t>(c);
        hash_ *= 0x100000001b3ull;
    }
    // Millimetres: the course is the same whatever the last float bit of a placement.
    void add(Vec3 v) { add(fmt::format("{:.3f},{:.3f},{:.3f}", v.x, v.y, v.z)); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void addObject(Fnv1a& h, const SceneObject& o, const SceneObject& rider) {
    // Returning here also skips everything below the object, so the rider's own parts never count.
    if (&o == &rider || o.isDestroyed() || !o.activeInHierarchy()) return;
    bool collides = false;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        collides |= dynamic_cast<const Collider*>(&o.component(i)) != nullptr;
    if (collides) {
        h.add(o.transform().position());
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const TypeInfo* type = c.type();
            if (!type) continue;
            h.add(type->name);
            if (!dynamic_cast<const Collider*>(&c)) continue;
            for (const FieldInfo& f : type->fields) h.add(f.get(c).dump());
        }
    }
    // Children are visited even when this object has no collider.
    for (std::size_t i = 0; i < o.childCount(); ++i) addObject(h, o.child(i), rider);
}

}  // namespace

std::string courseHash(Engine& engine, const SceneObject& rider) {
    Fnv1a h;
    h.add(rider.transform().position());
    for (const auto& root : engine.roots()) addObject(h, *root, rider);
    return fmt::format("{:016x}", h.value());
}

}  // namespace ts
