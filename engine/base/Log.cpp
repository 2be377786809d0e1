/*
 * Turns printf-style or plain log calls into finished lines and passes them to the one installed
 * sink. Debug entries are formatted here first, while system entries go through with their own
 * priority and tag. The sink lives in a process-wide slot that falls back to stderr when nothing
 * is installed. The slot also remembers whether the installed sink records, which is what the line
 * getters and clear() depend on.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {

// The installed sink. Entries may come from any thread; the sink is replaced only while no
// other thread logs (start-up, tests).
struct SinkSlot {
    std::unique_ptr<LogSink> owned;
    // What writers read: null selects the fallback, otherwise it points at the object held by
    // `owned`.
    std::atomic<LogSink*> current{nullptr};
    StderrLogSink fallback;
    // The same object as `owned` when that is a recording sink, else null.
    RecordingLogSink* recording = nullptr;
};

SinkSlot& slot() {
    static auto* s = new SinkSlot;   // never destroyed: threads may log during exit
    return *s;
}

LogSink& sink() {
    LogSink* s = slot().current.load(std::memory_order_acquire);
    return s ? *s : slot().fallback;
}

// Formats in two passes: the first only measures, the second writes. Measuring uses up a va_list,
// hence the copy. For "x=%d" with 42, n is 4, the buffer gets 5 bytes to fit the terminating zero,
// and the resize drops it again. An encoding error or empty result gives an empty string.
std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

char priorityLetter(int priority) {
    switch (priority) {
        case kLogVerbose:
            return 'V';
        case kLogDebug:
            return 'D';
        case kLogInfo:
            return 'I';
        case kLogWarn:
            return 'W';
        case kLogError:
            return 'E';
        default:
            // Out-of-range priorities still get a letter: 7 gives F, 1 gives V.
            return priority > kLogError ? 'F' : 'V';
    }
}

// The bad files told so far, by name.
struct BadFiles {
    std::mutex mutex;
    std::unordered_set<std::string> told;
};

BadFiles& badFiles() {
    static auto* files = new BadFiles;   // never destroyed, like the sink
    return *files;
}

const std::vector<std::string> kNoLines;
const std::vector<SystemLogLine> kNoSystemLines;

}   // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    sink().write(kLogDebug, kDebugLogTag, line.c_str());
}

void logBadFile(const std::string& file, const char* fmt, ...) {
    {
        BadFiles& files = badFiles();
        std::lock_guard lock(files.mutex);
        // The lock covers just this check, so formatting and the sink's write run without it.
        if (!files.told.insert(file).second) return;
    }
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    sink().write(kLogDebug, kDebugLogTag, line.c_str());
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void systemLog(int priority, const char* tag, const char* text) {
    sink().write(priority, tag ? tag : "", text ? text : "");
}

void StderrLogSink::write(int priority, const char* tag, const char* text) {
    // One call per line, so that lines from two threads do not interleave.
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, text);
}

void RecordingLogSink::write(int priority, const char* tag, const char* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Compares the tag's text, not its pointer, so a systemLog() call with this tag and debug
    // priority also lands among the debug lines.
    if (std::string_view(tag) == kDebugLogTag && priority == kLogDebug)
        debug_.emplace_back(text);
    else
        system_.push_back({priority, tag, text});
}

void RecordingLogSink::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    debug_.clear();
    system_.clear();
}

namespace Log {

void setSink(std::unique_ptr<LogSink> sink) {
    SinkSlot& s = slot();
    // Writers are switched to the new sink before the move below destroys the old one. Both raw
    // pointers must be taken before that move, which leaves `sink` null.
    s.current.store(sink.get(), std::memory_order_release);
    s.recording = dynamic_cast<RecordingLogSink*>(sink.get());
    s.owned = std::move(sink);
}

RecordingLogSink& record() {
    if (!slot().recording) setSink(std::make_unique<RecordingLogSink>());
    return *slot().recording;
}

const std::vector<std::string>& debugLines() { return slot().recording ? slot().recording->debugLines() : kNoLines; }

const std::vector<SystemLogLine>& systemLines() {
    return slot().recording ? slot().recording->systemLines() : kNoSystemLines;
}

void clear() {
    if (slot().recording) slot().recording->clear();
}

void forgetBadFiles() {
    BadFiles& files = badFiles();
    std::lock_guard lock(files.mutex);
    files.told.clear();
}

}   // namespace Log

}   // namespace engine
