/*
 * Turns a JSON scene document into root SceneObjects in three passes. Planning checks the document
 * and gathers errors with their JSON pointer locations; making creates the objects and components;
 * setting the fields comes last, because a field may name another object by path and the whole
 * tree must stand by then. Templates are either merged into plain JSON for one instance or planned
 * once and shared by simple instances. Plans point into the document, the merged JSON and the
 * template plans, so all of these must stay in place until the fields are set.
 */
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

using json = nlohmann::json;

// More errors than this in one file are summarised; the first ones are what the author needs.
constexpr std::size_t kMaxErrors = 25;
// An object may rest on a chain of up to 8 templates, each based on the next; a ninth link is an
// error, which also ends a chain that runs in a circle.
constexpr int kMaxTemplateDepth = 8;
// Deeper trees are a template that holds itself among its children; building one would
// recurse until the stack runs out.
constexpr int kMaxObjectDepth = 64;

const char* const kObjectKeys[] = {"name",     "tag",      "active", "position",
                                   "rotation", "layout",   "look",   "components",
                                   "children", "template", "set"};

// The values point into the document or into the builder's expanded objects, both of which
// outlive the build.
struct ComponentPlan {
    // For a component inside a template's shared plan this is only the part after the instance's
    // location; Made::prefix supplies the rest.
    std::string loc;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    // Set only after every object exists, so that a path among the values can reach any of them.
    std::vector<std::pair<const FieldInfo*, const json*>> fields;
};

// When `base` is set, `components` and `children` here stay empty and are read from `base`
// instead; the name, tag, active flag, position and rotation are this object's own in both cases.
struct ObjectPlan {
    std::string loc;
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position, rotation;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
    // An instance of a template that was checked once: its components and children are the
    // template's, whose locations are relative to `frame`, the instance's own location.
    const ObjectPlan* base = nullptr;
    std::string frame;
};

// A template planned once, as an instance of it at the root would be, with locations relative
// to the instance. Only a template that planned without errors is instantiated from its plan;
// the others are expanded afresh for each instance, so that each reports its own errors.
struct TemplatePlan {
    // True while the template's own content is being planned, so that a template met again inside
    // itself is not built from a half-made plan.
    bool planning = true;
    // Stays false when planning gave an error or no plan at all.
    bool clean = false;
    // Levels of objects below the instance, so that an instance deep in the tree still meets
    // the nesting limit.
    int height = 0;
    // Instances keep a pointer to this, so it must neither move nor change once `planning` is
    // false.
    ObjectPlan plan;
};

// Keys an instance may give and still be built from its template's plan: they replace values
// the template's plan holds as plain fields.
constexpr std::string_view kInstanceKeys[] = {"template", "name",     "tag",
                                              "active",   "position", "rotation"};

// Appends one escaped key to a location: "a/b" under "/x" gives "/x/a~1b". Going character by
// character keeps the "~" of a fresh escape from being escaped again.
std::string childLoc(const std::string& loc, const std::string& key) {
    std::string k = key;
    // JSON pointer escapes.
    std::string out;
    for (char c : k) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return loc + "/" + out;
}

