/*
 * Finds the object, component or field that a target text names in the running scene, then reads
 * or writes it. resolve() splits the text into a head and a tail of names and indexes, finds the
 * head in the scene and walks the tail, following references on the way. The result keeps Refs, a
 * field and the steps inside that field instead of a value, so value() and set() work on the state
 * at the time of the call and throw if the place has gone.
 */
#include "app/ScenarioTarget.h"

#include <fmt/format.h>

#include <optional>

#include "app/ScenarioValue.h"
#include "app/SceneQuery.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

namespace ts {
namespace {

using json = nlohmann::json;
using Error = ScenarioTarget::Error;

// One part of a tail. isIndex tells which member counts: `index` for "[2]", `name` for ".count".
struct Token {
    bool isIndex = false;
    std::size_t index = 0;
    std::string name;
};

// The ".name" and "[i]" parts after the head; throws Error naming what is malformed.
std::vector<Token> parseTail(std::string_view s, std::string_view whole) {
    std::vector<Token> out;
    std::size_t i = 0;
    // Each turn takes one whole part: ".items[2].count" gives the name items, the index 2 and the
    // name count.
    while (i < s.size()) {
        if (s[i] == '.') {
            // A ']' also stops the name, so that "a]" is refused below instead of becoming part of
            // a name.
            std::size_t end = s.find_first_of(".[]", i + 1);
            if (end == std::string_view::npos) end = s.size();
            if (end == i + 1)
                throw Error(fmt::format("target {}: a name must follow each '.'", whole));
            if (end < s.size() && s[end] == ']')
                throw Error(fmt::format("target {}: ']' without '['", whole));
            out.push_back({false, 0, std::string(s.substr(i + 1, end - i - 1))});
            i = end;
        } else if (s[i] == '[') {
            std::size_t close = s.find(']', i);
            if (close == std::string_view::npos)
                throw Error(fmt::format("target {}: '[' without ']'", whole));
            auto digits = s.substr(i + 1, close - i - 1);
            auto n = wholeNumberFromWord({std::string(digits), false}, 0, 1'000'000'000);
            // The sign tests refuse forms such as "+2" and "-0" whatever the number reader makes
            // of them. The empty test must come first, since front() needs at least one character.
            if (!n || digits.empty() || digits.front() == '+' || digits.front() == '-')
                throw Error(
                    fmt::format("target {}: an index in [] must be a whole number from 0", whole));
            out.push_back({true, static_cast<std::size_t>(*n), {}});
            i = close + 1;
        } else {
            // Reached when something other than '.' or '[' follows a closing bracket, as in
            // "[2]x".
            throw Error(
                fmt::format("target {}: expected '.' or '[' at \"{}\"", whole, s.substr(i)));
        }
    }
    return out;
}

// A target that starts with a type name, cut in parts. `tail` is a view into the parsed text and
// must not outlive it; `ordinal` is empty when there was no '#', which is different from #0.
struct Head {
    std::string type;
    std::optional<std::size_t> ordinal;
    std::string_view tail;
};

// Cuts at the first '.' or '[' and then looks for '#' in the front part only: "Coin#2.value[0]"
// gives type Coin, ordinal 2 and tail ".value[0]". A '#' in the tail is left alone.
Head parseTypeHead(std::string_view text) {
    Head h;
    std::size_t end = text.find_first_of(".[");
    if (end == std::string_view::npos) end = text.size();
    std::string_view head = text.substr(0, end);
    h.tail = text.substr(end);
    std::size_t hash = head.find('#');
    // Without a '#', `hash` is npos and substr takes the whole head.
    h.type = std::string(head.substr(0, hash));
    if (h.type.empty())
        throw Error(
            fmt::format("target {}: expected /Path/To/Object or a component type name", text));
    if (hash != std::string_view::npos) {
        auto digits = head.substr(hash + 1);
        auto n = wholeNumberFromWord({std::string(digits), false}, 0, 1'000'000'000);
        if (!n || digits.empty() || digits.front() == '+' || digits.front() == '-')
            throw Error(fmt::format("target {}: expected a whole number from 0 after '#'", text));
        h.ordinal = static_cast<std::size_t>(*n);
    }
    // The head ends only at '.' or '[', so a stray ']' or a path without its leading slash, such
    // as "UI/Coin", gets this far and is refused here.
    if (h.type.find_first_of("]/") != std::string::npos)
        throw Error(fmt::format("target {}: \"{}\" is not a type name", text, h.type));
    return h;
}

const TypeInfo& registeredType(std::string_view name, std::string_view whole) {
    const TypeInfo* t = TypeRegistry::global().find(name);
    if (!t)
        throw Error(fmt::format("target {}: no component type \"{}\" is registered", whole, name));
    return *t;
}

// Takes the first live match in the object's component order. Destroyed components can still be
// listed, so they are passed over; null means that there is none.
Component* componentOfType(const SceneObject& o, const TypeInfo& type) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (!c.isDestroyed() && type.isInstance(c)) return &c;
    }
    return nullptr;
}

std::string fieldList(const TypeInfo* t) {
    std::string s;
    if (t)
        for (auto& f : t->fields) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

Label* labelOf(SceneObject& o) {
    return o.isDestroyed() ? nullptr : o.get<Label>();
}

// Writes through the engine's codecs: references by path from the scene root.
class ScriptFieldContext : public FieldContext {
  public:
    // Both arguments are kept by reference, so a context must not outlive the call to set() that
    // makes it.
    ScriptFieldContext(Engine& engine, const ScenarioTarget::AssetCheck& assets)
        : engine_(engine), assets_(assets) {}
    SceneObject& resolveObject(std::string_view path) override {
        SceneObject* o = engine_.findPath(path);
        if (!o || o->isDestroyed())
            throw FieldError(fmt::format("no object at \"{}\" in the scene", path));
        return *o;
    }
    void checkAsset(std::string_view kind, std::string_view name) override {
        // An empty check accepts every name; otherwise the answer of the check decides.
        if (assets_ && !assets_(kind, name))
            throw FieldError(fmt::format("no {} named \"{}\" in the content's assets", kind, name));
    }
    const TypeRegistry& registry() const override { return TypeRegistry::global(); }

  private:
    Engine& engine_;
    const ScenarioTarget::AssetCheck& assets_;
};

}  // namespace

// Needs no engine, so it can run before a launch. For a type target it checks the registry and the
// whole tail; for a path it can only refuse a lone "/".
void ScenarioTarget::checkSyntax(std::string_view text) {
    if (text.empty()) throw Error("empty target");
    if (text.front() == '/') {
        if (text.size() == 1) throw Error("target /: expected /Path/To/Object");
        return;  // object names may hold dots, so the split is found against the scene
    }
    Head h = parseTypeHead(text);
    registeredType(h.type, text);
    parseTail(h.tail, text);
}

ScenarioTarget ScenarioTarget::resolve(Engine& engine, std::string_view text,
                                       bool followLastReference) {
    // From here on the text is not empty, so front() may be called, and a type target is known to
    // parse.
    checkSyntax(text);
    ScenarioTarget t;
    t.engine_ = &engine;
    t.text_ = std::string(text);
    std::vector<Token> tokens;
    std::string walked;  // the part of the target resolved so far, for messages
    if (text.front() == '/') {
        // The longest leading part that names an object wins; the rest must read as a tail.
        const std::size_t lastSlash = text.rfind('/');
        SceneObject* found = nullptr;
        // Candidates are tried from the longest down, cut at the end or before a '.' or '['.
        // "/UI/Coin.v2.value" is tried whole, then as "/UI/Coin.v2", then as "/UI/Coin". The cut
        // stays behind the last slash, so dots in parent names never split the path.
        for (std::size_t cut = text.size(); cut > lastSlash; --cut) {
            if (cut != text.size() && text[cut] != '.' && text[cut] != '[') continue;
            SceneObject* o = engine.findPath(text.substr(0, cut));
            if (!o || o->isDestroyed()) continue;
            try {
                tokens = parseTail(text.substr(cut), text);
            } catch (const Error&) {
                // An object was found but the rest is no valid tail, so a shorter cut gets its
                // chance. If none fits, the error below speaks of a missing object.
                continue;
            }
            found = o;
            walked = std::string(text.substr(0, cut));
            break;
        }
        if (!found) throw Error(fmt::format("no object at \"{}\" in the scene", text));
        t.kind_ = Kind::Object;
        t.object_ = Ref<SceneObject>(found);
    } else {
        Head h = parseTypeHead(text);
        const TypeInfo& type = registeredType(h.type, text);
        tokens = parseTail(h.tail, text);
        walked = std::string(text.substr(0, text.size() - h.tail.size()));
        const std::vector<Component*> all = componentsOfType(engine, type);
        Component* pick = nullptr;
        if (h.ordinal) {
            // Ordinals count from 0 in the order componentsOfType returns: Coin#2 needs at least
            // three Coins.
            if (*h.ordinal >= all.size())
                throw Error(fmt::format("{}#{}: the scene has {} {} component{}", h.type,
                                        *h.ordinal, all.size(), h.type,
                                        all.size() == 1 ? "" : "s"));
            pick = all[*h.ordinal];
        } else if (all.size() == 1) {
            pick = all.front();
        } else if (all.empty()) {
            throw Error(fmt::format("no {} component in the scene (active or not)", h.type));
        } else {
            std::string where;
            // At most five paths are listed, so the message stays short in a crowded scene.
            for (std::size_t i = 0; i < all.size() && i < 5; ++i)
                where += (i ? ", " : "") + all[i]->object().path();
            if (all.size() > 5) where += ", ...";
            throw Error(fmt::format("{} {} components in the scene ({}); pick one with {}#k",
                                    all.size(), h.type, where, h.type));
        }
        t.kind_ = Kind::Component;
        t.component_ = Ref<Component>(pick);
        // The owner is kept as well, so object() and label access work for a component target.
        t.object_ = Ref<SceneObject>(&pick->object());
    }

    // The type of the part reached so far; null inside a record, whose members are not typed.
    const FieldType* partType = nullptr;
    // The kind moves from Object to Component to Field, and a followed reference moves it back to
    // Object. partType is set only while the kind is Field, so each turn can trust the kind alone.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& tk = tokens[k];
        // `here` is the part before this token and `walked` the part with it; messages about what
        // was reached use the first.
        const std::string here = walked;
        walked += tk.isIndex ? fmt::format("[{}]", tk.index) : "." + tk.name;
        if (t.kind_ == Kind::Object) {
            SceneObject& o = *t.object_;
            if (tk.isIndex) throw Error(fmt::format("{} is an object, not an array", here));
            // A component type name wins over a field of the same name. If the type is registered
            // but this object has no such component, the name is still tried as a field below.
            if (const TypeInfo* type = TypeRegistry::global().find(tk.name))
                if (Component* c = componentOfType(o, *type)) {
                    t.kind_ = Kind::Component;
                    t.component_ = Ref<Component>(c);
                    continue;
                }
            // All live components are searched, not just up to the first hit, because a field name
            // found in two of them must be refused as ambiguous.
            std::vector<std::pair<Component*, const FieldInfo*>> matches;
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component& c = o.component(i);
                if (c.isDestroyed() || !c.type()) continue;
                if (const FieldInfo* f = c.type()->field(tk.name)) matches.emplace_back(&c, f);
            }
            if (matches.empty())
                throw Error(
                    fmt::format("the object {} has no component or field \"{}\" "
                                "(components: {})",
                                o.path(), tk.name, componentList(o, DisabledMark::Omit)));
            if (matches.size() > 1)
                throw Error(
                    fmt::format("several components of {} have a field \"{}\"; name the "
                                "type first, as in {}.{}.{}",
                                o.path(), tk.name, here, matches[0].first->typeName(), tk.name));
            t.kind_ = Kind::Field;
            t.component_ = Ref<Component>(matches[0].first);
            t.field_ = matches[0].second;
            partType = t.field_->type;
        } else if (t.kind_ == Kind::Component) {
            Component& c = *t.component_;
            if (tk.isIndex) throw Error(fmt::format("{} is a component, not an array", here));
            const FieldInfo* f = c.type() ? c.type()->field(tk.name) : nullptr;
            if (!f)
                throw Error(fmt::format("{} has no field \"{}\" (fields: {})", c.typeName(),
                                        tk.name, fieldList(c.type())));
            t.kind_ = Kind::Field;
            t.field_ = f;
            partType = f->type;
        } else {
            // Read afresh through the steps taken so far, so each index or member is checked
            // against what the scene holds now.
            json current = t.fieldValue();
            if (tk.isIndex) {
                if (!current.is_array())
                    throw Error(fmt::format("{} is not an array (it holds {})", here,
                                            formatValue(current)));
                if (tk.index >= current.size())
                    throw Error(fmt::format("{}[{}]: {} has {} entr{}", here, tk.index, here,
                                            current.size(), current.size() == 1 ? "y" : "ies"));
                // An entry takes the array's element type, which is what lets an entry of a
                // reference array be followed like a single reference.
                partType =
                    partType && partType->kind == FieldKind::Array ? partType->element : nullptr;
                t.steps_.push_back({true, tk.index, {}});
            } else {
                if (!current.is_object())
                    throw Error(fmt::format("{} is not a record (it holds {})", here,
                                            formatValue(current)));
                if (!current.contains(tk.name)) {
                    std::string members;
                    for (auto& [key, v] : current.items())
                        members += (members.empty() ? "" : ", ") + key;
                    throw Error(fmt::format("{} has no member \"{}\" (members: {})", here, tk.name,
                                            members.empty() ? "none" : members));
                }
                // With the type gone, a path held inside a record stays plain text and is not
                // followed.
                partType = nullptr;
                t.steps_.push_back({false, 0, tk.name});
            }
        }
        // A reference stands for what it refers to, unless it is the field being written.
        const bool last = k + 1 == tokens.size();
        if (t.kind_ == Kind::Field && partType && partType->isReference() &&
            (!last || followLastReference)) {
            json ref = t.fieldValue();
            if (ref.is_null()) {
                if (!last) throw Error(fmt::format("{} is empty (null)", walked));
                // An empty reference at the end stays a field, so a script can still read it as
                // null; only going on through it is an error.
                continue;
            }
            if (!ref.is_string()) continue;
            SceneObject* o = engine.findPath(ref.get<std::string>());
            if (!o || o->isDestroyed())
                throw Error(fmt::format("{} refers to {}, which is not in the scene", walked,
                                        ref.get<std::string>()));
            // The target starts over at the referred object. The old steps have to go, or
            // fieldValue() would apply them to the next field chosen.
            t.kind_ = Kind::Object;
            t.object_ = Ref<SceneObject>(o);
            t.component_.reset();
            t.field_ = nullptr;
            t.steps_.clear();
            partType = nullptr;
        }
    }
    return t;
}

