/*
 * Registers the component under "Label" while this file's namespace-scope constant is initialised,
 * so nothing here has to be called.
 */
#include "engine/ui/Label.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::Label> labelRegistration{"Label", [](ts::TypeBuilder<ts::Label>& t) {
                                                        // The quoted names are separate from the C++
                                                        // members: renaming a member leaves the registered
                                                        // name as it was.
                                                        t.field("text", &ts::Label::text)
                                                            .field("color", &ts::Label::color)
                                                            .field("fontSize", &ts::Label::fontSize)
                                                            .field("alignment",
                                                                   &ts::Label::alignment);
                                                    }};
}  // namespace
