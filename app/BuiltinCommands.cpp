#include "app/BuiltinCommands.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "app/ScenarioRunner.h"
#include "app/ScenarioValue.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/App.h"
#include "engine/services/Input.h"
#include "engine/services/Key.h"
#include "engine/services/LocalTime.h"
#include "engine/net/Ping.h"
#include "engine/ui/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

using json = nlohmann::json;
using Args = ScenarioRunner::Args;
using Failure = ScenarioRunner::Failure;
using Error = ScenarioRunner::Error;

constexpr long long kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 10'000'000;

// ---------------------------------------------------------------- helpers

std::string quote(std::string_view text) {
    return formatValue(json(std::string(text)));
}

std::string choices(std::initializer_list<std::string_view> words) {
    std::string s;
    for (auto w : words) s += (s.empty() ? "" : "|") + std::string(w);
    return s;
}

// Index of `word` among `allowed` (unquoted), else a check error naming the choices.
std::size_t pick(const ScenarioScript::Word& word, std::initializer_list<std::string_view> allowed,
                 std::string_view what) {
    std::size_t i = 0;
    for (auto a : allowed) {
        if (!word.quoted && word.text == a) return i;
        ++i;
    }
    throw Error(fmt::format("{} must be {}, not {}", what, choices(allowed), quote(word.text)));
}

long long wholeNumber(const ScenarioScript::Word& word, long long lo, long long hi,
                      std::string_view what) {
    if (auto v = wholeNumberFromWord(word, lo, hi)) return *v;
    throw Error(fmt::format("{} must be a whole number from {} to {}, not {}", what, lo, hi,
                            quote(word.text)));
}

double number(const ScenarioScript::Word& word, double lo, double hi, std::string_view what) {
    if (auto v = numberFromWord(word); v && *v >= lo && *v <= hi) return *v;
    throw Error(
        fmt::format("{} must be a number from {} to {}, not {}", what, lo, hi, quote(word.text)));
}

CompareOp compareOp(const ScenarioScript::Word& word) {
    if (auto op = word.quoted ? std::nullopt : compareOpFromText(word.text)) return *op;
    throw Error(
        fmt::format("expected a comparison (==, !=, <, <=, >, >=), not {}", quote(word.text)));
}

void checkTarget(const ScenarioScript::Word& word) {
    ScenarioTarget::checkSyntax(word.text);
}

std::string componentList(const SceneObject& o) {
    std::string s;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = o.component(i);
        s += (s.empty() ? "" : ", ") + std::string(c.typeName()) +
             (c.enabled() ? "" : " (disabled)");
    }
    return s.empty() ? "none" : s;
}

// The object a target stands for, with a message fit for expectations on objects.
SceneObject& objectOf(ScenarioRunner& runner, const std::string& text) {
    ScenarioTarget t = runner.resolve(text);
    if (t.kind() == ScenarioTarget::Kind::Field) {
        if (t.value().is_null())
            throw Failure(fmt::format("{} is an empty reference (null)", text));
        throw Failure(fmt::format("{} is a field value, not an object", text));
    }
    return t.object();
}

// Where the match point of `expect log` stands, for messages.
std::string logRange(const LogCapture& log) {
    return log.mark() == 0
               ? "since the start"
               : fmt::format("after line {} of the log (the last one matched)", log.mark());
}

// ---------------------------------------------------------------- frames, time, input