// The string under `key`, or "" when there is none or it is not a string (json::value throws
// for the latter).
std::string stringMember(const json& obj, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Finds the one child of that name among `list`; reports dangling or ambiguous names.
template <class List, class NameOf>
auto* uniqueByName(const List& list, std::string_view name, NameOf nameOf,
                   const std::string& where) {
    // Counting goes on past the first match so that the message can tell how many there are. The
    // result points into `list`, which must outlive its use.
    decltype(&*list.begin()) found = nullptr;
    int count = 0;
    for (auto& item : list)
        if (nameOf(item) == name) {
            if (!found) found = &item;
            ++count;
        }
    if (count == 0) throw FieldError(fmt::format("no object named \"{}\" {}", name, where));
    if (count > 1)
        throw FieldError(fmt::format("the path is ambiguous: {} objects are named \"{}\" {}", count,
                                     name, where));
    return found;
}

// Answers the lookups that fields make while they are set, at a time when the new objects are
// known only through `roots`. It keeps references to the roots and the assets, so both must
// outlive it, and setCurrent() must come before a relative path is resolved.
class DetachedContext : public FieldContext {
  public:
    DetachedContext(const std::vector<std::unique_ptr<SceneObject>>& roots,
                    const AssetCatalogue& assets)
        : roots_(roots), assets_(assets) {}
    void setCurrent(SceneObject* o) { current_ = o; }

    // Walks the path one name at a time. From /Car/Body, "../Wheel" climbs to Car and then goes
    // down to its child Wheel. A name borne by no child or by several throws a FieldError, so the
    // order of siblings never decides what a path means.
    SceneObject& resolveObject(std::string_view path) override {
        SceneObject* cur = nullptr;
        std::string_view rest = path;
        std::string at;
        // The first name of an absolute path is looked up among the roots, which have no common
        // parent to search; the loop below does the rest.
        if (rest.starts_with("/")) {
            rest.remove_prefix(1);
            auto slash = rest.find('/');
            std::string_view first = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (first.empty())
                throw FieldError("the path \"" + std::string(path) + "\" names no object");
            cur = uniqueByName(
                      roots_, first, [](auto& r) { return std::string_view(r->name()); },
                      "at the scene root")
                      ->get();
            at = "/" + std::string(first);
        } else if (rest == "." || rest.starts_with("./") || rest.starts_with("../") ||
                   rest == "..") {
            // `rest` keeps its leading dots: the loop takes them as ordinary parts, and a lone "."
            // ends at the current object itself.
            cur = current_;
            at = current_->path();
        } else {
            throw FieldError(
                "the path \"" + std::string(path) +
                "\" must start with \"/\" (from the scene root) or \"./\" (from this object)");
        }
        while (!rest.empty()) {
            auto slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            // Doubled and trailing slashes therefore mean nothing: "/A//B/" is the same as "/A/B".
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (!cur->parent())
                    throw FieldError("the path \"" + std::string(path) +
                                     "\" climbs above the scene root");
                cur = cur->parent();
                // Built anew from the object, since the text gathered so far names the child just
                // left.
                at = cur->path();
                continue;
            }
            std::vector<SceneObject*> kids;
            for (std::size_t i = 0; i < cur->childCount(); ++i) kids.push_back(&cur->child(i));
            // The match points into `kids`, which dies with this turn of the loop, so the object
            // pointer is copied out at once.
            cur = *uniqueByName(
                kids, part, [](SceneObject* o) { return std::string_view(o->name()); },
                "under \"" + at + "\"");
            at += "/" + std::string(part);
        }
        return *cur;
    }

    void checkAsset(std::string_view kind, std::string_view name) override {
        if (!assets_.has(kind, name))
            throw FieldError(fmt::format("no {} named \"{}\" in assets.json", kind, name));
    }

    const TypeRegistry& registry() const override { return TypeRegistry::global(); }

  private:
    const std::vector<std::unique_ptr<SceneObject>>& roots_;
    const AssetCatalogue& assets_;
    SceneObject* current_ = nullptr;
};

// Holds the state of one build. expanded_ and prefixes_ are deques because adding to the end
// leaves references to earlier elements valid; with vectors, the pointers that plans and Made
// entries keep would dangle as they grow.
class Builder {
  public:
    Builder(Engine& engine, std::string label, const AssetCatalogue& assets)
        : engine_(engine), label_(std::move(label)), assets_(assets) {}

