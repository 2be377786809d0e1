#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> debug;
    std::vector<SystemLogLine> system;
    bool echo = true;
};

LogState& state() {
    static auto* s = new LogState;
    return *s;
}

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

}   // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    if (state().echo) std::fprintf(stderr, "%s\n", line.c_str());
    state().debug.push_back(std::move(line));
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void systemLog(int priority, const char* tag, const char* text) {
    SystemLogLine line{priority, tag ? tag : "", text ? text : ""};
    if (state().echo) std::fprintf(stderr, "[%d/%s] %s\n", priority, line.tag.c_str(), line.text.c_str());
    state().system.push_back(std::move(line));
}

namespace Log {
const std::vector<std::string>& debugLines() { return state().debug; }
const std::vector<SystemLogLine>& systemLines() { return state().system; }
void clear() {
    state().debug.clear();
    state().system.clear();
}
void setEchoToStderr(bool echo) { state().echo = echo; }
}   // namespace Log

}   // namespace engine
