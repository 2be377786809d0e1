#pragma once
// The engine's debug log (printf-style) and the platform's system log.
// Every line also goes to stderr unless muted; tests read the lines back.
#include <string>
#include <vector>

namespace engine {

// Debug log: one line per call, formatted printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting of a short string (resource names built from a pattern).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct SystemLogLine {
    int priority;   // 3 = debug, 4 = info, 5 = warn, 6 = error
    std::string tag;
    std::string text;
};

// The platform's system log (one line with priority and tag).
void systemLog(int priority, const char* tag, const char* text);

namespace Log {
// Lines written by engine::log since the last clear, oldest first.
const std::vector<std::string>& debugLines();
const std::vector<SystemLogLine>& systemLines();
void clear();
// Keep lines off stderr (tests and benchmarks).
void setEchoToStderr(bool echo);
}   // namespace Log

}   // namespace engine
