#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace ts {

void Image::setFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::onCreate() {
    // A scene may configure any float; the drawn part is only ever 0..1.
    setFillAmount(std::isnan(fillAmount) ? 1.f : fillAmount);
}

}  // namespace ts

namespace {
const ts::Registration<ts::Image> imageRegistration{
    "Image", [](ts::TypeBuilder<ts::Image>& t) {
        t.field("sprite", &ts::Image::sprite)
            .field("color", &ts::Image::color)
            .field("fillAmount", &ts::Image::fillAmount)
            .field("fillMethod", &ts::Image::fillMethod)
            .op("SetFillAmount", &ts::Image::setFillAmount);
    }};
}  // namespace
