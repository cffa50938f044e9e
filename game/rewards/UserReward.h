#pragma once
// One rung of the reward box's ladder: what it pays into, its picture and how much it pays.
#include <cstdint>

#include "engine/core/AssetRef.h"
#include "engine/core/FieldCodec.h"
#include "game/rewards/UserRewardType.h"

namespace ts {

struct UserReward {
    UserRewardType RewardType = UserRewardType::Coins;
    /// Shown in the reward's slot.
    SpriteRef Icon;
    /// Coins or gems paid.
    std::int32_t Amount = 0;

    static void describe(RecordBuilder<UserReward>& r) {
        r.name = "UserReward";
        r.field("RewardType", &UserReward::RewardType)
            .field("Icon", &UserReward::Icon)
            .field("Amount", &UserReward::Amount);
    }
};

}  // namespace ts
