#pragma once
// The network-wide request settings in force for every later load.

namespace ts {

/// Whether requests are to be treated as directed at children.
enum class ChildDirected { Unspecified, Yes, No };

/// Global request configuration; set with AdNetwork::setRequestConfiguration.
struct RequestConfiguration {
    ChildDirected childDirected = ChildDirected::Unspecified;

    /// A configuration whose only setting is the child-directed tag.
    static constexpr RequestConfiguration forChildren(bool childDirected) {
        return {childDirected ? ChildDirected::Yes : ChildDirected::No};
    }
    bool operator==(const RequestConfiguration&) const = default;
};

}  // namespace ts