void addFrameCommands(ScenarioRunner& r) {
    r.addCommand("frames", {"frames N", "run N frames", 1, 1,
                            [](Args a) { wholeNumber(a[0], 0, kMaxFrames, "N"); },
                            [](ScenarioRunner& run, Args a) {
                                run.runFrames(wholeNumber(a[0], 0, kMaxFrames, "N"));
                            }});
    r.addCommand("seconds",
                 {"seconds S", "run frames until S seconds of real (unscaled) time have passed", 1,
                  1, [](Args a) { number(a[0], 0, kMaxSeconds, "S"); },
                  [](ScenarioRunner& run, Args a) {
                      Engine& e = run.engine();
                      const double target =
                          e.clock().realTime() + number(a[0], 0, kMaxSeconds, "S");
                      while (e.clock().realTime() + 1e-9 < target) {
                          const double before = e.clock().realTime();
                          e.runFrame();
                          if (!(e.clock().realTime() > before))
                              throw Failure("the clock does not advance (real delta 0)");
                      }
                  }});
    r.addCommand("key", {"key NAME",
                         "a key goes down in one frame, which the command runs (escape, space, up, "
                         "down, left, right, w, a, s, d, p, f11, enter)",
                         1, 1,
                         [](Args a) {
                             if (a[0].quoted || !keyFromName(a[0].text))
                                 throw Error(fmt::format("no key named {}", quote(a[0].text)));
                         },
                         [](ScenarioRunner& run, Args a) {
                             run.letSceneStart();
                             run.engine().input().press(*keyFromName(a[0].text));
                             run.engine().runFrame();
                         }});
    r.addCommand(
        "input",
        {"input vertical|horizontal V", "set the riding input of the bicycle kit's ControlHub", 2,
         2,
         [](Args a) {
             pick(a[0], {"vertical", "horizontal"}, "the input");
             number(a[1], -1e6, 1e6, "V");
         },
         [](ScenarioRunner& run, Args a) {
             if (!TypeRegistry::global().find("ControlHub"))
                 throw Failure(
                     "this build has no ControlHub (the bicycle kit) to take riding input");
             run.resolve("ControlHub." + a[0].text, false).set(json(number(a[1], -1e6, 1e6, "V")));
         }});
}

// ---------------------------------------------------------------- fields, operations, clicks

Arg argumentFor(const OperationInfo& op, const ScenarioScript::Word* word,
                const std::string& call) {
    if (op.arg == ArgKind::None) {
        if (word) throw Failure(fmt::format("{} takes no argument", call));
        return {};
    }
    if (!word) throw Failure(fmt::format("{} takes an argument ({})", call, argKindName(op.arg)));
    switch (op.arg) {
        case ArgKind::Int:
            if (auto v = wholeNumberFromWord(*word, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()))
                return static_cast<int>(*v);
            break;
        case ArgKind::Float:
            if (auto v = numberFromWord(*word);
                v && std::fabs(*v) <= std::numeric_limits<float>::max())
                return static_cast<float>(*v);
            break;
        case ArgKind::Bool:
            if (!word->quoted && (word->text == "true" || word->text == "false"))
                return word->text == "true";
            break;
        case ArgKind::String:
            return word->text;
        case ArgKind::None:
            break;
    }
    throw Failure(fmt::format("{} takes {} {}, not {}", call, op.arg == ArgKind::Int ? "an" : "a",
                              argKindName(op.arg), quote(word->text)));
}

std::string operationList(const TypeInfo* t) {
    std::string s;
    if (t)
        for (auto& o : t->operations) s += (s.empty() ? "" : ", ") + o.name;
    return s.empty() ? "none" : s;
}

void runCall(ScenarioRunner& run, Args a) {
    const std::string& text = a[0].text;
    const std::size_t dot = text.rfind('.');
    const std::string targetText = text.substr(0, dot), opName = text.substr(dot + 1);
    ScenarioTarget t = run.resolve(targetText);
    struct Call {
        Ref<Component> receiver;
        const OperationInfo* op;
        Arg arg;
    };
    std::vector<Call> calls;
    const ScenarioScript::Word* word = a.size() > 1 ? &a[1] : nullptr;
    if (t.kind() == ScenarioTarget::Kind::Field)
        throw Failure(
            fmt::format("{} is a field value; call an operation of a component", targetText));
    if (t.kind() == ScenarioTarget::Kind::Component) {
        Component& c = t.component();
        const OperationInfo* op = c.type() ? c.type()->operation(opName) : nullptr;
        if (!op)
            throw Failure(fmt::format("{} has no operation \"{}\" (operations: {})", c.typeName(),
                                      opName, operationList(c.type())));
        calls.push_back({Ref<Component>(c), op, argumentFor(*op, word, text)});
    } else {
        // Like a named message: every component of the object that has the operation.
        SceneObject& o = t.object();
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component& c = o.component(i);
            const OperationInfo* op = c.type() ? c.type()->operation(opName) : nullptr;
            if (op && !c.isDestroyed())
                calls.push_back({Ref<Component>(c), op, argumentFor(*op, word, text)});
        }
        if (calls.empty())
            throw Failure(fmt::format("no component of {} has an operation \"{}\" (components: {})",
                                      o.path(), opName, componentList(o)));
    }
    run.runInFrame([calls] {
        for (const Call& c : calls)
            if (Component* receiver = c.receiver.get()) c.op->invoke(*receiver, c.arg);
    });
}

