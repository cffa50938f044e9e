/*
 * Registers the component under "Shape" with its look as fields.
 */
#include "engine/ui/Shape.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::Shape> shapeRegistration{"Shape", [](ts::TypeBuilder<ts::Shape>& t) {
                                                        // The shape and ground fields are enums whose
                                                        // EnumNames in the header follow the order of the
                                                        // enumerators; a new enumerator needs its name at
                                                        // the same position and a larger array.
                                                        t.field("shape", &ts::Shape::shape)
                                                            .field("size", &ts::Shape::size)
                                                            .field("color", &ts::Shape::color)
                                                            .field("shine", &ts::Shape::shine)
                                                            .field("ground", &ts::Shape::ground);
                                                    }};
}  // namespace
