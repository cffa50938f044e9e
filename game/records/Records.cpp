/*
 * Stands between the game and the record store, so a store that fails never stops a ride. Once
 * off_ is set, lookups give null and complete saves nothing, while the courses met this run are
 * still remembered. said_ keeps the log to one message, whether the store was refused at the start
 * or failed later.
 */
#include "game/records/Records.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "game/records/RideFile.h"

namespace ts {

void Records::attach(std::unique_ptr<RecordStore> store) {
    store_ = std::move(store);
    off_ = false;
}

void Records::turnOff(const std::string& why) {
    // The first reason is kept; a later call does not replace it.
    if (off_) return;
    off_ = true;
    why_ = why;
    store_.reset();
}

void Records::stopAfter(Engine& engine, const RecordStoreError& e) {
    turnOff(e.what());
    said_ = true;
    engine.log().info(fmt::format("records are off this run: {}", e.what()));
}

RecordStore& Records::store() {
    // With no store attached, the first use makes one in memory, which lasts as long as this
    // object.
    if (!store_) store_ = RecordStore::inMemory();
    return *store_;
}

const RideRecord* Records::find(Engine&, const RecordKey& key) {
    return off_ ? nullptr : store().find(key);
}

void Records::noteCourse(Engine& engine, const RecordKey& key) {
    // Noted before the off_ check, so courseOf also answers while records are off.
    courses_[{key.mode, key.level}] = key.course;
    if (off_) {
        if (!said_) engine.log().info(fmt::format("records are off this run: {}", why_));
        said_ = true;
        return;
    }
    // Logged only when the new course has no record of its own.
    if (const int aside = store().setAside(key); aside > 0 && !store().find(key))
        engine.log().info(fmt::format(
            "records: the course of {}:{} has changed; its earlier record is set aside", key.mode,
            key.level));
    try {
        store().noteCourse(key);
    } catch (const RecordStoreError& e) {
        stopAfter(engine, e);
    }
}

std::optional<RecordKey> Records::courseOf(const std::string& mode, int level) const {
    const auto it = courses_.find({mode, level});
    if (it == courses_.end()) return std::nullopt;
    return RecordKey{mode, level, it->second};
}

const RideRecord* Records::lastSeen(Engine& engine, const std::string& mode, int level) {
    if (off_) return nullptr;
    const auto course = store().lastCourse(mode, level);
    return course ? find(engine, {mode, level, *course}) : nullptr;
}

Records::Outcome Records::complete(Engine& engine, const RecordKey& key, std::int64_t steps,
                                   Medal medal, int stunts, const RideFile& ride) {
    Outcome out;
    out.steps = steps;
    out.medal = medal;
    if (off_) return out;
    const RideRecord* before = store().find(key);
    // Works on a copy, so the fields a ride does not improve carry over into put.
    RideRecord next = before ? *before : RideRecord{};
    if (before) out.previousBest = before->bestSteps;
    // A tie keeps the old ride: against a best of 3000 steps, 3000 is no new best and 2999 is.
    out.newBest = !before || steps < before->bestSteps;
    if (out.newBest) {
        next.bestSteps = steps;
        next.ride = ride.encode();
    }
    // Medal and stunts are kept apart from the time, so they may come from a slower ride than the
    // best one.
    next.medal = std::max(next.medal, static_cast<int>(medal));
    next.bestStunts = std::max(next.bestStunts, stunts);
    // Stops at the largest int, where adding one would overflow.
    next.completions = next.completions < std::numeric_limits<int>::max() ? next.completions + 1
                                                                           : next.completions;
    out.completions = next.completions;
    try {
        store().put(key, next);
    } catch (const RecordStoreError& e) {
        stopAfter(engine, e);
    }
    return out;
}

}  // namespace ts
