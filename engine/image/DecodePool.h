#pragma once
// A small pool of worker threads that decode pictures off the engine thread.
//
// A job is handed in with the file's bytes and decoded by the first worker free. Whoever needs
// the pixels waits for the job; a job no worker has started yet is decoded by the waiting thread
// itself, so waiting never costs more than decoding in place.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

class DecodeJob {
public:
    explicit DecodeJob(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Runs the job on this thread unless another thread has taken it, then waits until it is
    // done. Afterwards result() and error() hold the outcome.
    void finish();
    void waitUntilDone();
    bool isDone() const;

    // The decoded picture, or nothing when the bytes are not a readable PNG.
    std::optional<Image>& result() { return result_; }
    const std::string& error() const { return error_; }
    // Whether every pixel of the result has full alpha.
    bool opaque() const { return opaque_; }

private:
    friend class DecodePool;
    enum class State { Queued, Running, Done };
    // Claims the job for the calling thread; false when another thread has it.
    bool claim();
    void run();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    std::vector<std::uint8_t> bytes_;
    std::optional<Image> result_;
    std::string error_;
    bool opaque_ = false;
};

class DecodePool {
public:
    static DecodePool& instance();
    // Queues the job; its decoding starts when a worker is free.
    void submit(const std::shared_ptr<DecodeJob>& job);
    // Returns once `job` is done. Until then the calling thread decodes queued jobs itself:
    // `job` first if no worker has taken it, otherwise others of the queue.
    void waitFor(const std::shared_ptr<DecodeJob>& job);
    // Workers the pool runs (at least one).
    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    ~DecodePool();

private:
    DecodePool();
    void work();
    std::shared_ptr<DecodeJob> takeQueued();
    struct State;
    std::unique_ptr<State> state_;
    std::vector<std::thread> threads_;
};

// True when every pixel of `image` has alpha 255.
bool isOpaque(const Image& image);

}   // namespace engine
