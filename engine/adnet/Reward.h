#pragma once
// What a rewarded ad pays when it has been watched to the end.
#include <string>

namespace ts {

/// The reward of a rewarded ad: an amount and the name of what is paid.
struct Reward {
    double amount = 0;
    std::string type;
};

}  // namespace ts
