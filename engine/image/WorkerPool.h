#pragma once
// A small pool of worker threads for picture work that must not hold up the engine thread:
// decoding the pictures of a screen side by side, and compressing the photo in strips.
//
// A task is queued and run by the first worker free. Whoever needs its outcome waits for it;
// a task no worker has started yet is run by the waiting thread itself, and while a worker runs
// it the waiting thread runs other queued tasks, so waiting never costs more than doing the
// work in place.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PoolTask {
public:
    explicit PoolTask(std::function<void()> work) : work_(std::move(work)) {}
    bool isDone() const;

private:
    friend class WorkerPool;
    enum class State { Queued, Running, Done };
    // Claims the task for the calling thread; false when another thread has it.
    bool claim();
    void run();
    void waitUntilDone();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    std::function<void()> work_;
};

class WorkerPool {
public:
    static WorkerPool& instance();
    // Queues `work`; it starts when a worker is free.
    std::shared_ptr<PoolTask> submit(std::function<void()> work);
    // Returns once `task` is done, running queued tasks on this thread meanwhile.
    void waitFor(const std::shared_ptr<PoolTask>& task);
    // Workers the pool runs (at least one).
    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    ~WorkerPool();

private:
    WorkerPool();
    void work();
    std::shared_ptr<PoolTask> takeQueued();
    struct State;
    std::unique_ptr<State> state_;
    std::vector<std::thread> threads_;
};

}   // namespace engine
