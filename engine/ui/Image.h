#pragma once
// A picture on a canvas: a sprite tinted by a colour, optionally drawn only in part (a fill
// amount from 0 to 1, as for progress bars and spinners).
#include <array>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace ts {

template <class E>
struct EnumNames;

class Image : public Component {
  public:
    /// How a partial fill is drawn: not at all (always whole), left to right, or clockwise.
    enum class FillMethod { none, horizontal, radial };

    /// Sets the fill amount, held within 0..1; a NaN is ignored and the value kept.
    void setFillAmount(float amount);

    SpriteRef sprite;
    Color color;
    /// Drawn part, 0..1. Scene files and scripts may write it directly: it is brought back
    /// into range when the image is created and by every setFillAmount.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::none;

  protected:
    void onCreate() override;
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array<const char*, 3> names{"none", "horizontal", "radial"};
};

}  // namespace ts