void runClick(ScenarioRunner& run, Args a) {
    SceneObject& o = objectOf(run, a[0].text);
    auto clicked = std::make_shared<bool>(false);
    if (Button* button = o.get<Button>()) {
        run.runInFrame([clicked, ref = Ref<Button>(button)] {
            if (Button* b = ref.get()) *clicked = b->click();
        });
    } else if (Toggle* toggle = o.get<Toggle>()) {
        run.runInFrame([clicked, ref = Ref<Toggle>(toggle)] {
            if (Toggle* t = ref.get()) *clicked = t->click();
        });
    } else {
        throw Failure(fmt::format("{} carries no Button or Toggle (components: {})", o.path(),
                                  componentList(o)));
    }
    if (!*clicked)
        run.out() << fmt::format(
                         "NOTE line {}: click {}: the click was not taken (inactive, "
                         "disabled or not interactable)",
                         run.current().line, a[0].text)
                  << std::endl;
}

void addFieldCommands(ScenarioRunner& r) {
    r.addCommand("call",
                 {"call TARGET.op [ARG]",
                  "invoke a bindable operation inside the next frame, which the command runs", 1, 2,
                  [](Args a) {
                      const std::size_t dot = a[0].text.rfind('.');
                      if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].text.size())
                          throw Error("expected TARGET.operation");
                      ScenarioTarget::checkSyntax(a[0].text.substr(0, dot));
                  },
                  runCall});
    r.addCommand("set",
                 {"set TARGET VALUE",
                  "set a field, an array entry or a record member (int, float, bool, "
                  "\"text\", enum member, [x,y,z], /path or null for references)",
                  2, 2, [](Args a) { checkTarget(a[0]); },
                  [](ScenarioRunner& run, Args a) {
                      run.resolve(a[0].text, false).set(valueFromWord(a[1]), run.assetCheck());
                  }});
    r.addCommand("click", {"click TARGET",
                           "click the Button (or Toggle) of that object inside the next frame, "
                           "which the command runs (only if it may be clicked)",
                           1, 1, [](Args a) { checkTarget(a[0]); }, runClick});
}

// ---------------------------------------------------------------- contacts

// A body made up for one contact: it leaves once a physics step has delivered the contact.
class TransientBody : public Component {
protected:
    void onPhysicsStep() override { stepped_ = true; }
    void onLateFrame() override {
        if (stepped_) engine().destroy(object());
    }

private:
    bool stepped_ = false;
};

SceneObject* liveTagged(SceneObject& o, const std::string& tag, const SceneObject* except) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return nullptr;
    if (o.tag() == tag && &o != except) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* f = liveTagged(o.child(i), tag, except)) return f;
    return nullptr;
}

Component* colliderOf(SceneObject& o) {
    std::vector<const TypeInfo*> kinds;
    for (const char* name : {"BoxCollider", "SphereCollider", "Collider"})
        if (const TypeInfo* t = TypeRegistry::global().find(name)) kinds.push_back(t);
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (c.isDestroyed()) continue;
        for (const TypeInfo* t : kinds)
            if (t->isInstance(c)) return &c;
    }
    return nullptr;
}

bool looksLikeTarget(const std::string& word) {
    if (word.find_first_of(".#[") != std::string::npos) return true;
    return TypeRegistry::global().find(word) != nullptr;
}

