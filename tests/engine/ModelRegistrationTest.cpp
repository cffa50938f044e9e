// The names under which the UI, audio and scene models are registered are what scene files and
// scenario scripts write; a renamed field would break every file that sets it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace ts {
namespace {

using Names = std::vector<std::string>;

// Looks up each listed type in the global registry and compares its field and operation names with
// the table as whole vectors, so an added, missing or reordered name fails just as a renamed one
// does. A change to a registration has to be repeated here in the same order.
TEST(ModelRegistration, TypesFieldsAndOperationsByName) {
    struct Case {
        const char* type;
        Names fields;
        Names operations;
    };
    // An empty operations list is checked too: it states that the type registers none, as for
    // Label.
    const Case cases[] = {
        {"Label", {"text", "color", "fontSize", "alignment"}, {}},
        {"Image", {"sprite", "color", "fillAmount", "fillMethod"}, {"SetFillAmount"}},
        {"Button", {"onClick", "interactable"}, {}},
        {"Toggle", {"isOn", "interactable", "onValueChanged"}, {"SetIsOn"}},
        {"Canvas", {"renderMode", "camera", "sortOrder"}, {}},
        {"Animator", {"state"}, {"SetState"}},
        {"Layout", {"anchor", "pivot", "pos", "size", "stretch", "margin"}, {}},
        {"Shape", {"shape", "size", "color", "shine", "ground"}, {}},
        {"BicycleLook",
         {"style", "color", "accent", "frontWheel", "rearWheel", "translucency"},
         {}},
        {"RiderLook",
         {"style", "shirt", "trousers", "helmet", "skin", "bicycle", "controls", "translucency"},
         {}},
        {"AudioSource",
         {"clip", "volume", "loop", "playOnCreation", "mute", "ignoreTimeScale"},
         {"Play", "Pause", "UnPause", "Stop"}},
        {"Camera", {"fieldOfView", "depth"}, {}},
        {"RigidBody", {"freezeRotation", "isKinematic", "velocity", "mass"}, {}},
        {"ParticleEffect",
         {"duration", "loop", "playOnCreation", "burst", "tint", "count", "waves", "scale"},
         {"Play", "Stop"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::global().find(c.type);
        // Fatal, because info is dereferenced below. A missing type ends the test, and the rows
        // after it go unchecked.
        ASSERT_NE(info, nullptr) << c.type;
        Names fields, ops;
        for (auto& f : info->fields) fields.push_back(f.name);
        for (auto& o : info->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, c.fields) << c.type;
        EXPECT_EQ(ops, c.operations) << c.type;
    }
}

// Lets fields be set without a scene: looking up an object throws FieldError, while asset names
// pass unchecked. A valid enum write that tried to resolve an object would therefore fail the
// test.
struct NoScene : FieldContext {
    SceneObject& resolveObject(std::string_view path) override {
        throw FieldError("no object " + std::string(path));
    }
    void checkAsset(std::string_view, std::string_view) override {}
    const TypeRegistry& registry() const override { return TypeRegistry::global(); }
};

TEST(ModelRegistration, EnumFieldsReadAndWriteMemberNames) {
    struct Case {
        const char* type;
        const char* field;
        Names members;
    };
    // Members stand in numeric order, because the loop below also writes each one's index. For
    // Label.alignment, writing 1 has to read back as "center".
    const Case cases[] = {
        {"Label", "alignment", {"left", "center", "right"}},
        {"Image", "fillMethod", {"none", "horizontal", "radial"}},
        {"Canvas", "renderMode", {"Overlay", "Camera"}},
        {"Shape", "shape", {"box", "cylinder", "sphere", "plane", "ribbon", "wedge", "ring"}},
        {"BicycleLook", "style", {"road", "mountain", "bmx", "cruiser"}},
        {"RiderLook", "style", {"racer", "freerider", "trekker", "cruiser"}},
    };
    NoScene ctx;
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::global().find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        // The component comes straight from the registry, a new one for each row, so no value
        // carries over from another type's checks.
        auto component = TypeRegistry::global().create(*info);
        const FieldInfo* field = info->field(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            field->set(*component, c.members[i], ctx);
            EXPECT_EQ(field->get(*component), c.members[i]);
            // Numbers are accepted for writing, but reading gives the member name whichever form
            // was written.
            field->set(*component, static_cast<int>(i), ctx);
            EXPECT_EQ(field->get(*component), c.members[i]) << "by number " << i;
        }
        // An unknown name has to raise FieldError, not be ignored or turned into some default
        // member.
        EXPECT_THROW(field->set(*component, "nonsense", ctx), FieldError) << c.type;
    }
}

}  // namespace
}  // namespace ts
