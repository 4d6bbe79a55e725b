/*
 * Passes each log line to one process-wide sink, or to stderr while that sink is empty. The level
 * helpers go through Write, which shortens long messages before either destination sees them. A
 * capture installs its own sink and puts the earlier one back when destroyed, so nested captures
 * must end in reverse order.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void WriteToStderr(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // Declared outside the block because `message` may point into it until the sink returns.
    std::string cut;
    if (message.size() > kMaxLine) {
        cut = LogText(message, kMaxLine);
        message = cut;
    }
    const Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

std::string LogText(std::string_view value, size_t max) {
    if (value.size() <= max) return std::string(value);
    // value[end] is the first byte left out. For "aé" (3 bytes) and max 2 it is the second byte of
    // é, so end drops to 1 and the result is "a...(3 bytes)".
    size_t end = max;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return std::string(value.substr(0, end)) + "...(" + std::to_string(value.size()) + " bytes)";
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address. The text is copied because
    // the view may end with the Write call.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const Line& line : lines_)
        n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
