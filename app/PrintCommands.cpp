/*
 * Registers commands whose actions look things up in the engine at the moment they run and write
 * them to the runner's output. A print of one target resolves its text and then branches on
 * whether that names a field, a component or an object, while the tree print walks the scene from
 * its roots. Each command flushes the output at its end.
 */
#include "app/PrintCommands.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioTarget.h"
#include "app/SceneQuery.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Toasts.h"
#include "engine/ui/Label.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;
using json = nlohmann::json;

// Prints one object on a line indented by two spaces per depth, then its children in index order
// one level deeper. Depth 1 gives two spaces and depth 3 gives six. The recursion goes as deep as
// the hierarchy does.
void printTree(std::ostream& out, const SceneObject& o, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += o.name();
    // The tag "Untagged" is left out, as are the notes below when they do not apply, so a plain
    // object shows little more than its name.
    if (o.tag() != "Untagged") line += " tag=" + quoteText(o.tag());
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
            // A component without type information prints empty braces. Otherwise the separator
            // goes before each field but the first, as in {a: 1, b: 2}.
            if (c.type())
                for (auto& f : c.type()->fields)
                    fields += (fields.empty() ? "" : ", ") + f.name + ": " + formatValue(f.get(c));
            out << text << ": " << c.typeName() << " on " << c.object().path()
                << (c.enabled() ? "" : " (disabled)") << " {" << fields << "}";
            break;
        }
        case ScenarioTarget::Kind::Object: {
            SceneObject& o = t.object();
            // The object's own flag and its state in the hierarchy are printed separately, so an
            // object that is active itself under an inactive parent reads "active, hidden".
            out << text << ": object " << o.path() << ", "
                << (o.activeSelf() ? "active" : "inactive") << ", "
                << (o.activeInHierarchy() ? "shown" : "hidden")
                << ", components: " << componentList(o);
            if (Label* label = o.get<Label>()) out << ", text " << quoteText(label->text);
            break;
        }
    }
    // The cases above leave the line open; it is ended and flushed here once for all of them.
    out << std::endl;
}

// The history comes first and the visible toasts after it, so a toast in both lists gets two
// lines, one with its length and one with its seconds left.
void printToasts(ScenarioRunner& run) {
    Toasts& toasts = run.engine().state<Toasts>();
    if (toasts.history().empty()) run.out() << "toasts: none\n";
    for (const Toast& t : toasts.history())
        run.out() << "toast " << quoteText(t.text) << (t.longDuration ? " (long)" : " (short)")
                  << '\n';
    for (const Toast& t : toasts.visible())
        run.out() << "showing " << quoteText(t.text) << ", " << formatValue(json(t.remaining))
                  << " s left\n";
    run.out().flush();
}

}  // namespace

void addPrintCommands(ScenarioRunner& r) {
    // checkTarget() gets the word alone, without a runner, so what the target refers to is looked
    // up only when the action runs.
    r.addCommand("print", {"print TARGET", "print a value, a component's fields or an object", 1, 1,
                           [](Args a) -> Action {
                               checkTarget(a[0]);
                               return [text = a[0].text](ScenarioRunner& run) {
                                   printTarget(run, text);
                               };
                           }});
    r.addCommand("print tree", {"print tree", "print the scene's objects with their components", 0,
                                0, ScenarioRunner::asWritten([](ScenarioRunner& run, Args) {
                                    Engine& e = run.engine();
                                    run.out()
                                        << "scene " << quoteText(e.activeSceneName()) << ":\n";
                                    // Roots start at depth 1 so that they stand indented below the
                                    // scene line.
                                    for (auto& root : e.roots()) printTree(run.out(), *root, 1);
                                    run.out().flush();
                                })});
    r.addCommand("print scene", {"print scene", "print the loaded scene's name and build index", 0,
                                 0, ScenarioRunner::asWritten([](ScenarioRunner& run, Args) {
                                     Engine& e = run.engine();
                                     run.out() << "scene " << quoteText(e.activeSceneName())
                                               << " (build index " << e.activeSceneIndex() << ")"
                                               << std::endl;
                                 })});
    r.addCommand("print timescale", {"print timescale", "print the time scale", 0, 0,
                                     ScenarioRunner::asWritten([](ScenarioRunner& run, Args) {
                                         // The number is wrapped as json so that it is formatted
                                         // the way a printed field value is.
                                         run.out()
                                             << "timescale "
                                             << formatValue(json(run.engine().clock().timeScale()))
                                             << std::endl;
                                     })});
    r.addCommand("print toasts",
                 {"print toasts", "print every toast shown in this launch", 0, 0,
                  ScenarioRunner::asWritten([](ScenarioRunner& run, Args) { printToasts(run); })});
}

}  // namespace ts
