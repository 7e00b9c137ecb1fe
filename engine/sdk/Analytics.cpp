/*
 * Formats events and user properties as JSON lines, records them in memory or drops them,
 * depending on the sink installed in Analytics. Callers fetch the sink through Analytics::sink(),
 * which falls back to a dropping one, so they need no null check. In JsonLinesSink each call
 * builds a complete line first and hands it to Write, the one place that touches the file.
 */
#include "engine/sdk/Analytics.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::sdk {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendJsonValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        AppendJsonString(out, *s);
    } else if (const auto* i = std::get_if<int>(&value)) {
        out += std::to_string(*i);
    } else {
        float f = std::get<float>(value);
        // JSON has no NaN or infinity.
        if (!std::isfinite(f)) {
            out += "null";
            return;
        }
        char buf[32];
        // Gives the shortest digits that read back as the same float, whatever the locale: 0.1f is
        // written as 0.1.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        out.append(buf, ec == std::errc() ? end : buf);
    }
}

}  // namespace

void RecordingSink::LogEvent(const std::string& name, const AnalyticsParams& params) {
    events.push_back({name, params});
}

void RecordingSink::SetUserProperty(const std::string& name, const std::string& value) {
    properties.push_back({name, value});
}

void RecordingSink::Clear() {
    events.clear();
    properties.clear();
}

// Append mode keeps the lines of earlier runs.
JsonLinesSink::JsonLinesSink(const std::string& path) : out_(path, std::ios::app | std::ios::binary) {}

std::string JsonLinesSink::EventLine(const std::string& name, const AnalyticsParams& params) {
    std::string line = "{\"event\":";
    AppendJsonString(line, name);
    line += ",\"params\":{";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) line += ',';
        AppendJsonString(line, params[i].name);
        line += ':';
        AppendJsonValue(line, params[i].value);
    }
    line += "}}";
    return line;
}

void JsonLinesSink::LogEvent(const std::string& name, const AnalyticsParams& params) {
    Write(EventLine(name, params));
}

void JsonLinesSink::SetUserProperty(const std::string& name, const std::string& value) {
    std::string line = "{\"user_property\":";
    AppendJsonString(line, name);
    line += ",\"value\":";
    AppendJsonString(line, value);
    line += '}';
    Write(line);
}

// Once the stream has failed, further lines are dropped without a report.
void JsonLinesSink::Write(const std::string& line) {
    if (!ok()) return;
    out_ << line << '\n';
    out_.flush();  // someone may be watching the file
}

// The reference is good only while that sink stays installed, so fetch it anew for each use.
AnalyticsSink& Analytics::sink() {
    static DropSink drop;
    return sink_ ? *sink_ : drop;
}

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    sink_ = std::move(sink);
}

// previous_ is copied before SetSink replaces the shared pointer, which keeps the old sink alive
// meanwhile. It may be null, and restoring null goes back to dropping.
ScopedAnalyticsSink::ScopedAnalyticsSink(std::shared_ptr<AnalyticsSink> sink)
    : previous_(Analytics::current()) {
    Analytics::SetSink(std::move(sink));
}

ScopedAnalyticsSink::~ScopedAnalyticsSink() {
    Analytics::SetSink(std::move(previous_));
}

}  // namespace engine::sdk