void queueContact(ScenarioRunner& run, Args a, Engine::ContactKind kind) {
    Engine& e = run.engine();
    SceneObject& receiver = objectOf(run, a[0].text);
    const std::string& by = a[2].text;
    SceneObject* other = nullptr;
    if (!by.empty() && by.front() == '/') {
        other = &objectOf(run, by);
    } else {
        for (auto& root : e.roots())
            if ((other = liveTagged(*root, by, &receiver))) break;
        if (!other && looksLikeTarget(by)) other = &objectOf(run, by);
    }
    // Without a live collider there is nothing to touch: a finish that removed its collider on
    // the first arrival must not be reached by a second one.
    Component* collider = colliderOf(receiver);
    if (!collider) {
        run.out() << fmt::format("NOTE line {}: {}: {} has no collider; no contact",
                                 run.current().line, run.current().text, receiver.path())
                  << std::endl;
        return;
    }
    if (!other) {
        SceneObject& made = e.createObject(by);
        made.setTag(by);
        made.transform().setPosition(receiver.transform().position());
        made.add<TransientBody>();
        other = &made;
    }
    e.queueContact(kind, receiver, *other, collider, other->transform().position());
}

void addContactCommands(ScenarioRunner& r) {
    auto check = [](Args a) {
        checkTarget(a[0]);
        if (a[1].quoted || a[1].text != "by") throw Error("expected TARGET by TAG|TARGET");
        if (a[2].text.empty()) throw Error("expected a tag or a target after \"by\"");
    };
    r.addCommand("touch",
                 {"touch TARGET by TAG|TARGET",
                  "a body (the live object with that tag, else a transient one) touches the "
                  "collider of TARGET at the next physics step",
                  3, 3, check, [](ScenarioRunner& run, Args a) {
                      queueContact(run, a, Engine::ContactKind::Touch);
                  }});
    r.addCommand("enter", {"enter TARGET by TAG|TARGET",
                           "... enters the trigger volume of TARGET at the next physics step", 3, 3,
                           check, [](ScenarioRunner& run, Args a) {
                               queueContact(run, a, Engine::ContactKind::Enter);
                           }});
}

// ---------------------------------------------------------------- scenes, launches, device

void addSceneCommands(ScenarioRunner& r) {
    r.addCommand("load",
                 {"load NAME|INDEX", "load a scene at once (by name, alias or build index)", 1, 1,
                  [](Args a) {
                      if (a[0].text.empty()) throw Error("expected a scene name or index");
                  },
                  [](ScenarioRunner& run, Args a) { run.loadScene(a[0].text); }});
    r.addCommand("relaunch", {"relaunch",
                              "end this run and start a new one on the same data directory "
                              "(device settings and the local calendar carry over)",
                              0,
                              0,
                              {},
                              [](ScenarioRunner& run, Args) { run.relaunch(); }});
    r.addCommand("content", {"content DIR",
                             "first command only: play on the content folder DIR (relative to "
                             "the script's folder) instead of the default one",
                             1,
                             1,
                             {},
                             [](ScenarioRunner& run, Args a) { run.switchContent(a[0].text); },
                             true});
    r.addCommand(
        "network",
        {"network none|carrier|local|system", "the internet reachability the game sees", 1, 1,
         [](Args a) {
             pick(a[0], {"none", "carrier", "local", "system"}, "network");
         },
         [](ScenarioRunner& run, Args a) {
             std::optional<Reachability> r;
             switch (pick(a[0], {"none", "carrier", "local", "system"}, "network")) {
                 case 0:
                     r = Reachability::NotReachable;
                     break;
                 case 1:
                     r = Reachability::CarrierData;
                     break;
                 case 2:
                     r = Reachability::LocalNetwork;
                     break;
                 default:
                     break;
             }
             run.keepAcrossRelaunch("network", [r](Engine& e) { e.app().setReachability(r); });
         }});
    r.addCommand("ping",
                 {"ping MS|never|fail|real",
                  "later pings answer after MS milliseconds, never, fail, or go out for real", 1, 1,
                  [](Args a) {
                      if (!wholeNumberFromWord(a[0], 0, 10'000'000))
                          pick(a[0], {"never", "fail", "real"}, "ping");
                  },
                  [](ScenarioRunner& run, Args a) {
                      std::function<void(Engine&)> apply;
                      if (auto ms = wholeNumberFromWord(a[0], 0, 10'000'000)) {
                          apply = [ms = static_cast<int>(*ms)](Engine& e) { e.state<Ping>().setFake(ms); };
                      } else {
                          switch (pick(a[0], {"never", "fail", "real"}, "ping")) {
                              case 0:
                                  apply = [](Engine& e) { e.state<Ping>().setFakeNever(); };
                                  break;
                              case 1:
                                  apply = [](Engine& e) { e.state<Ping>().setFake(-1); };
                                  break;
                              default:
                                  apply = [](Engine& e) { e.state<Ping>().setFake(std::nullopt); };
                          }
                      }
                      run.keepAcrossRelaunch("ping", std::move(apply));
                  }});
    r.addCommand(
        "platform",
        {"platform desktop|android|iphone", "the kind of device the game runs on", 1, 1,
         [](Args a) {
             pick(a[0], {"desktop", "android", "iphone"}, "platform");
         },
         [](ScenarioRunner& run, Args a) {
             const auto p =
                 static_cast<Platform>(pick(a[0], {"desktop", "android", "iphone"}, "platform"));
             run.keepAcrossRelaunch("platform", [p](Engine& e) { e.app().setPlatform(p); });
         }});
    r.addCommand(
        "clock advance",
        {"clock advance MINUTES", "move the local date and time forward without running frames", 1,
         1, [](Args a) { number(a[0], -1e9, 1e9, "MINUTES"); },
         [](ScenarioRunner& run, Args a) {
             run.engine().localTime().advanceMinutes(number(a[0], -1e9, 1e9, "MINUTES"));
         }});
}

