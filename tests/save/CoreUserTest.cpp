/*
 * Checks how CoreUser ranks friends by score and reports a load, and how UserEntry turns the save
 * into JSON and takes values back. Ranking works on entries held in memory, while the JSON and the
 * updates go through PlayerPrefs, so those tests write or read the store directly. Updates pass a
 * filter on the key, which keeps settings of other subsystems out of reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveFixture.h"
#include "data/CoreUser.h"

namespace {

using engine::PlayerPrefs;

class CoreUserTest : public save_test::SaveFixture {
protected:
    CoreUser& Make() { return engine::GameObject::Create("CoreUser").AddComponent<CoreUser>(); }

    // An empty board leaves the scores empty, which makes an entry that is on no board.
    static UserEntry Entry(const std::string& id, const std::string& board, int score) {
        UserEntry e;
        e.auId = id;
        if (!board.empty()) e.scores[board] = score;
        return e;
    }
};

TEST_F(CoreUserTest, WithNobodyTheListIsEmptyAndTheLoadStillReports) {
    int hidden = 0, raised = 0;
    PlayerDataHooks::slots().hideOverlay = [&] { ++hidden; };
    CoreUser& core = Make();
    core.onFriendLoaded.Add([&] { ++raised; });
    EXPECT_TRUE(core.GetFriendList("song").empty());
    core.ReloadFriends(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(core.loadedFriend);
}

TEST_F(CoreUserTest, FriendsAreRankedByTheirScoreOnTheBoard) {
    CoreUser& core = Make();
    core.friendList = {Entry("a", "song", 10), Entry("b", "song", 30), Entry("c", "other", 99),
                       Entry("d", "song", 20)};
    // The entry c has a score on another board alone, so it is left out and not ranked last. The
    // rest sort from high to low, with ranks from 1: 30, 20, 10 gives b, d, a.
    auto ranked = core.GetFriendList("song");
    ASSERT_EQ(ranked.size(), 3u);
    std::vector<std::string> ids;
    for (const auto& e : ranked) ids.push_back(e.auId + ":" + std::to_string(e.ranks.at("song")));
    EXPECT_EQ(ids, (std::vector<std::string>{"b:1", "d:2", "a:3"}));

    core.user = Entry("me", "song", 25);
    // The user is ranked among the friends: 25 falls between b's 30 and d's 20, hence index 1.
    EXPECT_EQ(core.GetFriendList("song")[1].auId, "me");
    EXPECT_EQ(core.GetFriendList("other").size(), 1u);  // the user has no score there
}

TEST_F(CoreUserTest, TheFirstCopyWins) {
    CoreUser& first = Make();
    Make();
    // The second copy is counted after a frame has run, which gives its removal time to take
    // effect.
    world.Frame(0.02);
    EXPECT_EQ(CoreUser::instance.get(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<CoreUser>().size(), 1u);
}

TEST_F(CoreUserTest, GameDataCarriesTheSaveKeysAsStored) {
    PlayerPrefs::SetInt("PlayerGold", 42);
    PlayerPrefs::SetString("UnlockedLevel", "a.mp3|b.mp3");
    AchievementData::SetInt(AchievementType::PLAY_COUNT, 3);
    auto data = nlohmann::json::parse(UserEntry::GetGameData());
    EXPECT_EQ(data["PlayerGold"], 42);
    EXPECT_EQ(data["UnlockedLevel"], "a.mp3|b.mp3");
    // A key that was not stored is still listed, with null as its value.
    EXPECT_TRUE(data["VIP"].is_null());
    // The counters are JSON text inside the JSON, so they need a second parse, and their values
    // are strings: 3 comes out as "3".
    auto counters = nlohmann::json::parse(data["AchievementValue"].get<std::string>());
    ASSERT_EQ(counters.size(), 27u);
    EXPECT_EQ(counters[21], (nlohmann::json{{"type", "PLAY_COUNT"}, {"value", "3"}}));
    EXPECT_EQ(data.size(), 33u);
}

TEST_F(CoreUserTest, ReceivedValuesReachOnlyTheSaveKeys) {
    EXPECT_TRUE(UserEntry::DataUpdate_Int({"PlayerGold", 7}));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerGold"), 7);
    // The refusal shows twice: in the false result and in the key still missing from the store.
    EXPECT_FALSE(UserEntry::DataUpdate_String({"rc_Server", "http://elsewhere"}));
    EXPECT_FALSE(PlayerPrefs::HasKey("rc_Server"));
}

}  // namespace
