#pragma once
// Plain log lines. Every line goes to the sinks (stderr by default, a file with --log).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void Log(std::string_view line);

// Outside text (a reply, a message, an address) made fit for one log line: control characters
// and bytes that are not UTF-8 become '?', and a long text is cut to maxBytes, its length said.
std::string Printable(std::string_view text, std::size_t maxBytes = 200);

class LogSinks {
public:
    using Sink = std::function<void(std::string_view)>;
    // Replaces every sink; an empty sink silences the log.
    static void Set(Sink sink);
    static int Add(Sink sink);
    static void Remove(int id);
    static void ToStderr(bool on);
    // Also writes to this file (appending); false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