// ---------------------------------------------------------------- preferences

std::string prefTypeName(PreferenceStore::Type t) {
    switch (t) {
        case PreferenceStore::Type::Int:
            return "int";
        case PreferenceStore::Type::Float:
            return "float";
        case PreferenceStore::Type::String:
            return "string";
    }
    return "?";
}

void addPrefCommands(ScenarioRunner& r) {
    r.addCommand(
        "pref set",
        {"pref set int|float|string KEY VALUE", "write a preference", 3, 3,
         [](Args a) {
             const std::size_t type = pick(a[0], {"int", "float", "string"}, "the type");
             if (type == 0)
                 wholeNumber(a[2], std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), "VALUE");
             if (type == 1) number(a[2], -3.4e38, 3.4e38, "VALUE");
         },
         [](ScenarioRunner& run, Args a) {
             PreferenceStore& prefs = run.engine().prefs();
             try {
                 switch (pick(a[0], {"int", "float", "string"}, "the type")) {
                     case 0:
                         prefs.setInt(a[1].text, static_cast<std::int32_t>(*wholeNumberFromWord(
                                                     a[2], std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max())));
                         break;
                     case 1:
                         prefs.setFloat(a[1].text, static_cast<float>(*numberFromWord(a[2])));
                         break;
                     default:
                         prefs.setString(a[1].text, a[2].text);
                 }
             } catch (const PreferenceStoreError& e) {
                 throw Failure(e.what());
             }
         }});
    r.addCommand("pref get", {"pref get KEY",
                              "print a preference and its type",
                              1,
                              1,
                              {},
                              [](ScenarioRunner& run, Args a) {
                                  const PreferenceStore& prefs = run.engine().prefs();
                                  const std::string& key = a[0].text;
                                  auto type = prefs.typeOf(key);
                                  if (!type) {
                                      run.out()
                                          << "pref " << quote(key) << " is not set" << std::endl;
                                      return;
                                  }
                                  json v;
                                  switch (*type) {
                                      case PreferenceStore::Type::Int:
                                          v = prefs.getInt(key);
                                          break;
                                      case PreferenceStore::Type::Float:
                                          v = static_cast<double>(prefs.getFloat(key));
                                          break;
                                      case PreferenceStore::Type::String:
                                          v = prefs.getString(key);
                                          break;
                                  }
                                  run.out() << "pref " << quote(key) << " = " << formatValue(v)
                                            << " (" << prefTypeName(*type) << ")" << std::endl;
                              }});
}

// ---------------------------------------------------------------- printing

void printTree(std::ostream& out, const SceneObject& o, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += o.name();
    if (o.tag() != "Untagged") line += " tag=" + quote(o.tag());
    if (!o.activeSelf()) line += " (inactive)";
    if (depth == 0 && o.isKept()) line += " (kept)";
    if (o.isDestroyed()) line += " (destroyed)";
    if (o.componentCount()) line += " [" + componentList(o) + "]";
    out << line << '\n';
    for (std::size_t i = 0; i < o.childCount(); ++i) printTree(out, o.child(i), depth + 1);
}

