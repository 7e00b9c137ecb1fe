/*
 * Feeds small CSV tables to LocalizationManager and checks the choice of column, the lookup of
 * keys, the use of the saved language, the single instance and the refresh of LocalizedText
 * labels. GetDictionary builds a table into the manager that the fixture creates, GetString reads
 * from it, and each new build makes the attached labels write their text again. The closing part
 * tests IsLanguageTable by itself, with neither world nor manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::GameObject;

namespace {

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        manager = &GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    }

    engine::World world;
    LocalizationManager* manager = nullptr;
};

// The doubled backslash puts a backslash and an n into the CSV, not a line break; the lookup must
// return a real line break in their place.
const char* kTable = "Key,English,French\nK,A,B\nTWO_LINES,one\\ntwo,un\\ndeux\n";

TEST_F(LocalizationTest, PicksTheLanguageColumnOrFallsBack) {
    // A language without a column falls back to English, and a table with neither column stays
    // empty, so the lookup gives the key back. The header row is an entry too: looking up "Key"
    // returns the header of the column in use.
    struct Case {
        const char* csv;
        const char* lang;
        const char* key;
        const char* text;
    } cases[] = {
        {kTable, "French", "K", "B"},
        {kTable, "German", "K", "A"},
        {kTable, "English", "Key", "English"},
        {kTable, "French", "Key", "French"},
        {kTable, "English", "TWO_LINES", "one\ntwo"},
        {"Key,Spanish\nK,S\n", "French", "K", "K"},  // neither column: empty table
        // An empty header cell must not shift the choice onto the neighbouring column.
        {"Key,,English,French\nK,x,A,B\n", "French", "K", "B"},
        {" Key , French \r\nK,B\r\n", "French", "K", "B"},
        {"\xEF\xBB\xBF"
         "English,Key\nA,K\n",
         "English", "K", "A"},                        // byte-order mark
        {"English,Key\nA,K\n", "English", "K", "A"},  // key column found by its header
        {"Key,English\nK,\"a, \"\"b\"\"\"\n", "English", "K", "a, \"b\""},
        {"Key,English,French\nK,A\n", "French", "K", ""},  // short row: empty text
    };
    for (const auto& c : cases) {
        LocalizationManager::GetDictionary(c.csv, c.lang);
        EXPECT_EQ(LocalizationManager::GetString(c.key), c.text) << c.csv << " / " << c.lang;
    }
}

TEST_F(LocalizationTest, MissingKeysBeforeAndAfterTheFirstBuild) {
    EXPECT_EQ(LocalizationManager::GetString("NOT_THERE"), "NOT_THERE");
    LocalizationManager::GetDictionary(kTable, "English");
    // Once a table has been built, a missing key is shown with its underscores turned into spaces;
    // before that it comes back unchanged.
    EXPECT_EQ(LocalizationManager::GetString("NOT_THERE"), "NOT THERE");
    // The list is the whole header row, so it includes the key column as well as the languages.
    EXPECT_EQ(manager->supportedList, (std::vector<std::string>{"Key", "English", "French"}));
}

TEST_F(LocalizationTest, TrailingLineBreakAndDuplicateKeysKeepTheTable) {
    LocalizationManager::GetDictionary("Key,English\nK,A\nK,B\nL,C", "English");
    // This is a copy, so the second build cannot alter it before the comparison.
    auto withoutBreak = *manager->localizedText;
    LocalizationManager::GetDictionary("Key,English\nK,A\nK,B\nL,C\n", "English");
    EXPECT_EQ(*manager->localizedText, withoutBreak);
    // K stands in two rows with different texts, and the first row wins.
    EXPECT_EQ(LocalizationManager::GetString("K"), "A");
    EXPECT_EQ(LocalizationManager::GetString("L"), "C");
}

TEST_F(LocalizationTest, EmptyLanguageMeansTheSavedOne) {
    // The stored number names the column; a number outside the languages falls back.
    for (auto [stored, text] :
         {std::pair{2, "B"}, std::pair{0, "A"}, std::pair{99, "A"}, std::pair{-1, "A"}}) {
        engine::PlayerPrefs::SetInt("Language", stored);
        LocalizationManager::GetDictionary(kTable, "");
        EXPECT_EQ(LocalizationManager::GetString("K"), text) << stored;
    }
    // With the stored number gone, the French text below has to come from PlayerData.
    engine::PlayerPrefs::DeleteKey("Language");
    // Once the save exists its language names the column, stored or not.
    GameObject::Create("PlayerData").AddComponent<PlayerData>().Language = Language::French;
    LocalizationManager::GetDictionary(kTable, "");
    EXPECT_EQ(LocalizationManager::GetString("K"), "B");
}

TEST_F(LocalizationTest, OnlyTheFirstManagerSurvives) {
    auto& second = GameObject::Create("Second");
    second.AddComponent<LocalizationManager>();
    world.Frame(0.02);
    EXPECT_EQ(LocalizationManager::instance.get(), manager);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_TRUE(manager->gameObject().persistent());
}

TEST_F(LocalizationTest, LocalizedTextFollowsLanguageChangesUntilDestroyed) {
    LocalizationManager::GetDictionary(kTable, "English");
    auto& label = GameObject::Create("Label");
    std::string shown;
    int writes = 0;
    auto& text = label.AddComponent<LocalizedText>();
    text.key = "K";
    // Setting the writer writes the text at once, without waiting for a frame, so the key is
    // assigned first.
    text.SetTextWriter([&](GameObject&, const std::string& s) {
        shown = s;
        ++writes;
    });
    EXPECT_EQ(shown, "A");

    LocalizationManager::GetDictionary(kTable, "French");
    EXPECT_EQ(shown, "B");
    text.ChangeKey("TWO_LINES");
    EXPECT_EQ(shown, "un\ndeux");

    engine::Destroy(label);
    world.Frame(0.02);
    // Counted after the frame that completes the destruction, so any later write would show. The
    // empty OnLanguageChange at the end proves that the label removed its own subscription.
    int before = writes;
    LocalizationManager::GetDictionary(kTable, "English");
    EXPECT_EQ(writes, before);
    EXPECT_TRUE(manager->OnLanguageChange.empty());
}

TEST_F(LocalizationTest, ClonedTextWritesIntoItsOwnObject) {
    LocalizationManager::GetDictionary(kTable, "English");
    std::vector<std::string> writes;
    auto& label = GameObject::Create("Label");
    auto& text = label.AddComponent<LocalizedText>();
    text.key = "K";
    // The writer is handed its owner instead of capturing a label. A clone carries the same
    // writer, and a captured label would send the clone's text into the original object.
    text.SetTextWriter(
        [&](GameObject& owner, const std::string& s) { writes.push_back(owner.name() + "=" + s); });
    auto& copy = engine::Instantiate(label);
    copy.SetName("Copy");
    // Forgets what was written while setting up, leaving just the writes caused by the language
    // change.
    writes.clear();
    LocalizationManager::GetDictionary(kTable, "French");
    EXPECT_EQ(writes, (std::vector<std::string>{"Label=B", "Copy=B"}));
}

TEST(LocalizationWithoutManager, LookupsShowTheKeyAndBuildsAreRefused) {
    engine::World world;
    engine::LogCapture log;
    // With no manager to hold a table, the build only logs, and K_X keeps its underscore as it
    // does before a first build.
    LocalizationManager::GetDictionary(kTable, "English");
    EXPECT_EQ(LocalizationManager::GetString("K_X"), "K_X");
    EXPECT_TRUE(log.Contains("no manager"));
}

}  // namespace

namespace {

// What a downloaded language file must be before it replaces the one in use.
TEST(LanguageFileCheck, OnlyATableWithKeyAndEnglishColumnsIsALanguageFile) {
    // A table needs a "Key" column, an "English" column and at least one key with an English text.
    // The order of these checks shows in the reason: the portal's page has neither column and is
    // reported for "Key". Headers match in either order, with surrounding spaces and a byte-order
    // mark ignored.
    struct Case {
        const char* what;
        std::string text;
        bool table;
        // Matched as a part of the reported reason, so the wording around it is free to change.
        const char* why;
    };
    const std::vector<Case> cases = {
        {"the table", "Key,English,French\nK,A,B\n", true, ""},
        {"with a byte-order mark and CR LF", "\xEF\xBB\xBFKey,English\r\nK,A\r\n", true, ""},
        {"English before Key", " English , Key \nA,K\n", true, ""},
        {"a portal's page", "<!DOCTYPE html>\n<html><head><title>Sign in</title></head></html>\n", false,
         "no \"Key\" column"},
        {"an error text", "502 Bad Gateway", false, "no \"Key\" column"},
        {"no English", "Key,French\nK,B\n", false, "no \"English\" column"},
        {"only a header", "Key,English\n", false, "no key with an English text"},
        {"keys without texts", "Key,English\nK,\nL,\n", false, "no key with an English text"},
        {"empty", "", false, "no \"Key\" column"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(language_table::IsLanguageTable(c.text, &why), c.table) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
