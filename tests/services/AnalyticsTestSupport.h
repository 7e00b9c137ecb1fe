/*
 * Points analytics at an in-memory recorder for the length of a test and offers helpers for
 * reading parameter lists. Preferences are cleared on both sides of a test because they outlive
 * the fixture.
 */
#pragma once
// A world with a recording analytics sink and a clean preference store and record.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"
#include "services/AnalyticHelper.h"

namespace analytics_test {

using engine::sdk::AnalyticsParams;
using engine::sdk::AnalyticsValue;
using engine::sdk::RecordingSink;

inline std::vector<std::string> NamesOf(const AnalyticsParams& params) {
    std::vector<std::string> names;
    for (const auto& p : params) names.push_back(p.name);
    return names;
}

// Returns the first match. A missing name gives an empty optional, which never equals a plain
// value, so comparing directly also proves presence.
inline std::optional<AnalyticsValue> ValueOf(const AnalyticsParams& params, const std::string& name) {
    for (const auto& p : params)
        if (p.name == name) return p.value;
    return std::nullopt;
}

class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() : recorder_(std::make_shared<RecordingSink>()), scope_(recorder_) {
        engine::PlayerPrefs::DeleteAll();
        AnalyticHelper::userProperties = UserProperties{};
    }
    ~AnalyticsFixture() override { engine::PlayerPrefs::DeleteAll(); }

    RecordingSink& sink() { return *recorder_; }
    const RecordingSink::Event& LastEvent() {
        // back() on an empty list is undefined; throwing makes the test fail instead.
        if (recorder_->events.empty()) throw std::runtime_error("no event was recorded");
        return recorder_->events.back();
    }

    engine::World world;

private:
    // Must stay declared before scope_, which is constructed from it.
    std::shared_ptr<RecordingSink> recorder_;
    engine::sdk::ScopedAnalyticsSink scope_;
};

}  // namespace analytics_test