void printTarget(ScenarioRunner& run, const std::string& text) {
    ScenarioTarget t = run.resolve(text);
    std::ostream& out = run.out();
    switch (t.kind()) {
        case ScenarioTarget::Kind::Field:
            out << text << " = " << formatValue(t.value());
            break;
        case ScenarioTarget::Kind::Component: {
            Component& c = t.component();
            // Fields in declaration order, as the type registers them.
            std::string fields;
            if (c.type())
                for (auto& f : c.type()->fields)
                    fields += (fields.empty() ? "" : ", ") + f.name + ": " + formatValue(f.get(c));
            out << text << ": " << c.typeName() << " on " << c.object().path()
                << (c.enabled() ? "" : " (disabled)") << " {" << fields << "}";
            break;
        }
        case ScenarioTarget::Kind::Object: {
            SceneObject& o = t.object();
            out << text << ": object " << o.path() << ", "
                << (o.activeSelf() ? "active" : "inactive") << ", "
                << (o.activeInHierarchy() ? "shown" : "hidden")
                << ", components: " << componentList(o);
            if (Label* label = o.get<Label>()) out << ", text " << quote(label->text);
            break;
        }
    }
    out << std::endl;
}

void addPrintCommands(ScenarioRunner& r) {
    r.addCommand("print", {"print TARGET", "print a value, a component's fields or an object", 1, 1,
                           [](Args a) { checkTarget(a[0]); },
                           [](ScenarioRunner& run, Args a) { printTarget(run, a[0].text); }});
    r.addCommand("print tree", {"print tree",
                                "print the scene's objects with their components",
                                0,
                                0,
                                {},
                                [](ScenarioRunner& run, Args) {
                                    Engine& e = run.engine();
                                    run.out() << "scene " << quote(e.activeSceneName()) << ":\n";
                                    for (auto& root : e.roots()) printTree(run.out(), *root, 1);
                                    run.out().flush();
                                }});
    r.addCommand("print scene", {"print scene",
                                 "print the loaded scene's name and build index",
                                 0,
                                 0,
                                 {},
                                 [](ScenarioRunner& run, Args) {
                                     Engine& e = run.engine();
                                     run.out() << "scene " << quote(e.activeSceneName())
                                               << " (build index " << e.activeSceneIndex() << ")"
                                               << std::endl;
                                 }});
    r.addCommand(
        "print timescale",
        {"print timescale", "print the time scale", 0, 0, {}, [](ScenarioRunner& run, Args) {
             run.out() << "timescale " << formatValue(json(run.engine().clock().timeScale()))
                       << std::endl;
         }});
    r.addCommand("print toasts", {"print toasts",
                                  "print every toast shown in this launch",
                                  0,
                                  0,
                                  {},
                                  [](ScenarioRunner& run, Args) {
                                      Toasts& toasts = run.engine().state<Toasts>();
                                      if (toasts.history().empty()) run.out() << "toasts: none\n";
                                      for (const Toast& t : toasts.history())
                                          run.out()
                                              << "toast " << quote(t.text)
                                              << (t.longDuration ? " (long)" : " (short)") << '\n';
                                      for (const Toast& t : toasts.visible())
                                          run.out()
                                              << "showing " << quote(t.text) << ", "
                                              << formatValue(json(t.remaining)) << " s left\n";
                                      run.out().flush();
                                  }});
}

// ---------------------------------------------------------------- expectations

void expectValue(ScenarioRunner& run, Args a) {
    const std::string& text = a[0].text;
    const CompareOp op = compareOp(a[1]);
    const json expected = valueFromWord(a[2]);
    const std::string wanted =
        fmt::format("expected {} {} {}", text, compareOpText(op), formatValue(expected));
    json found;
    try {
        found = run.resolve(text).value();
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{}, found nothing ({})", wanted, e.what()));
    }
    auto holds = compareValues(found, op, expected);
    if (!holds)
        throw Failure(
            fmt::format("{}, found {}, which has no order with it", wanted, formatValue(found)));
    if (!*holds) throw Failure(fmt::format("{}, found {}", wanted, formatValue(found)));
}

