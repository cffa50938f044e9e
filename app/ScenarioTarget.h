#pragma once
// What a scenario target names in the running world: an object, a component, or a field value.
//
//   /Path/To/Object   an object by path from the root of the scene (kept objects too)
//   TYPE              the one component of that registered type in the scene or on a kept object,
//                     active or not; TYPE#k the k-th of them (from 0) in scene order: depth
//                     first, in file order, kept objects first
//   X.name            after an object: its component of type `name`, else the one field called
//                     `name` among its components; after a component: its field `name`;
//                     after a record: its member `name`
//   X[i]              entry i (from 0) of an array
// A field holding an object or component reference stands for the referenced object (unless it
// is the last part of a target that is being set). An object or component that carries a Label
// stands for the label's text where a value is needed.
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace ts {

class Component;
class Engine;
class SceneObject;
struct FieldInfo;

class ScenarioTarget {
  public:
    enum class Kind { Object, Component, Field };
    /// A target that is malformed or names nothing; the message says what was looked for.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// Whether an asset of that kind and name exists (for fields that hold assets).
    using AssetCheck = std::function<bool(std::string_view kind, std::string_view name)>;

    /// Checks the form of `text` and, for a TYPE target, that the type is registered; throws Error.
    static void checkSyntax(std::string_view text);
    /// Finds what `text` names now; throws Error. With `followLastReference` false a reference
    /// field at the end stays the field itself (for writing it).
    static ScenarioTarget resolve(Engine& engine, std::string_view text,
                                  bool followLastReference = true);

    Kind kind() const { return kind_; }
    /// The target as written.
    const std::string& text() const { return text_; }
    /// The object named, or the object of the component named; throws Error for a field value.
    SceneObject& object() const;
    /// The component named, or the component of the field; throws Error for an object.
    Component& component() const;
    /// The value the target stands for (a field's part, or a label's text); throws Error.
    nlohmann::json value() const;
    /// Writes a value into the field part (or the label's text); throws Error when it does not fit.
    void set(const nlohmann::json& value, const AssetCheck& assets = {}) const;

  private:
    struct Step {
        bool isIndex = false;
        std::size_t index = 0;
        std::string member;
    };

    ScenarioTarget() = default;
    nlohmann::json fieldValue() const;

    Engine* engine_ = nullptr;
    std::string text_;
    Kind kind_ = Kind::Object;
    Ref<SceneObject> object_;
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
    std::vector<Step> steps_;
};

}  // namespace ts
