// The built-in language table: its shape, and that it holds every key the game looks up.
//
// Keys come from three places: tests/lang/localization_keys.txt (keys the game composes or
// keeps in tables: praise texts, notice ids, reminders...; "KEY<TAB>where"), every literal
// passed to LocalizationManager::GetString or LocalizedText::ChangeKey under src/, and the
// keys the built-in catalogues imply (achievement names, song difficulties and labels).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/Enums.h"
#include "data/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = BEATROLL_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitPlain(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ',');) out.push_back(f);
    return out;
}

// Literal first arguments of the lookup calls in code: name ( "KEY" , with the line number.
std::vector<std::pair<std::string, int>> LiteralKeys(const std::string& code) {
    std::vector<std::pair<std::string, int>> found;
    for (std::string_view call : {"LocalizationManager::GetString", "ChangeKey"}) {
        for (auto pos = code.find(call); pos != std::string::npos; pos = code.find(call, pos + 1)) {
            auto i = pos + call.size();
            auto skipSpace = [&] {
                while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
            };
            skipSpace();
            if (i >= code.size() || code[i] != '(') continue;
            ++i;
            skipSpace();
            if (i >= code.size() || code[i] != '"') continue;
            auto end = code.find('"', i + 1);
            if (end == std::string::npos) continue;
            int line =
                1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(pos), '\n'));
            found.emplace_back(code.substr(i + 1, end - i - 1), line);
        }
    }
    return found;
}

TEST(LanguageTableScan, FindsLiteralKeysOnly) {
    auto keys = LiteralKeys(
        "LocalizationManager::GetString(\"A_KEY\");\n"
        "text.ChangeKey(\n   \"B\");\n"
        "PlayerPrefs::GetString(\"NotAText\");\n"
        "LocalizationManager::GetString(name);\n");
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{{"A_KEY", 1}, {"B", 2}}));
}

class LanguageTableTest : public testing::Test {
protected:
    void SetUp() override {
        savedAssets_ = engine::Application::assetsPath();
        engine::Application::SetAssetsPath((kSource / "assets").string());
        auto text = engine::Resources::LoadText("Localization");
        ASSERT_TRUE(text) << "assets/Text/Localization.csv is missing";
        table = *text;
        grid = CSVReader::SplitCsvGrid(table, true);
        for (std::size_t row = 1; row + 1 < grid.rows(); ++row)
            if (!grid.at(0, row).empty()) keys.insert(grid.at(0, row));
    }
    void TearDown() override { engine::Application::SetAssetsPath(savedAssets_); }

    // Every key of `wanted` (key -> where it was found) must be in the table.
    void ExpectAllPresent(const std::map<std::string, std::string>& wanted) {
        for (const auto& [key, where] : wanted)
            EXPECT_TRUE(keys.count(key))
                << "\"" << key << "\" (" << where << ") is missing from assets/Text/Localization.csv";
    }

    std::string table;
    CsvGrid grid;
    std::set<std::string> keys;

private:
    std::string savedAssets_;
};

TEST_F(LanguageTableTest, HasTheKeyColumnAndEveryLanguageFilledIn) {
    std::vector<std::string> header{"Key"};
    for (auto name : EnumNames<Language>::All()) header.emplace_back(name);
    const auto lines = Lines(table);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(CSVReader::SplitCsvLine(lines[0]), header);

    std::set<std::string> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        auto fields = CSVReader::SplitCsvLine(lines[i]);
        // A stray comma in an unquoted text shows up as a row of the wrong width.
        ASSERT_EQ(fields.size(), header.size()) << "line " << i + 1 << ": " << lines[i];
        EXPECT_TRUE(seen.insert(fields[0]).second) << "duplicate key " << fields[0];
        for (std::size_t col = 1; col < fields.size(); ++col)
            EXPECT_FALSE(fields[col].empty()) << fields[0] << " has no " << header[col] << " text";
    }
}

TEST_F(LanguageTableTest, EveryLanguageBuildsAFullTable) {
    engine::World world;
    engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    for (auto name : EnumNames<Language>::All()) {
        LocalizationManager::GetDictionary(table, std::string(name));
        EXPECT_EQ(LocalizationManager::GetString("Key"), name);
        EXPECT_EQ(LocalizationManager::instance->localizedText->size(), keys.size() + 1) << name;
    }
    // Texts the code edits after the lookup must keep what it looks for.
    for (auto name : EnumNames<Language>::All()) {
        LocalizationManager::GetDictionary(table, std::string(name));
        EXPECT_NE(LocalizationManager::GetString("SCORE_X").find("{0}"), std::string::npos) << name;
        EXPECT_NE(LocalizationManager::GetString("GET_FREE_X_DIAMONDS").find("10"), std::string::npos)
            << name;
    }
}

TEST_F(LanguageTableTest, HoldsEveryListedKey) {
    std::map<std::string, std::string> wanted;
    for (const auto& line : Lines(ReadFile(kSource / "tests/lang/localization_keys.txt"))) {
        if (line.empty()) continue;
        auto tab = line.find('\t');
        wanted[line.substr(0, tab)] = tab == std::string::npos ? "keys file" : line.substr(tab + 1);
    }
    ASSERT_GT(wanted.size(), 100u);
    ExpectAllPresent(wanted);
}

TEST_F(LanguageTableTest, HoldsEveryKeyTheCodeLooksUp) {
    // Literal keys only; keys built at run time belong in the keys file.
    std::map<std::string, std::string> wanted;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string code = ReadFile(entry.path());
        for (const auto& [key, line] : LiteralKeys(code))
            wanted[key] = fs::relative(entry.path(), kSource).string() + ":" + std::to_string(line);
    }
    ExpectAllPresent(wanted);
}

TEST_F(LanguageTableTest, HoldsTheKeysOfTheBuiltInCatalogues) {
    std::map<std::string, std::string> wanted;
    const fs::path text = kSource / "assets/Text";
    for (const char* name : {"achievementconfig.csv", "achievementconfig_coins.csv"}) {
        auto lines = Lines(ReadFile(text / name));
        // Rows end at the first empty line; the first line is the header.
        for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i)
            wanted["ACHI_" + SplitPlain(lines[i])[0]] = std::string(name) + " achievement name";
    }
    for (const char* name : {"songconfig.csv", "songconfig_coins.csv"}) {
        auto lines = Lines(ReadFile(text / name));
        for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
            auto fields = SplitPlain(lines[i]);
            if (fields.size() > 9) {
                std::string difficulty = fields[9];
                for (char& c : difficulty) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                wanted[difficulty] = std::string(name) + " difficulty";
            }
            if (fields.size() > 20 && !fields[20].empty()) wanted[fields[20]] = std::string(name) + " label";
        }
    }
    ExpectAllPresent(wanted);
}

}  // namespace

// The game downloads the content server's table over the built-in one, so a key the server's
// copy lacks shows as its raw name once the download lands.
TEST_F(LanguageTableTest, TheContentServersCopyHoldsEveryBuiltInKey) {
    const std::string served = ReadFile(kSource / "content/config/Localization.csv");
    CsvGrid servedGrid = CSVReader::SplitCsvGrid(served, true);
    std::set<std::string> servedKeys;
    for (std::size_t row = 0; row < servedGrid.rows(); ++row)
        if (!servedGrid.at(0, row).empty()) servedKeys.insert(servedGrid.at(0, row));
    for (const std::string& key : keys)
        EXPECT_TRUE(servedKeys.count(key))
            << "\"" << key << "\" is missing from content/config/Localization.csv";
}
