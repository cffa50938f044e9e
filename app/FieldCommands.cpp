/*
 * Turns script words into operation calls, field writes and clicks on live components. The form of
 * a target is checked when a command is bound, while the object behind it is looked up when the
 * action runs. Calls and clicks go through runInFrame, and their lambdas hold a Ref that is tested
 * inside the frame, because the component may be gone by then. A call that cannot be made raises
 * Failure, whereas a click that is not taken only prints a note.
 */
#include "app/FieldCommands.h"

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioTarget.h"
#include "app/SceneQuery.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;
using Failure = ScenarioRunner::Failure;

// Converts the script's word to the type the operation declares. A missing word and an unwanted
// one fail at once; a word of the wrong form leaves the switch through a break and meets the
// common throw at the end.
Arg argumentFor(const OperationInfo& op, const ScenarioScript::Word* word,
                const std::string& call) {
    if (op.arg == ArgKind::None) {
        if (word) throw Failure(fmt::format("{} takes no argument", call));
        return {};
    }
    if (!word) throw Failure(fmt::format("{} takes an argument ({})", call, argKindName(op.arg)));
    switch (op.arg) {
        // The limits are those of int, so the cast below cannot lose digits.
        case ArgKind::Int:
            if (auto v = wholeNumberFromWord(*word, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()))
                return static_cast<int>(*v);
            break;
        // The size is tested as a double before narrowing: 1e39 lies above the largest float,
        // about 3.4e38, and is refused instead of being cast out of range.
        case ArgKind::Float:
            if (auto v = numberFromWord(*word);
                v && std::fabs(*v) <= std::numeric_limits<float>::max())
                return static_cast<float>(*v);
            break;
        // Only the bare words count; "true" in quotes is a text and is refused.
        case ArgKind::Bool:
            if (!word->quoted && (word->text == "true" || word->text == "false"))
                return word->text == "true";
            break;
        // Any word fits, quoted or not, so 12 is passed on as the text 12.
        case ArgKind::String:
            return word->text;
        case ArgKind::None:
            break;
    }
    throw Failure(fmt::format("{} takes {} {}, not {}", call, op.arg == ArgKind::Int ? "an" : "a",
                              argKindName(op.arg), quoteText(word->text)));
}

// A null type gives "none", just as a type without operations does, so callers need not test it
// first.
std::string operationList(const TypeInfo* t) {
    std::string s;
    if (t)
        for (auto& o : t->operations) s += (s.empty() ? "" : ", ") + o.name;
    return s.empty() ? "none" : s;
}

// `text` is TARGET.operation, its form checked; `word` the argument, if any.
void runCall(ScenarioRunner& run, const std::string& text, const ScenarioScript::Word* word) {
    // The last dot splits off the operation: /A/B.C.open gives the target /A/B.C and the operation
    // open. The binder has already made sure that there is text on both sides.
    const std::size_t dot = text.rfind('.');
    const std::string targetText = text.substr(0, dot), opName = text.substr(dot + 1);
    ScenarioTarget t = run.resolve(targetText);
    // One call ready to be made. Arguments are converted while the list is built, so a bad word
    // fails the command before any operation has been invoked.
    struct Call {
        Ref<Component> receiver;
        const OperationInfo* op;
        Arg arg;
    };
    std::vector<Call> calls;
    if (t.kind() == ScenarioTarget::Kind::Field)
        throw Failure(
            fmt::format("{} is a field value; call an operation of a component", targetText));
    if (t.kind() == ScenarioTarget::Kind::Component) {
        Component& c = t.component();
        // type() can be null, in which case the component counts as having no operations.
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
            // A destroyed component is passed over even if it has the operation. If that leaves
            // the list empty, the command fails below instead of doing nothing quietly.
            if (op && !c.isDestroyed())
                calls.push_back({Ref<Component>(c), op, argumentFor(*op, word, text)});
        }
        if (calls.empty())
            throw Failure(fmt::format("no component of {} has an operation \"{}\" (components: {})",
                                      o.path(), opName, componentList(o)));
    }
    // The list is captured by value. Each Ref is asked again right before its invoke, since an
    // earlier operation in the list may have destroyed a later receiver.
    run.runInFrame([calls] {
        for (const Call& c : calls)
            if (Component* receiver = c.receiver.get()) c.op->invoke(*receiver, c.arg);
    });
}

// A Button takes precedence if the object has a Toggle too. The outcome comes back through a
// shared bool set inside the frame; it stays false if the component is gone by then or click()
// returns false.
void runClick(ScenarioRunner& run, const std::string& text) {
    SceneObject& o = objectOf(run, text);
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
    // Read only after runInFrame, which is where the flag gets set. A click that was not taken is
    // no failure, so the script goes on.
    if (!*clicked)
        run.out() << fmt::format(
                         "NOTE line {}: click {}: the click was not taken (inactive, "
                         "disabled or not interactable)",
                         run.current().line, text)
                  << std::endl;
}

}  // namespace

void addFieldCommands(ScenarioRunner& r) {
    r.addCommand("call",
                 {"call TARGET.op [ARG]",
                  "invoke a bindable operation inside the next frame, which the command runs", 1, 2,
                  [](Args a) -> Action {
                      const std::size_t dot = a[0].text.rfind('.');
                      // Refuses a text with no dot, with nothing before it or with nothing after
                      // it: `open`, `.open` and `/A.`. In the last one the dot is at 2, and 2 + 1
                      // equals the size.
                      if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].text.size())
                          throw ScenarioRunner::Error("expected TARGET.operation");
                      ScenarioTarget::checkSyntax(a[0].text.substr(0, dot));
                      // Null stands for no argument, which argumentFor accepts only for an
                      // operation that takes none.
                      const ScenarioScript::Word* word = a.size() > 1 ? &a[1] : nullptr;
                      return [text = a[0].text, word](ScenarioRunner& run) {
                          runCall(run, text, word);
                      };
                  }});
    r.addCommand("set", {"set TARGET VALUE",
                         "set a field, an array entry or a record member (int, float, bool, "
                         "\"text\", enum member, [x,y,z], /path or null for references)",
                         2, 2, [](Args a) -> Action {
                             checkTarget(a[0]);
                             return [text = a[0].text,
                                     value = valueFromWord(a[1])](ScenarioRunner& run) {
                                 // The value was parsed on binding, but the target is resolved
                                 // here, so the write reaches the object that exists at this step.
                                 run.resolve(text, false).set(value, run.assetCheck());
                             };
                         }});
    r.addCommand("click", {"click TARGET",
                           "click the Button (or Toggle) of that object inside the next frame, "
                           "which the command runs (only if it may be clicked)",
                           1, 1, [](Args a) -> Action {
                               checkTarget(a[0]);
                               return
                                   [text = a[0].text](ScenarioRunner& run) { runClick(run, text); };
                           }});
}

}  // namespace ts
