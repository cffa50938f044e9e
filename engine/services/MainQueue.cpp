#include "engine/services/MainQueue.h"

#include <iterator>
#include <utility>

namespace ts {

void MainQueue::post(Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

std::size_t MainQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    std::size_t ran = 0;
    try {
        for (; ran < batch.size(); ++ran) batch[ran]();
    } catch (...) {
        // The failed task is gone; the ones behind it keep their place in front of anything
        // posted meanwhile, so delivery order survives the exception.
        std::lock_guard lock(mutex_);
        batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(ran) + 1);
        batch.insert(batch.end(), std::make_move_iterator(pending_.begin()),
                     std::make_move_iterator(pending_.end()));
        pending_ = std::move(batch);
        throw;
    }
    return ran;
}

std::size_t MainQueue::size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace ts