    // No object is made until the whole document has been planned without error. Errors from
    // setting fields come after that; the objects made so far are then destroyed as the exception
    // leaves.
    std::vector<std::unique_ptr<SceneObject>> run(const json& doc) {
        if (!doc.is_object()) {
            error("", "expected an object with \"objects\" (and optional \"templates\")");
            fail();
        }
        for (auto& [key, value] : doc.items())
            if (key != "objects" && key != "templates")
                error("/" + key, "unknown key (keys: objects, templates)");
        if (doc.contains("templates")) {
            if (!doc["templates"].is_object())
                error("/templates", "expected an object of named templates");
            else
                templates_ = doc["templates"];
        }
        // Without this array there is nothing to plan, so the run ends here, together with the
        // errors found before. Other errors are gathered so that one load reports many.
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            error("/objects", "expected an array of objects");
            fail();
        }
        std::vector<ObjectPlan> plans;
        for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
            std::string loc = "/objects/" + std::to_string(i);
            if (auto s = plan(doc["objects"][i], loc, 0)) plans.push_back(std::move(*s));
        }
        if (!errors_.empty()) fail();

        std::vector<std::unique_ptr<SceneObject>> roots;
        // Its entries point into `plans`, `atRoot`, the template plans and prefixes_, so none of
        // these may be moved or destroyed before the fields are set.
        std::vector<Made> made;
        const std::string atRoot;
        for (auto& s : plans) roots.push_back(make(s, atRoot, made));

        DetachedContext ctx(roots, assets_);
        for (const Made& m : made) {
            // Relative paths start from the object that carries the component.
            ctx.setCurrent(&m.component->object());
            for (auto& [field, value] : m.plan->fields) {
                // Caught for each field, so that one bad value does not hide the errors of the
                // next.
                try {
                    field->set(*m.component, *value, ctx);
                } catch (const FieldError& e) {
                    // The prefix is empty for an object planned in place. For an instance of "car"
                    // at /objects/2 it is "/objects/2", and the plan's part continues with "
                    // (template "car")/components/0".
                    error(childLoc(*m.prefix + m.plan->loc, field->name), e.what());
                }
            }
        }
        if (!errors_.empty()) fail();
        return roots;
    }

  private:
    // A component made from a plan; the plan's location is relative to `prefix`.
    struct Made {
        // Owned by its object, so it is valid as long as the roots are.
        Component* component;
        const ComponentPlan* plan;
        const std::string* prefix;
    };

    void error(const std::string& loc, const std::string& what) {
        errors_.push_back(fmt::format("{}: {}: {}", label_, loc.empty() ? "/" : loc, what));
    }

    // Throws the gathered errors as one message, a line each. With 30 errors it shows the first 25
    // and then "... and 5 more errors".
    [[noreturn]] void fail() {
        std::string msg;
        for (std::size_t i = 0; i < errors_.size() && i < kMaxErrors; ++i)
            msg += (i ? "\n" : "") + errors_[i];
        if (errors_.size() > kMaxErrors)
            msg += fmt::format("\n... and {} more errors", errors_.size() - kMaxErrors);
        throw SceneLoadError(msg);
    }

    // Resolves `template` and `set` into a plain object description (null after an error).
    const json* expand(const json& obj, const std::string& loc, int depth) {
        // An object without a template is used where it lies, without a copy.
        if (!obj.contains("template")) return &obj;
        if (depth >= kMaxTemplateDepth) {
            error(loc + "/template", "templates nest too deep (or refer to each other)");
            return nullptr;
        }
        if (!obj["template"].is_string()) {
            error(loc + "/template", "expected the name of a template");
            return nullptr;
        }
        std::string name = obj["template"].get<std::string>();
        // contains() has to go first: operator[] on a json that is not const would add the missing
        // name.
        if (!templates_.contains(name) || !templates_[name].is_object()) {
            std::string known;
            for (auto& [k, v] : templates_.items()) known += (known.empty() ? "" : ", ") + k;
            error(loc + "/template", "no template named \"" + name + "\"" +
                                         (known.empty() ? "" : " (templates: " + known + ")"));
            return nullptr;
        }
        // The base is resolved completely first, with its own `set` and children, before this
        // object's keys are laid over it. Its errors are reported under /templates, where they
        // were written.
        const json* base = expand(templates_[name], "/templates/" + name, depth + 1);
        if (!base) return nullptr;
        // A copy, because the template must stay as it is for its other instances.
        json& out = expanded_.emplace_back(*base);
        for (auto& [key, value] : obj.items()) {
            if (key == "template" || key == "set") continue;
            // Children are added to the template's, while any other key replaces the template's
            // value whole. A template with 2 children and an instance with 1 give 3, but an
            // instance's `components` list takes the place of the template's list.
            if (key == "children" && out.contains("children") && out["children"].is_array() &&
                value.is_array()) {
                for (auto& c : value) out["children"].push_back(c);
            } else {
                out[key] = value;
            }
        }
        // Applied last, so that it also reaches children and components which this object itself
        // brought in.
        if (obj.contains("set")) {
            if (!obj["set"].is_object()) {
                error(loc + "/set", "expected an object of \"Type.field\": value");
                return nullptr;
            }
            // A key that fits nothing is reported without stopping, so the remaining keys are
            // still tried.
            for (auto& [key, value] : obj["set"].items())
                if (!applySet(out, key, value)) {
                    error(childLoc(loc + "/set", key),
                          "names no component field of the template (write \"Type.field\" or "
                          "\"Child/Path:Type.field\")");
                }
        }
        return &out;
    }

    // Writes one `set` value into the merged JSON; false when the key leads to no component.
    // "Body/Door:Hinge.limit" goes down to Body, then to its child Door, and puts `limit` into the
    // Hinge there; without a colon the object itself is meant.
    bool applySet(json& obj, const std::string& key, const json& value) {
        std::string path, target = key;
        if (auto colon = key.find(':'); colon != std::string::npos) {
            path = key.substr(0, colon);
            target = key.substr(colon + 1);
        }
        auto dot = target.find('.');
        if (dot == std::string::npos) return false;
        // Split at the first dot. The field name is not checked here: it becomes a key of the
        // component, and componentPlan() reports it if the type has no such field.
        std::string type = target.substr(0, dot), field = target.substr(dot + 1);
        json* cur = &obj;
        std::stringstream parts(path);
        for (std::string part; std::getline(parts, part, '/');) {
            if (part.empty()) continue;
            if (!cur->contains("children") || !(*cur)["children"].is_array()) return false;
            json* next = nullptr;
            for (auto& c : (*cur)["children"])
                if (stringMember(c, "name") == part) {
                    if (next) return false;  // ambiguous
                    next = &c;
                }
            if (!next) return false;
            cur = next;
        }
        if (!cur->contains("components") || !(*cur)["components"].is_array()) return false;
        // With several components of one type, the first takes the value.
        for (auto& c : (*cur)["components"])
            if (stringMember(c, "type") == type) {
                c[field] = value;
                return true;
            }
        return false;
    }

    std::optional<Vec3> vec3(const json& j, const std::string& loc) {
        // A double beyond the float range has no float to become.
        auto fits = [](const json& v) {
            return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
        };
        if (j.is_array() && j.size() == 3 && fits(j[0]) && fits(j[1]) && fits(j[2]))
            return Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        error(loc, "expected a vector [x, y, z] of floats, found " + detail::describe(j));
        return std::nullopt;
    }

    // `c` names its type, unless the type is given (a shorthand, whose "type" key is ignored).
    std::optional<ComponentPlan> componentPlan(const json& c, const std::string& loc,
                                               const char* givenType = nullptr) {
        if (!givenType && (!c.is_object() || !c.contains("type") || !c["type"].is_string())) {
            error(loc, "expected a component {\"type\": \"TypeName\", fields...}");
            return std::nullopt;
        }
        std::string typeName = givenType ? givenType : c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) {
            error(loc + "/type", "unknown component type \"" + typeName + "\"");
            return std::nullopt;
        }
        ComponentPlan cs;
        cs.loc = loc;
        cs.type = type;
        // A bad key makes it false but the loop goes on, so that all bad keys of the component are
        // reported together.
        bool ok = true;
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    error(loc + "/enabled", "expected bool, found " + detail::describe(value));
                    ok = false;
                } else {
                    cs.enabled = value.get<bool>();
                }
                continue;
            }
            // Only the name is checked here; whether the value suits the field shows when run()
            // sets it.
            const FieldInfo* field = type->field(key);
            if (!field) {
                std::string known;
                for (auto& f : type->fields) known += (known.empty() ? "" : ", ") + f.name;
                error(childLoc(loc, key),
                      "type " + typeName + " has no field \"" + key + "\"" +
                          (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
                ok = false;
                continue;
            }
            // Only the address is kept, so `c` must lie in the document or in expanded_, never in
            // a temporary.
            cs.fields.emplace_back(field, &value);
        }
        if (!ok) return std::nullopt;
        return cs;
    }

    // A `layout` or `look` shorthand: a component of the given type with the object's fields.
    void shorthand(const json& o, const char* key, const char* typeName, const std::string& loc,
                   ObjectPlan& s) {
        if (!o.contains(key)) return;
        const json& c = o[key];
        if (!c.is_object()) {
            error(childLoc(loc, key), "expected an object of " + std::string(typeName) + " fields");
            return;
        }
        if (auto cs = componentPlan(c, childLoc(loc, key), typeName))
            s.components.push_back(std::move(*cs));
    }

    // Checks `raw` and everything below it. It gives nothing when the object cannot be planned at
    // all; after smaller errors it still gives a plan, so that its children are checked too, and
    // run() drops it because errors_ is no longer empty.
    std::optional<ObjectPlan> plan(const json& raw, const std::string& loc, int depth) {
        if (!raw.is_object()) {
            error(loc, "expected an object, found " + detail::describe(raw));
            return std::nullopt;
        }
        // Roots are at depth 0, so the deepest object allowed is at 63.
        if (depth >= kMaxObjectDepth) {
            error(loc, fmt::format("objects nest too deep (more than {} levels; does a template "
                                   "hold itself among its children?)",
                                   kMaxObjectDepth));
            return std::nullopt;
        }
        // An instance that only changes plain values shares its template's checked plan;
        // everything else is merged and checked in full below.
        if (const TemplatePlan* t = planOfTemplate(raw, depth)) return instance(*t, raw, loc);
        const json* expanded = expand(raw, loc, 0);
        if (!expanded) return std::nullopt;
        const json& o = *expanded;
        // expand() has succeeded by now, so a `template` key is sure to hold a string.
        std::string where = raw.contains("template")
                                ? loc + " (template \"" + raw["template"].get<std::string>() + "\")"
                                : loc;
        // Runs over the merged object, so a misspelt key in the template is caught as well.
        for (auto& [key, value] : o.items())
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) ==
                std::end(kObjectKeys))
                error(childLoc(where, key),
                      "unknown key (keys: name, tag, active, position, rotation, layout, look, "
                      "components, children, template, set)");
        ObjectPlan s;
        s.loc = where;
        scalars(o, where, true, s);
        // The shorthands go first, so Layout and then Shape are added ahead of the listed
        // components.
        shorthand(o, "layout", "Layout", where, s);
        shorthand(o, "look", "Shape", where, s);
        if (o.contains("components")) {
            if (!o["components"].is_array()) {
                error(where + "/components", "expected an array of components");
            } else {
                for (std::size_t i = 0; i < o["components"].size(); ++i)
                    if (auto cs = componentPlan(o["components"][i],
                                                where + "/components/" + std::to_string(i)))
                        s.components.push_back(std::move(*cs));
            }
        }
        if (o.contains("children")) {
            if (!o["children"].is_array()) {
                error(where + "/children", "expected an array of objects");
            } else {
                s.children.reserve(o["children"].size());
                for (std::size_t i = 0; i < o["children"].size(); ++i)
                    if (auto c = plan(o["children"][i], where + "/children/" + std::to_string(i),
                                      depth + 1))
                        s.children.push_back(std::move(*c));
            }
        }
        return s;
    }

    // The name, tag, active flag, position and rotation of `o` into `s`; a name must be there
    // unless `nameNeeded` is false (an instance keeps its template's).
    void scalars(const json& o, const std::string& where, bool nameNeeded, ObjectPlan& s) {
        // A key that is absent leaves `s` as it was, so the defaults of a new plan, or the values
        // copied from a template, stand.
        const auto end = o.end();
        if (auto name = o.find("name"); nameNeeded || name != end) {
            const std::string* text =
                name != end && name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
            // Paths are split at "/", so an object with one in its name could never be reached.
            if (!text || text->empty() || text->find('/') != std::string::npos)
                error(where + "/name", "expected a non-empty name without \"/\"");
            else
                s.name = *text;
        }
        if (auto tag = o.find("tag"); tag != end) {
            if (tag->is_string())
                s.tag = tag->get_ref<const std::string&>();
            else
                error(where + "/tag", "expected string, found " + detail::describe(*tag));
        }
        if (auto active = o.find("active"); active != end) {
            if (active->is_boolean())
                s.active = active->get<bool>();
            else
                error(where + "/active", "expected bool, found " + detail::describe(*active));
        }
        if (auto position = o.find("position"); position != end)
            if (auto v = vec3(*position, where + "/position")) s.position = *v;
        if (auto rotation = o.find("rotation"); rotation != end)
            if (auto v = vec3(*rotation, where + "/rotation")) s.rotation = *v;
    }

    // The checked plan `raw` can be built from: its template's, when the template planned
    // cleanly, `raw` adds only plain values and its objects stay within the nesting limit.
    const TemplatePlan* planOfTemplate(const json& raw, int depth) {
        auto it = raw.find("template");
        if (it == raw.end() || !it->is_string()) return nullptr;
        // Any other key, such as `set` or `children`, changes what lies inside the template, which
        // the shared plan cannot express.
        for (auto& [key, value] : raw.items())
            if (std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), key) ==
                std::end(kInstanceKeys))
                return nullptr;
        const std::string& name = it->get_ref<const std::string&>();
        if (!templates_.contains(name)) return nullptr;
        // Planned on first use only. A template that failed keeps its entry and is not tried again
        // here.
        auto [entry, fresh] = templatePlans_.try_emplace(name);
        if (fresh) {
            entry->second = std::make_unique<TemplatePlan>();
            TemplatePlan& t = *entry->second;
            std::vector<std::string> outer;
            // Errors of this trial are kept apart from the real ones and thrown away: each
            // instance of a faulty template is expanded in full and reports them at its own
            // location.
            std::swap(outer, errors_);
            // Planning this bare instance comes back into this function, finds `planning` still
            // true and gets null, so it goes on to expand() instead of calling itself without end.
            const json& bare = expanded_.emplace_back(json{{"template", name}});
            if (auto p = plan(bare, "", 0)) {
                t.plan = std::move(*p);
                // At this point errors_ holds the errors of this trial alone; after the swap below
                // it holds the earlier ones again.
                t.clean = errors_.empty();
                t.height = height(t.plan);
            }
            std::swap(outer, errors_);
            t.planning = false;
        }
        const TemplatePlan& t = *entry->second;
        // An instance at depth 60 of a template 4 levels high would reach depth 64. It is refused
        // here, and the full planning then reports the nesting at the exact object.
        if (t.planning || !t.clean || depth + t.height >= kMaxObjectDepth) return nullptr;
        return &t;
    }

    // Levels below `s`, 0 for an object without children. It looks through `base`, because an
    // instance's own list of children is empty.
    static int height(const ObjectPlan& s) {
        const ObjectPlan& body = s.base ? *s.base : s;
        int h = 0;
        for (auto& child : body.children) h = std::max(h, 1 + height(child));
        return h;
    }

    ObjectPlan instance(const TemplatePlan& t, const json& raw, const std::string& loc) {
        ObjectPlan s;
        // The template's own location is just its label, so /objects/2 becomes "/objects/2
        // (template "car")".
        s.loc = loc + t.plan.loc;
        s.frame = loc;
        s.base = &t.plan;
        // The template's values go in first; scalars() then replaces those that `raw` gives.
        s.name = t.plan.name;
        s.tag = t.plan.tag;
        s.active = t.plan.active;
        s.position = t.plan.position;
        s.rotation = t.plan.rotation;
        scalars(raw, s.loc, false, s);
        return s;
    }

    // `prefix` is what the locations of `s`'s plans are relative to.
    std::unique_ptr<SceneObject> make(const ObjectPlan& s, const std::string& prefix,
                                      std::vector<Made>& made) {
        // The plan is only read, so any number of instances can be made from one `base`. Fields
        // are left to run().
        auto o = std::make_unique<SceneObject>(engine_, s.name);
        o->setTag(s.tag);
        o->setActive(s.active);
        o->transform().setLocalPosition(s.position);
        o->transform().setLocalEulerAngles(s.rotation);
        const ObjectPlan& body = s.base ? *s.base : s;
        // An instance's components have locations relative to its frame, and a frame inside
        // another template is relative to that one, so the prefixes add up on the way down.
        const std::string& bodyPrefix = s.base ? prefixes_.emplace_back(prefix + s.frame) : prefix;
        for (auto& cs : body.components) {
            Component& c = o->addComponent(TypeRegistry::global().create(*cs.type));
            c.setEnabled(cs.enabled);
            // Keeps addresses beyond this call, which holds because bodyPrefix refers either to an
            // element of prefixes_ or to the string run() passed down.
            made.push_back({&c, &cs, &bodyPrefix});
        }
        // The recursion is no deeper than the plan, which kMaxObjectDepth limits.
        for (auto& child : body.children) o->adoptChild(make(child, bodyPrefix, made));
        return o;
    }

    Engine& engine_;
    std::string label_;
    const AssetCatalogue& assets_;
    json templates_ = json::object();
    std::vector<std::string> errors_;
    // Objects made by expanding templates; plans point into them.
    std::deque<json> expanded_;
    std::map<std::string, std::unique_ptr<TemplatePlan>> templatePlans_;
    // Locations of template instances, which the plans of their components are relative to.
    std::deque<std::string> prefixes_;
};

}  // namespace

json SceneLoader::parse(const std::string& text, const std::string& label) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // Turn the byte offset into a line and column an editor can jump to.
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        // Drops the library's bracketed exception id in front of the message; if the words are not
        // found, the whole text is kept.
        if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
        throw SceneLoadError(
            fmt::format("{}:{}:{}: JSON syntax error: {}", label, line, col, what));
    }
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::build(Engine& engine, const json& doc,
                                                             const std::string& label,
                                                             const AssetCatalogue& assets) {
    // The builder and its plans live for this call only.
    return Builder(engine, label, assets).run(doc);
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::buildFile(Engine& engine,
                                                                 const std::filesystem::path& file,
                                                                 const AssetCatalogue& assets) {
    // Read as binary so that no line ending is translated on the way in.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneLoadError(file.string() + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    std::string label = file.string();
    // The parsed document is a temporary that lives until build() returns, which is as long as the
    // plans point into it.
    return build(engine, parse(buf.str(), label), label, assets);
}

}  // namespace ts
