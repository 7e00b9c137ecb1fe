/*
 * Checks how UserProperties turns into JSON text and back, and how it loads from the
 * "user_properties" entry of PlayerPrefs. Records are compared through their ToJson text, so one
 * comparison covers each serialised member. Loading falls back to a fresh record when the text is
 * absent or unusable, and logs only when there was some text it could not read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/core/Log.h"

namespace {

using namespace analytics_test;

class UserPropertiesTest : public AnalyticsFixture {};

// The exact order ToJson must write. It is not quite alphabetical: ccol_gold and cown_gold come
// before their diamond partners, so sorting this list would break the test.
const std::vector<std::string> kMemberOrder = {
    "ab",
    "bannerads_click",
    "bannerads_show",
    "ccol_gold",
    "ccol_diamond",
    "cown_gold",
    "cown_diamond",
    "fullads_click",
    "fullads_finish",
    "fullads_show",
    "iapltv",
    "lvl",
    "play_time",
    "scol",
    "screen",
    "session",
    "session_duration",
    "song_buy",
    "song_end",
    "song_start",
    "sown",
    "total_time",
    "uid",
    "videoads_click",
    "videoads_finish",
    "videoads_show",
};

// Parses with ordered_json because the plain nlohmann::json type sorts its keys, which would hide
// a change in the written order.
std::vector<std::string> MemberNames(const std::string& json) {
    std::vector<std::string> names;
    auto object = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
}

TEST_F(UserPropertiesTest, RoundTripKeepsEveryMemberAndTheirOrder) {
    UserProperties p;
    p.ab = "b";
    p.bannerads_show = 1;
    p.ccol_diamond = 2;
    p.fullads_finish = 3;
    p.lvl = 4;
    p.play_time = 5;
    // Quotes need escaping in JSON, and the last two bytes are one UTF-8 character, so both must
    // survive the round trip.
    p.screen = "SHOP \"quoted\" \xc3\xa9";
    p.session = 6;
    p.total_time = 7;
    p.uid = "0b8f1c9e-3a4d-4f5e-8a6b-7c8d9e0f1a2b";
    p.videoads_show = -8;

    std::string json = p.ToJson();
    EXPECT_EQ(MemberNames(json), kMemberOrder);
    auto back = UserProperties::FromJson(json);
    // Stops here on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), json);
    EXPECT_EQ(back->screen, p.screen);
    EXPECT_EQ(back->videoads_show, -8);

    // "ab" is never filled: stored as null, read back as absent.
    UserProperties fresh;
    EXPECT_EQ(nlohmann::json::parse(fresh.ToJson())["ab"], nullptr);
    EXPECT_FALSE(UserProperties::FromJson(fresh.ToJson())->ab);
}

TEST_F(UserPropertiesTest, LoadGivesAFreshRecordForMissingOrBrokenText) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool logged;
    };
    // One bad member rejects the whole record. 2.5 is a number but not an integer, and plus or
    // minus 3000000000 lies outside the signed 32-bit range.
    const std::vector<Case> cases = {
        {nullptr, false},
        {"", false},
        {"{\"lvl\": 3,", true},
        {"not json at all", true},
        {"[1, 2, 3]", true},
        {"null", true},
        {"{\"lvl\": \"three\"}", true},
        {"{\"lvl\": 2.5}", true},
        {"{\"lvl\": 3000000000}", true},
        {"{\"lvl\": -3000000000}", true},
        {"{\"uid\": 12}", true},
        {"{\"ab\": true}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Clears what the previous case stored, so that the nullptr case really finds no key.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString("user_properties", c.stored);
        engine::LogCapture log;
        UserProperties p = UserProperties::Load();
        EXPECT_EQ(p.ToJson(), UserProperties{}.ToJson());
        EXPECT_EQ(log.Contains("Cannot read the stored user_properties"), c.logged);
    }
}

TEST_F(UserPropertiesTest, LoadKeepsFreshValuesForMissingMembers) {
    // A null "screen" counts as missing, like the unmentioned "lvl", and does not spoil the
    // members beside it.
    engine::PlayerPrefs::SetString("user_properties", R"({"fullads_show": 9, "ab": "x", "screen": null})");
    UserProperties p = UserProperties::Load();
    EXPECT_EQ(p.fullads_show, 9);
    EXPECT_EQ(p.ab, "x");
    EXPECT_EQ(p.screen, "");
    EXPECT_EQ(p.lvl, 0);
}

}  // namespace
