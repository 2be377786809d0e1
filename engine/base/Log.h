#pragma once
// The engine's debug log (printf-style) and the platform's system log, both written through one
// log sink with the platform's priorities. The default sink writes one line per entry on stderr
// and keeps nothing; tests install the recording sink and read the lines back.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The platform's log priorities.
enum LogPriority : int {
    kLogVerbose = 2,
    kLogDebug = 3,
    kLogInfo = 4,
    kLogWarn = 5,
    kLogError = 6,
};

// The tag of the debug log's lines.
inline constexpr const char* kDebugLogTag = "chores";

// Debug log: one entry per call at debug priority with the debug tag, formatted printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A bad resource file (missing, unreadable, corrupt) is told once for the life of the process,
// however often it is asked for: the first call naming `file` logs the line, as log() does; later
// calls naming the same file are silent. May be called from any thread.
void logBadFile(const std::string& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// printf-style formatting of a short string (resource names built from a pattern).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The platform's system log (one entry with priority and tag).
void systemLog(int priority, const char* tag, const char* text);

// Where log entries go. May be written from any thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(int priority, const char* tag, const char* text) = 0;
};

// One line per entry on stderr: "D/tag: text" (the priority's letter, the tag, the text).
class StderrLogSink : public LogSink {
public:
    void write(int priority, const char* tag, const char* text) override;
};

struct SystemLogLine {
    int priority;   // kLogDebug … kLogError
    std::string tag;
    std::string text;
};

// Keeps every entry, for tests: the debug log's lines apart from the system log's.
class RecordingLogSink : public LogSink {
public:
    void write(int priority, const char* tag, const char* text) override;
    const std::vector<std::string>& debugLines() const { return debug_; }
    const std::vector<SystemLogLine>& systemLines() const { return system_; }
    void clear();

private:
    std::mutex mutex_;
    std::vector<std::string> debug_;
    std::vector<SystemLogLine> system_;
};

namespace Log {
// Replaces the sink (null: the default stderr sink).
void setSink(std::unique_ptr<LogSink> sink);
// Installs a recording sink unless one is installed already: from then on nothing reaches
// stderr and every entry is kept.
RecordingLogSink& record();
// The recording sink's lines since the last clear, oldest first; empty without one.
const std::vector<std::string>& debugLines();
const std::vector<SystemLogLine>& systemLines();
void clear();
// Forgets which bad files were told, so that a fresh engine in the same process (a test) tells
// them again.
void forgetBadFiles();
}   // namespace Log

}   // namespace engine
