#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace ts {

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId Scheduler::start(Component& owner, Routine routine, const Clock& clock) {
    auto handle = routine.release();
    if (!handle) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{handle, &owner, id});
    resume(entries_.size() - 1, clock, false);
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.cancelled) {
            e.cancelled = true;
            dirty_ = true;
        }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.cancelled) {
            e.cancelled = true;
            dirty_ = true;
        }
}

int Scheduler::countOf(const Component& owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == &owner && !e.cancelled;
    }));
}

void Scheduler::invokeLater(Component& owner, std::string op, double seconds, const Clock& clock) {
    delayed_.push_back(Delayed{Ref<Component>(owner), std::move(op),
                               clock.time() + std::max(0.0, seconds), nextSeq_++});
}

void Scheduler::cancelInvokes(const Component& owner, std::string_view op) {
    std::erase_if(delayed_, [&](const Delayed& d) {
        return d.owner.get() == &owner && (op.empty() || d.op == op);
    });
}

bool Scheduler::isDue(const Entry& e, const Clock& clock) const {
    if (e.frameSet >= clock.frameCount()) return false;  // never twice in the frame it waited
    switch (e.kind) {
        case Wait::Kind::Frame:
            return true;
        case Wait::Kind::Scaled:
            return clock.time() + kTimeEpsilon >= e.target;
        case Wait::Kind::Real:
            return clock.realTime() + kTimeEpsilon >= e.target;
        case Wait::Kind::Until: {
            const auto& condition = e.handle.promise().wait.condition;
            return !condition || condition();
        }
    }
    return true;
}

void Scheduler::resume(std::size_t index, const Clock& clock, bool resumedFromWait) {
    const Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++resuming_;
    h.resume();
    --resuming_;
    Entry& e = entries_[index];
    e.running = false;
    auto& promise = h.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log_.error(std::string("routine ended by an exception: ") + ex.what());
        } catch (...) {
            log_.error("routine ended by an unknown exception");
        }
        promise.error = nullptr;
        e.cancelled = true;
    }
    if (h.done()) e.cancelled = true;
    if (e.cancelled) {
        dirty_ = true;
        return;
    }
    e.frameSet = clock.frameCount();
    const Wait& w = promise.wait;
    // A wait that follows a timed wait of the same kind starts where that one was due, not at
    // the frame that noticed it, so a routine ticking every 0.06 s keeps that rhythm instead of
    // losing part of a frame on every step. The carry is at most one frame, so a long stall
    // does not turn into a burst of catch-up resumes.
    const bool carry = resumedFromWait && e.kind == w.kind;
    if (w.kind == Wait::Kind::Scaled)
        e.target =
            (carry ? std::max(e.target, clock.time() - clock.delta()) : clock.time()) + w.amount;
    if (w.kind == Wait::Kind::Real)
        e.target =
            (carry ? std::max(e.target, clock.realTime() - clock.realDelta()) : clock.realTime()) +
            w.amount;
    e.kind = w.kind;
}

void Scheduler::update(const Clock& clock) {
    // Routines started during this pass wait for the next frame; they are past `count`.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        // An until-condition may start routines, which moves `e`: only the index is used after.
        if (e.cancelled || e.running || !isDue(e, clock)) continue;
        resume(i, clock, true);
    }
    if (!delayed_.empty()) {
        std::vector<Delayed> due;
        std::erase_if(delayed_, [&](Delayed& d) {
            if (!d.owner) return true;
            if (clock.time() + kTimeEpsilon < d.due) return false;
            due.push_back(std::move(d));
            return true;
        });
        std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& d : due)
            if (Component* c = d.owner.get(); c && !c->isDestroyed()) c->invoke(d.op);
    }
    sweep();
}

void Scheduler::sweep() {
    // Entries move in a sweep; one asked for from inside a routine waits for the next.
    if (!dirty_ || resuming_ > 0) return;
    dirty_ = false;
    // Destroying a frame can run destructors that stop other routines; collect first.
    std::vector<Routine::Handle> dead;
    std::erase_if(entries_, [&](const Entry& e) {
        if (!e.cancelled || e.running) return false;
        dead.push_back(e.handle);
        return true;
    });
    for (auto h : dead) h.destroy();
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace ts
