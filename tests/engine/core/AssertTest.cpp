/*
 * Runs a table of caller mistakes, each in a death test with an engine of its own, and matches the
 * message of the failed check. Where assertions are compiled out the table is skipped, and the
 * last test covers both kinds of build by counting evaluations of a condition.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ts {
namespace {

struct Loose : Component {};

// Caller bugs that a release build would turn into a read of freed or foreign memory; a checked
// build must stop at the call and name the broken promise.
struct Misuse {
    const char* name;
    std::function<void(Engine&)> act;
    const char* check;
};

// The third member is a regular expression matched against the death message, hence the escaped
// parentheses. It repeats the asserted condition, so rewording that condition means changing it
// here as well.
const Misuse kMisuses[] = {
    {"a child index past the end",
     [](Engine& e) {
         SceneObject& parent = e.createObject("Parent");
         e.createObject("Only", &parent);
         static_cast<void>(parent.child(1).name());
     },
     "check failed: i < children_.size\\(\\)"},
    {"a component index on an object without components",
     [](Engine& e) { static_cast<void>(e.createObject("Bare").component(0).enabled()); },
     "check failed: i < components_.size\\(\\)"},
    {"an empty reference followed",
     [](Engine&) {
         Ref<SceneObject> none;
         static_cast<void>((*none).name());
     },
     "check failed: target"},
    {"a reference followed after its object was removed",
     [](Engine& e) {
         Ref<SceneObject> gone(e.createObject("Gone"));
         e.destroy(*gone);
         // A frame runs between destroy() and the access, so that the removal has been carried out
         // when the reference is followed.
         e.runFrame();
         static_cast<void>((*gone).name());
     },
     "check failed: target"},
    {"the object of a component never attached",
     [](Engine&) {
         Loose loose;
         static_cast<void>(loose.object().name());
     },
     "check failed: object_"},
    {"an object made by another engine",
     [](Engine& e) {
         Engine other;
         e.install(std::make_unique<SceneObject>(other, "Stranger"));
     },
     "check failed: detached && &detached->engine\\(\\) == this"},
};

TEST(Assert, ACheckedBuildStopsAtEachCallerBugAndNamesIt) {
    if (!kAssertsOn) GTEST_SKIP() << "release builds compile the checks out";
    // This style runs the test binary afresh for each death test instead of carrying on in a
    // forked copy, which matters when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        EXPECT_DEATH(
            {
                Engine engine;
                m.act(engine);
            },
            m.check);
    }
}

TEST(Assert, TheConditionRunsOnlyWhereTheChecksAreOn) {
    int evaluated = 0;
    // The increment is a deliberate side effect: it shows whether the condition was evaluated at
    // all.
    TS_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, kAssertsOn ? 1 : 0);
}

}  // namespace
}  // namespace ts