void expectState(ScenarioRunner& run, Args a, bool hierarchy, bool wantOn) {
    const std::string& text = a[0].text;
    const char* on = hierarchy ? "shown" : "active";
    const char* off = hierarchy ? "hidden" : "inactive";
    const std::string wanted = fmt::format("expected {} {}", text, wantOn ? on : off);
    SceneObject* o = nullptr;
    try {
        o = &objectOf(run, text);
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{}, found nothing ({})", wanted, e.what()));
    }
    const bool isOn = hierarchy ? o->activeInHierarchy() : o->activeSelf();
    if (isOn == wantOn) return;
    std::string why;
    if (hierarchy && !isOn && o->activeSelf())
        for (const SceneObject* p = o->parent(); p; p = p->parent())
            if (!p->activeSelf()) {
                why = fmt::format(" ({} is inactive)", p->path());
                break;
            }
    throw Failure(fmt::format("{}, found {}{}", wanted, isOn ? on : off, why));
}

void expectPref(ScenarioRunner& run, Args a) {
    const std::string& key = a[0].text;
    const CompareOp op = compareOp(a[1]);
    const json expected = valueFromWord(a[2]);
    const PreferenceStore& prefs = run.engine().prefs();
    json found;
    PreferenceStore::Type readAs;
    if (expected.is_string()) {
        found = prefs.getString(key);
        readAs = PreferenceStore::Type::String;
    } else if (expected.is_number_float()) {
        found = static_cast<double>(prefs.getFloat(key));
        readAs = PreferenceStore::Type::Float;
    } else {
        found = prefs.getInt(key);
        readAs = PreferenceStore::Type::Int;
    }
    auto holds = compareValues(found, op, expected);
    if (holds && *holds) return;
    std::string note;
    if (auto type = prefs.typeOf(key); !type)
        note = " (not set: the default)";
    else if (*type != readAs)
        note = fmt::format(" (the key holds {} {}: the default)",
                           *type == PreferenceStore::Type::Int ? "an" : "a", prefTypeName(*type));
    throw Failure(fmt::format("expected pref {} {} {}, found {}{}", quote(key), compareOpText(op),
                              formatValue(expected), formatValue(found), note));
}

void expectScene(ScenarioRunner& run, Args a) {
    const CompareOp op = compareOp(a[0]);
    Engine& e = run.engine();
    auto index = wholeNumberFromWord(a[1], 0, std::numeric_limits<int>::max());
    const json found = index ? json(e.activeSceneIndex()) : json(e.activeSceneName());
    const json expected = index ? json(*index) : json(a[1].text);
    if (*compareValues(found, op, expected)) return;
    throw Failure(fmt::format(
        "expected scene {} {}, found {}", compareOpText(op), formatValue(expected),
        index ? fmt::format("build index {} ({})", e.activeSceneIndex(), quote(e.activeSceneName()))
              : formatValue(found)));
}

// Toasts already looked at by a toast expectation in this launch.
struct ToastMark {
    std::size_t seen = 0;
};

void expectToast(ScenarioRunner& run, Args a) {
    const std::string& text = a[0].text;
    Engine& e = run.engine();
    const auto& history = e.state<Toasts>().history();
    std::size_t& seen = e.state<ToastMark>().seen;
    const std::size_t from = std::min(seen, history.size());
    seen = history.size();
    std::string shown;
    for (std::size_t i = from; i < history.size(); ++i) {
        if (history[i].text == text) return;
        shown += (shown.empty() ? "" : ", ") + quote(history[i].text);
    }
    throw Failure(fmt::format("expected a toast {} since the previous toast expectation, found {}",
                              quote(text), shown.empty() ? "none shown" : "only " + shown));
}

