#pragma once
// Resumable routine: a C++20 coroutine owned by a component and resumed by the engine once per
// frame. Inside one, `co_await seconds(s)`, `realSeconds(s)`, `nextFrame()` or `until(pred)`.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ts {

/// What a suspended routine waits for; relative amounts are made absolute by the scheduler.
struct Wait {
    enum class Kind { Frame, Scaled, Real, Until };
    Kind kind = Kind::Frame;
    double amount = 0;
    std::function<bool()> condition;
};

/// Return type of every routine; move-only owner of the coroutine until the engine takes it.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine (to the scheduler).
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

/// Awaitable that records its wait in the routine's promise and suspends.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        // Field by field: the condition is only moved when there is one to move or to drop.
        Wait& w = h.promise().wait;
        w.kind = wait.kind;
        w.amount = wait.amount;
        if (wait.condition || w.condition) w.condition = std::move(wait.condition);
    }
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled time (stands still while the time scale is 0).
inline WaitAwaiter seconds(double s) {
    return {Wait{Wait::Kind::Scaled, s, {}}};
}
/// Waits `s` seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) {
    return {Wait{Wait::Kind::Real, s, {}}};
}
/// Waits until the next frame's routine pass.
inline WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::Frame, 0, {}}};
}
/// Waits until `pred` holds; checked once per frame, from the next frame on.
inline WaitAwaiter until(std::function<bool()> pred) {
    return {Wait{Wait::Kind::Until, 0, std::move(pred)}};
}

}  // namespace ts
