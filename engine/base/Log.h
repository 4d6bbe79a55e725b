#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: one sink for the whole process. By default lines go to stderr;
// tests install a capture to read what was logged.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // The longest line the log writes: a longer message is cut there, with its full length
    // noted, so that no outside value can flood the log.
    static constexpr size_t kMaxLine = 4096;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

// An outside value as it goes into a log line: itself when short, else its first `max` bytes
// (never half a UTF-8 character) followed by "..." and its length.
std::string LogText(std::string_view value, size_t max = 160);

// Collects every line logged while it lives, then restores the previous sink.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
