#pragma once
// The targeting sent with one load. The local network serves every request alike, so it has
// nothing to carry yet; it exists so loads read as they would against a real network.

namespace ts {

/// An empty ad request: no keywords, no extras.
struct AdRequest {};

}  // namespace ts
