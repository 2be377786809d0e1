#include "engine/image/WorkerPool.h"

#include <algorithm>
#include <deque>

namespace engine {

bool PoolTask::claim() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
}

void PoolTask::run() {
    work_();
    std::lock_guard lock(mutex_);
    work_ = nullptr;   // what the work held goes with it
    state_ = State::Done;
    done_.notify_all();
}

void PoolTask::waitUntilDone() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
}

bool PoolTask::isDone() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<PoolTask>> queue;
    bool stopping = false;
};

WorkerPool& WorkerPool::instance() {
    // Destroyed at exit, after its workers are joined; tasks still queued then are dropped
    // (a thread waiting for one runs it itself).
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() : state_(std::make_unique<State>()) {
    // A few workers: enough to decode a screen's pictures side by side, few enough to leave
    // the engine thread and the rest of the device their cores.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::clamp(cores / 2, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PoolTask> WorkerPool::submit(std::function<void()> work) {
    auto task = std::make_shared<PoolTask>(std::move(work));
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(task);
    }
    state_->wake.notify_one();
    return task;
}

std::shared_ptr<PoolTask> WorkerPool::takeQueued() {
    std::lock_guard lock(state_->mutex);
    if (state_->queue.empty()) return nullptr;
    std::shared_ptr<PoolTask> task = std::move(state_->queue.front());
    state_->queue.pop_front();
    return task;
}

void WorkerPool::waitFor(const std::shared_ptr<PoolTask>& task) {
    if (!task) return;
    for (;;) {
        if (task->claim()) {
            task->run();
            return;
        }
        if (task->isDone()) return;
        // A worker has it: run another queued task meanwhile rather than wait idle.
        std::shared_ptr<PoolTask> other = takeQueued();
        if (!other) break;
        if (other->claim()) other->run();
    }
    task->waitUntilDone();
}

void WorkerPool::work() {
    for (;;) {
        std::shared_ptr<PoolTask> task;
        {
            std::unique_lock lock(state_->mutex);
            state_->wake.wait(lock, [this] { return state_->stopping || !state_->queue.empty(); });
            if (state_->stopping) return;
            task = std::move(state_->queue.front());
            state_->queue.pop_front();
        }
        // A waiting thread may have taken it meanwhile, to run it itself.
        if (task->claim()) task->run();
    }
}

}   // namespace engine