// A component target yields the object it sits on. The Ref is looked up at every call, so an
// object destroyed since resolve() gives an error.
SceneObject& ScenarioTarget::object() const {
    if (kind_ == Kind::Field) throw Error(fmt::format("{} is a field value, not an object", text_));
    SceneObject* o = object_.get();
    if (!o) throw Error(fmt::format("{} is no longer in the scene", text_));
    return *o;
}

// A field target yields the component that holds the field, which is what fieldValue() and set()
// build on.
Component& ScenarioTarget::component() const {
    if (kind_ == Kind::Object) throw Error(fmt::format("{} is an object, not a component", text_));
    Component* c = component_.get();
    if (!c) throw Error(fmt::format("{} is no longer in the scene", text_));
    return *c;
}

json ScenarioTarget::fieldValue() const {
    json v = field_->get(component());
    for (const Step& s : steps_) {
        if (s.isIndex) {
            // Checked again although resolve() did so, because the field may have changed since:
            // an array of three may now hold one entry.
            if (!v.is_array() || s.index >= v.size())
                throw Error(fmt::format("{}: entry {} is gone", text_, s.index));
            // The entry lives inside v, so it is moved out before v is overwritten.
            json next = std::move(v[s.index]);
            v = std::move(next);
        } else {
            if (!v.is_object() || !v.contains(s.member))
                throw Error(fmt::format("{}: member {} is gone", text_, s.member));
            json next = std::move(v[s.member]);
            v = std::move(next);
        }
    }
    return v;
}

