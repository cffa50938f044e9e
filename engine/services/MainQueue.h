#pragma once
// Hand-over point from worker threads to the main loop: tasks posted anywhere, run on the main
// thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace ts {

class MainQueue {
  public:
    using Task = std::function<void()>;

    /// Queues a task; safe from any thread. Empty tasks are ignored.
    void post(Task task);
    /// Main thread only: runs every task posted before the call, in posting order, and returns
    /// how many ran. Tasks posted while draining wait for the next drain. If a task throws, the
    /// tasks after it stay queued (ahead of newer ones) and the exception propagates.
    std::size_t drain();
    /// Tasks waiting for a drain.
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
};

}  // namespace ts
