#pragma once
// Checks of what only a programming error can break: a null where the caller promised an
// object, an index past the end, a physics handle used after its body went. A checked build
// (Debug, and the sanitizer builds, which define TRAILSPIN_CHECKED) stops at the faulty call and
// names it; a release build compiles the checks out and does exactly what it did without them.
// Data from outside (scene files, scripts, saved values) never reaches one of these: it gets a
// clear error instead.

#if defined(TRAILSPIN_CHECKED) || !defined(NDEBUG)
#define TS_ASSERTS_ON 1
#define TS_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::ts::assertFailed(#condition, __FILE__, __LINE__))
#else
#define TS_ASSERTS_ON 0
// The condition stays an unevaluated operand, so what only a check reads still counts as used.
#define TS_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

namespace ts {

/// True in the builds where TS_ASSERT checks its condition.
inline constexpr bool kAssertsOn = TS_ASSERTS_ON != 0;

/// Prints the failed condition and its place to standard error and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);

}  // namespace ts