void addExpectCommands(ScenarioRunner& r) {
    r.addCommand("expect", {"expect TARGET OP VALUE",
                            "OP one of == != < <= > >=; VALUE int, float (tolerance 1e-4), bool, "
                            "\"text\", enum member or null",
                            3, 3,
                            [](Args a) {
                                checkTarget(a[0]);
                                compareOp(a[1]);
                            },
                            expectValue});
    struct State {
        const char* name;
        bool hierarchy, on;
        const char* summary;
    };
    for (const State& s :
         {State{"active", false, true, "the object's own active flag is on"},
          State{"inactive", false, false, "the object's own active flag is off"},
          State{"shown", true, true, "the object is active in the hierarchy"},
          State{"hidden", true, false, "the object is not active in the hierarchy"}}) {
        r.addCommand(
            std::string("expect ") + s.name,
            {fmt::format("expect {} TARGET", s.name), s.summary, 1, 1,
             [](Args a) { checkTarget(a[0]); },
             [s](ScenarioRunner& run, Args a) { expectState(run, a, s.hierarchy, s.on); }});
    }
    r.addCommand("expect pref",
                 {"expect pref KEY OP VALUE",
                  "a preference, read with VALUE's type (int, float or \"text\") "
                  "and that type's default",
                  3, 3,
                  [](Args a) {
                      compareOp(a[1]);
                      const json v = valueFromWord(a[2]);
                      if (!v.is_number() && !v.is_string())
                          throw Error("a preference holds an int, a float or a string");
                  },
                  expectPref});
    r.addCommand("expect scene", {"expect scene ==|!= \"Name\"|INDEX",
                                  "the loaded scene, by catalogue name or build index", 2, 2,
                                  [](Args a) {
                                      const CompareOp op = compareOp(a[0]);
                                      if (op != CompareOp::Equal && op != CompareOp::NotEqual)
                                          throw Error("scenes compare with == or != only");
                                  },
                                  expectScene});
    r.addCommand(
        "expect timescale",
        {"expect timescale OP V", "the time scale", 2, 2,
         [](Args a) {
             compareOp(a[0]);
             number(a[1], -1e9, 1e9, "V");
         },
         [](ScenarioRunner& run, Args a) {
             const CompareOp op = compareOp(a[0]);
             const json found = run.engine().clock().timeScale();
             const json expected = number(a[1], -1e9, 1e9, "V");
             if (!*compareValues(found, op, expected))
                 throw Failure(fmt::format("expected timescale {} {}, found {}", compareOpText(op),
                                           formatValue(expected), formatValue(found)));
         }});
    r.addCommand(
        "expect log",
        {"expect log \"LINE\"",
         "a log line equal to LINE follows the one the previous expect log matched (or the "
         "start); it becomes the new match point",
         1,
         1,
         {},
         [](ScenarioRunner& run, Args a) {
             LogCapture& log = run.log();
             if (auto n = log.find(a[0].text)) {
                 log.movePast(*n);
                 return;
             }
             std::string found = "no log lines there";
             if (log.pendingCount()) {
                 std::string last;
                 for (const auto& l : log.lastPending(3))
                     last += (last.empty() ? "" : ", ") + quote(l);
                 found = fmt::format("none among the {} lines there (last: {})", log.pendingCount(),
                                     last);
             }
             throw Failure(fmt::format("expected a log line {} {}, found {}", quote(a[0].text),
                                       logRange(log), found));
         }});
    r.addCommand("expect no log",
                 {"expect no log \"LINE\"",
                  "no such line after the match point of expect log; moves nothing",
                  1,
                  1,
                  {},
                  [](ScenarioRunner& run, Args a) {
                      const LogCapture& log = run.log();
                      if (auto n = log.find(a[0].text))
                          throw Failure(
                              fmt::format("expected no log line {} {}, found it at "
                                          "line {} of the log",
                                          quote(a[0].text), logRange(log), *n));
                  }});
    r.addCommand("expect toast", {"expect toast \"TEXT\"",
                                  "a toast with that text was shown since the previous toast "
                                  "expectation (or the launch)",
                                  1,
                                  1,
                                  {},
                                  expectToast});
}

}  // namespace

void addBuiltinCommands(ScenarioRunner& r) {
    addFrameCommands(r);
    addFieldCommands(r);
    addContactCommands(r);
    addSceneCommands(r);
    addPrefCommands(r);
    addPrintCommands(r);
    addExpectCommands(r);
}

}  // namespace ts