json ScenarioTarget::value() const {
    if (kind_ == Kind::Field) return fieldValue();
    // Objects and components have one readable value, the text of a Label on the object; without a
    // Label the script must name a field.
    if (Label* label = labelOf(object())) return label->text;
    throw Error(fmt::format("{} is {} without a value of its own; name one of its fields", text_,
                            kind_ == Kind::Object ? "an object" : "a component"));
}

void ScenarioTarget::set(const json& value, const AssetCheck& assets) const {
    if (kind_ != Kind::Field) {
        Label* label = labelOf(object());
        if (!label)
            throw Error(fmt::format("{} is {}; name the field to set", text_,
                                    kind_ == Kind::Object ? "an object" : "a component"));
        if (!value.is_string())
            throw Error(fmt::format("{}: a label's text is set from \"text\", not {}", text_,
                                    formatValue(value)));
        label->text = value.get<std::string>();
        return;
    }
    Component& c = component();
    // A field is written only as a whole, so its full value is read, changed in one place and
    // written back. Setting items[2].count rewrites all of items with that one number changed;
    // with no steps, the new value replaces everything.
    json whole = field_->get(c);
    json* at = &whole;
    for (const Step& s : steps_) {
        if (s.isIndex) {
            if (!at->is_array() || s.index >= at->size())
                throw Error(fmt::format("{}: entry {} is gone", text_, s.index));
            at = &(*at)[s.index];
        } else {
            // The member must be known to exist, because operator[] on a non-const JSON object
            // would add a missing one.
            if (!at->is_object() || !at->contains(s.member))
                throw Error(fmt::format("{}: member {} is gone", text_, s.member));
            at = &(*at)[s.member];
        }
    }
    *at = value;
    // The target holds the address of the engine it was resolved in, so it must not be used once
    // that engine is gone, for instance after a relaunch.
    ScriptFieldContext ctx(*engine_, assets);
    try {
        field_->set(c, whole, ctx);
    } catch (const std::exception& e) {
        // The message shows the value the script gave, not the whole field built around it.
        throw Error(fmt::format("{} cannot be set to {}: {}", text_, formatValue(value), e.what()));
    }
}

}  // namespace ts
