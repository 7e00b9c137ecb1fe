#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, LogSinks::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::ofstream file;
};
LogState& State() {
    // Built on first use, so logging also works from static initialisers.
    static LogState state;
    return state;
}
}  // namespace

namespace {
// The length of the UTF-8 sequence at text[at], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = byte(at);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return n;
}
}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t n = Utf8Length(text, at);
        if (out.size() + std::max<std::size_t>(n, 1) > maxBytes) break;
        auto c = static_cast<unsigned char>(text[at]);
        if (n == 0 || c < 0x20 || c == 0x7f) {
            out += '?';
            at += n == 0 ? 1 : n;
        } else {
            out.append(text.substr(at, n));
            at += n;
        }
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log(std::string_view line) {
    auto& s = State();
    std::map<int, LogSinks::Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (s.file.is_open()) {
            s.file << line << '\n';
            s.file.flush();
        }
        // The mutex is not recursive: a sink that itself logs or adds a sink would deadlock if
        // called under the lock.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(line);
}

void LogSinks::Set(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.toStderr = false;
    // Ids are not reused, so a late Remove for a replaced sink cannot hit this one.
    if (sink) s.sinks[s.nextId++] = std::move(sink);
}

int LogSinks::Add(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void LogSinks::Remove(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void LogSinks::ToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

bool LogSinks::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void LogSinks::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

LogCapture::LogCapture() {
    id_ = LogSinks::Add([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    LogSinks::Remove(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
