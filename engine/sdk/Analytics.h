#pragma once
// The analytics sink: where composed events and user properties go. Nothing is sent from
// this machine; the default sink drops everything, tests record, and --analytics-log writes
// one JSON line per call for people who want to look. Main thread only.

#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

using AnalyticsValue = std::variant<std::string, int, float>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

// Parameters in the order they were added; the order is part of the event.
using AnalyticsParams = std::vector<AnalyticsParam>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class DropSink final : public AnalyticsSink {
public:
    void LogEvent(const std::string&, const AnalyticsParams&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// Keeps every call, for tests.
class RecordingSink final : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    struct Property {
        std::string name;
        std::string value;
    };
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void Clear();

    std::vector<Event> events;
    std::vector<Property> properties;
};

// Appends one JSON object a line: {"event":NAME,"params":{...}} or
// {"user_property":NAME,"value":TEXT}. Parameters keep their order.
class JsonLinesSink final : public AnalyticsSink {
public:
    explicit JsonLinesSink(const std::string& path);
    // False when the file could not be opened; calls are then dropped.
    bool ok() const { return out_.is_open() && out_.good(); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // One line (without its end) for an event; used by the sink, public for tests.
    static std::string EventLine(const std::string& name, const AnalyticsParams& params);

private:
    void Write(const std::string& line);
    std::ofstream out_;
};

class Analytics {
public:
    // The sink in use; the drop sink until one is set.
    static AnalyticsSink& sink();
    // Replaces the sink; nullptr goes back to dropping.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    static const std::shared_ptr<AnalyticsSink>& current() { return sink_; }

private:
    static inline std::shared_ptr<AnalyticsSink> sink_;
};

// Uses a sink while alive and then puts the previous one back.
class ScopedAnalyticsSink {
public:
    explicit ScopedAnalyticsSink(std::shared_ptr<AnalyticsSink> sink);
    ~ScopedAnalyticsSink();
    ScopedAnalyticsSink(const ScopedAnalyticsSink&) = delete;
    ScopedAnalyticsSink& operator=(const ScopedAnalyticsSink&) = delete;

private:
    std::shared_ptr<AnalyticsSink> previous_;
};

}  // namespace engine::sdk
