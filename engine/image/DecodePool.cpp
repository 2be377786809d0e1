#include "engine/image/DecodePool.h"

#include <algorithm>
#include <deque>

namespace engine {

bool isOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

bool DecodeJob::claim() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
}

void DecodeJob::run() {
    std::string error;
    std::optional<Image> image = Png::decode(bytes_.data(), bytes_.size(), &error);
    const bool opaque = image && isOpaque(*image);
    std::lock_guard lock(mutex_);
    result_ = std::move(image);
    error_ = std::move(error);
    opaque_ = opaque;
    bytes_ = {};   // the file's bytes are not needed once decoded
    state_ = State::Done;
    done_.notify_all();
}

void DecodeJob::finish() {
    if (claim()) {
        run();
        return;
    }
    waitUntilDone();
}

void DecodeJob::waitUntilDone() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
}

bool DecodeJob::isDone() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

struct DecodePool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<DecodeJob>> queue;
    bool stopping = false;
};

DecodePool& DecodePool::instance() {
    // Destroyed at exit, after its workers are joined; jobs still queued then are dropped
    // (their waiters, if any, run them themselves).
    static DecodePool pool;
    return pool;
}

DecodePool::DecodePool() : state_(std::make_unique<State>()) {
    // A few workers: enough to decode a screen's pictures side by side, few enough to leave
    // the engine thread and the rest of the device their cores.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::clamp(cores / 2, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    for (std::thread& t : threads_) t.join();
}

void DecodePool::submit(const std::shared_ptr<DecodeJob>& job) {
    if (!job) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(job);
    }
    state_->wake.notify_one();
}

std::shared_ptr<DecodeJob> DecodePool::takeQueued() {
    std::lock_guard lock(state_->mutex);
    if (state_->queue.empty()) return nullptr;
    std::shared_ptr<DecodeJob> job = std::move(state_->queue.front());
    state_->queue.pop_front();
    return job;
}

void DecodePool::waitFor(const std::shared_ptr<DecodeJob>& job) {
    if (!job) return;
    for (;;) {
        if (job->claim()) {
            job->run();
            return;
        }
        if (job->isDone()) return;
        // A worker has it: decode another queued picture meanwhile rather than wait idle.
        std::shared_ptr<DecodeJob> other = takeQueued();
        if (!other) break;
        if (other->claim()) other->run();
    }
    job->waitUntilDone();
}

void DecodePool::work() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock lock(state_->mutex);
            state_->wake.wait(lock, [this] { return state_->stopping || !state_->queue.empty(); });
            if (state_->stopping) return;
            job = std::move(state_->queue.front());
            state_->queue.pop_front();
        }
        // The engine thread may have taken it meanwhile, to decode it itself.
        if (job->claim()) job->run();
    }
}

}   // namespace engine
