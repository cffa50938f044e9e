#pragma once
// Sits on the coin group of a track; it only announces itself once with a log line.
#include <string_view>

#include "engine/core/Component.h"

namespace ts {

class coins : public Component {
  public:
    /// The line written when the component first runs.
    static constexpr std::string_view kStartLine = "coins ready";

  protected:
    void onStart() override;
};

}  // namespace ts
