/*
 * Keeps a typed value for each configuration key and serves it to the game through static getters.
 * Awake fills RemoteDict with the defaults and then lays the values saved in PlayerPrefs over
 * them; MergePreKeys can later replace values from name and text pairs. Update carries out the
 * requests left in isSavePref and isEndLoad, the save first. The type of a default decides how its
 * key is stored, parsed and read, and no later step changes that type. The getters reach the table
 * through Table, which serves built-in defaults while there is no instance.
 */
#include "data/RemoteCfg.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <type_traits>

#include "data/Configuration.h"
#include "data/FirstCopy.h"
#include "data/TextParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

std::string Text(const char* text) {
    // The explicit std::string makes a table entry a text value from the start.
    return text;
}

std::string TextAsset(const std::string& name) {
    // A missing asset does not stop the table from being built. Its key holds an empty text, which
    // GetJson later reports as invalid JSON and returns as null.
    if (auto text = engine::Resources::LoadText(name)) return *text;
    engine::Log("RemoteCfg: no text asset " + name + "; its key starts empty");
    return {};
}

// The three song mirrors as {"1":...,"2":...,"3":...}, without spaces.
std::string MirrorsJson(const std::string& address) {
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string; otherwise this would be an array of arrays.
    nlohmann::json mirrors = {{"1", address}, {"2", address}, {"3", address}};
    return mirrors.dump();
}

std::string KeyName(RemoteKey key) {
    return std::string(EnumName(key));
}

template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, int>) return "an int";
    if constexpr (std::is_same_v<T, float>) return "a float";
    return "a text";
}

// Deepest bracket nesting of a JSON text, counting only brackets outside strings; stops
// counting once past limit. Checked before parsing so a hostile text cannot recurse deeply.
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Inside a string only the closing quote matters. A backslash marks the next character as
        // escaped, so the \" in "a\"[" does not end the string and the bracket after it is not
        // counted.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the comparison, so exactly limit levels pass: with limit
            // 2, "[[1]]" is accepted and "[[[1]]]" is refused at its third bracket.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Only real key names: ParseEnum would also take a key's number.
std::optional<RemoteKey> KeyByName(std::string_view name) {
    const auto names = EnumNames<RemoteKey>::All();
    // The position in the name list is used as the enum value, so the names have to be in enum
    // order, with values running from 0 without gaps.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<RemoteKey>(i);
    return std::nullopt;
}

const char* TypeNameOf(const RemoteValue& value) {
    return std::visit([](const auto& v) { return TypeName<std::decay_t<decltype(v)>>(); }, value);
}

// Converts text to the value's own type; false (value unchanged) when it does not parse.
bool AssignFromText(RemoteValue& value, const std::string& text) {
    // visit passes the alternative the value holds now, and the assignment goes into that same
    // alternative. An int key therefore stays an int whatever text arrives.
    return std::visit(
        [&](auto& current) {
            using T = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // A text key takes any text, the empty one included, so this branch cannot fail.
                current = text;
                return true;
            } else {
                std::optional<T> parsed;
                if constexpr (std::is_same_v<T, int>)
                    parsed = ParseInt(text);
                else
                    parsed = ParseFloat(text);
                if (parsed) current = *parsed;
                return parsed.has_value();
            }
        },
        value);
}

template <class T, class Parse>
std::optional<std::vector<T>> SplitAndParse(RemoteKey key, char separator, Parse parse) {
    // nullopt means the key is not a text or a piece did not parse; an empty text gives an empty
    // list instead. One bad piece discards the pieces already read, so a caller never gets a
    // shortened list.
    auto text = RemoteCfg::GetString(key);
    if (!text) {
        engine::Log("ex: " + KeyName(key) + " is not a text");
        return std::nullopt;
    }
    std::vector<T> values;
    if (text->empty()) return values;
    std::string_view rest = *text;
    while (true) {
        auto cut = rest.find(separator);
        // When no separator is left, cut is npos and substr takes all the rest, so the last piece
        // needs no case of its own. "2|5|11" gives 2, 5 and 11, while a trailing separator hands
        // an empty piece to parse.
        std::string_view piece = rest.substr(0, cut);
        auto value = parse(piece);
        if (!value) {
            engine::Log("ex: " + KeyName(key) + ": \"" + std::string(piece) + "\" is not " + TypeName<T>());
            return std::nullopt;
        }
        values.push_back(*value);
        // This has to come before the cut: npos + 1 wraps to 0, so rest would stay the same and
        // the loop would not end.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return values;
}

}  // namespace

std::map<RemoteKey, RemoteValue> RemoteCfg::BuildDefaults(const std::string& server,
                                                          const std::string& adNetworkKey) {
    // The form of each literal fixes the type of its key: 25.0f makes a float and 65 an int. The
    // getters do not convert between them, so changing 65 to 65.0f would make GetInt throw for
    // that key. A key without a row here makes Value throw.
    const std::pair<RemoteKey, RemoteValue> defaults[] = {
        {RemoteKey::ConfigPath, server + "/"},
        {RemoteKey::DataPath, server + "/songs/"},
        {RemoteKey::SongPath, MirrorsJson(server + "/songs/")},
        {RemoteKey::SongConfigPath, server + "/config/songconfig.csv"},
        {RemoteKey::NewSongConfigPath, server + "/config/songconfig.csv"},
        {RemoteKey::ShopConfigPath, server + "/config/shopconfig.csv"},
        {RemoteKey::AchievementConfigPath, server + "/config/achievementconfig.csv"},
        {RemoteKey::ActiveJsonSongConfig, 0},
        {RemoteKey::SongConfig, TextAsset("SongConfig")},
        {RemoteKey::LanguagePath, server + "/config/Localization.csv"},
        {RemoteKey::LanguageVersion, 1},
        {RemoteKey::ActiveDiamond, 0},
        {RemoteKey::ActiveMusicEvent, 0},
        {RemoteKey::MusicEventAfterUnlockedLevelCount, 3},
        {RemoteKey::NoteEventStartTime, Text("2020-01-01T00:00:00.000Z")},
        {RemoteKey::NoteEventEndTime, Text("2020-02-01T00:00:00.000Z")},
        {RemoteKey::NoteEvent, TextAsset("NoteEvent")},
        {RemoteKey::SongEvent, TextAsset("SongEvent")},
        {RemoteKey::ActiveTryPlayEventSong, 1},
        {RemoteKey::ActivePopularSong, 0},
        {RemoteKey::EndlessSpeedIncrease, 0.2f},
        {RemoteKey::ActiveEndlessMode, 1},
        {RemoteKey::FingerSensitivity, 1.5f},
        {RemoteKey::FingerSpeed, 25.0f},
        {RemoteKey::CameraFollowSpeed, 0.025f},
        {RemoteKey::CameraPosX, 0.0f},
        {RemoteKey::CameraPosY, 11.0f},
        {RemoteKey::CameraPosZ, -23.0f},
        {RemoteKey::CameraRotX, 15.0f},
        {RemoteKey::CameraViewField, 65},
        {RemoteKey::LiveRecoveryMinutes, 2},
        {RemoteKey::Ad_DelayBeforeFirstFS, 30},
        {RemoteKey::Ad_DelayBetweenFS, 30},
        {RemoteKey::Ad_MaxGamesBetweenFS, 10},
        {RemoteKey::Ad_DelayBetweenRVAndFS, 30},
        {RemoteKey::OpenAllLevels, 0},
        {RemoteKey::ContinuePassByShowAds, 3},
        {RemoteKey::ShowAdsEndGame, 0},
        {RemoteKey::Continues, Text("2|5|11|15|25")},
        {RemoteKey::MaxLive, 9},
        {RemoteKey::ContinueWaitTime, 3},
        {RemoteKey::StartShowContinueOnlyDiamond, 3},
        {RemoteKey::ActiveShowContinueOnlyAdsBeforeShowContinueOnlyDiamond, 0},
        {RemoteKey::ShowContinueWithoutDiamond, 1},
        {RemoteKey::ActiveDirectContinue, 1},
        {RemoteKey::MinTimeDirectContinue, 5.0f},
        {RemoteKey::TimeUndeadDirectContinue, 2.0f},
        {RemoteKey::DelayShowNothanks, 1.0f},
        {RemoteKey::ContinueStyle, 1},
        {RemoteKey::ActiveTryPlay, 1},
        {RemoteKey::TryPlayPerAds, 1},
        {RemoteKey::DayResetFreeDiamond, 1},
        {RemoteKey::DayResetFreeGold, 1},
        {RemoteKey::DiamondDailyStart, 5},
        {RemoteKey::DiamondDailyStep, 1},
        {RemoteKey::DiamondDailyFiveStart, 15},
        {RemoteKey::DiamondDailyFiveEnd, 20},
        {RemoteKey::AdsOpenMisteryBox, 1},
        {RemoteKey::DoubleMisteryBox, 1},
        {RemoteKey::PreviewMisteryBox, 0},
        {RemoteKey::InitGold, 150},
        {RemoteKey::InitDiamond, 5},
        {RemoteKey::InitLive, 15},
        {RemoteKey::AdsDiamond, 15},
        {RemoteKey::AdsGold, 100},
        {RemoteKey::AdsLive, 5},
        {RemoteKey::MisteryRateGold, 70},
        {RemoteKey::MisteryRateDiamond, 0},
        {RemoteKey::MisteryRateLive, 20},
        {RemoteKey::MisteryRateNote, 50},
        {RemoteKey::MisteryMinGold, 50},
        {RemoteKey::MisteryMaxGold, 100},
        {RemoteKey::MisteryMinDiamond, 0},
        {RemoteKey::MisteryMaxDiamond, 0},
        {RemoteKey::MisteryMinLive, 2},
        {RemoteKey::MisteryMaxLive, 5},
        {RemoteKey::MisteryMinNote, 2},
        {RemoteKey::MisteryMaxNote, 5},
        {RemoteKey::RateAtPlayCount, 30},
        {RemoteKey::RateAtScore, 1000},
        {RemoteKey::RateAtSecondScore, 2000},
        {RemoteKey::NoAdsWhenEarnMisteryBox, 1},
        {RemoteKey::NoAdsWhenReviveAds, 1},
        {RemoteKey::GlobalSales, Text("[]")},
        {RemoteKey::SpecialOffers, Text("[]")},
        {RemoteKey::SaleAutoShow, 1},
        {RemoteKey::SaleAutoShowDay, 1},
        {RemoteKey::LastVersion, Text("")},
        {RemoteKey::ForceUpdate, 0},
        {RemoteKey::ChallengeAutoShow, 1},
        {RemoteKey::ChallengeReward1, 80},
        {RemoteKey::ChallengeReward2, 100},
        {RemoteKey::ChallengeReward3,
         Text(R"([{ "EarnType": "GOLD", "Earn": 150 }, { "EarnType": "LIVE", "Earn": 10 }])")},
        {RemoteKey::ActiveWhiteGate, 0},
        {RemoteKey::FullScreenContinueBG, 1},
        {RemoteKey::CameraDistance, 25.0f},
        {RemoteKey::CameraAngle, 25.0f},
        {RemoteKey::CurvationX, 10.0f},
        {RemoteKey::CurvationY, 30.0f},
        {RemoteKey::CurvationZ, 10.0f},
        {RemoteKey::ActiveTouchTip, 0},
        {RemoteKey::RenderDistance, 300},
        {RemoteKey::FogEndDistance, 300},
        {RemoteKey::IronSourceSegment, Text("")},
        {RemoteKey::iOSSuperpoweredDelay, 0.125f},
        {RemoteKey::ActiveVibrateEarn, 0},
        {RemoteKey::ActiveVibrateDie, 0},
        {RemoteKey::ActiveVibrateJump, 0},
        {RemoteKey::EarnVibrateTime, 50},
        {RemoteKey::DieVibrateTime, 300},
        {RemoteKey::ActiveLongVibrate, 0},
        {RemoteKey::MaxTimeBetweenNoteToDectectLongVibrate, 0.5f},
        {RemoteKey::MinNoteToPlayLongVibrate, 3},
        {RemoteKey::IronSourceKey, adNetworkKey},
        {RemoteKey::ActiveHomeBackgroundMusic, 0},
        {RemoteKey::ActiveHotTag, 0},
        {RemoteKey::ActiveSongDifficult, 1},
        {RemoteKey::ActiveSongUnlock, 0},
        {RemoteKey::ActiveHomeMusicCD, 0},
        {RemoteKey::ActiveBall3DFake, 0},
    };
    std::map<RemoteKey, RemoteValue> table;
    // emplace leaves an existing key alone, so if a key had two rows the first would count.
    for (const auto& [key, value] : defaults) table.emplace(key, value);
    return table;
}

// ---------------------------------------------------------------- lifecycle

RemoteCfg& RemoteCfg::Create() {
    auto& cfg = engine::GameObject::Create("RemoteCfg").AddComponent<RemoteCfg>();
    if (auto* engine = engine::Engine::Current()) {
        // Awake puts Server into the addresses once, when it builds the table. A later change to
        // Server does not reach RemoteDict.
        cfg.Server = engine->options().server;
        // Without --server the game plays from the bundled content folder.
        if (cfg.Server.empty()) cfg.Server = "file://" + std::string(BEATROLL_SOURCE_DIR) + "/content";
    }
    return cfg;
}

void RemoteCfg::Awake() {
    // A copy that is not kept returns with an empty RemoteDict and reads no overrides.
    if (!KeepFirstCopy(*this, instance)) return;
    // The defaults have to be in place first: LoadOverrides walks the keys found in RemoteDict and
    // takes both the type and the fallback from their values.
    RemoteDict = BuildDefaults(Server, adNetworkKey);
    LoadOverrides();
}

void RemoteCfg::Update() {
    if (isSavePref) {
        // Each flag is cleared before its work starts, so a request raised during that work
        // survives until the next Update.
        isSavePref = false;
        SaveOverrides();
    }
    // When both flags are set, the values are saved before GameLoaded runs.
    if (isEndLoad) {
        isEndLoad = false;
        EndLoad();
    }
}

void RemoteCfg::EndLoad() {
    // Set before the hook, so code called from GameLoaded already sees the configuration as
    // loaded. It is set even when there is no Configuration to call.
    loaded = true;
    if (Configuration::instance)
        Configuration::instance->GameLoaded();
    else
        engine::Log("Configuration loaded, but there is no configuration hook to run");
}

// In key order; a failure part-way keeps the overrides already read.
void RemoteCfg::LoadOverrides() {
    try {
        for (auto& [key, value] : RemoteDict) {
            // SaveOverrides builds the name the same way. Changing the prefix or the name of a key
            // means values stored under the old name are no longer found.
            const std::string name = prefix + KeyName(key);
            std::visit(
                [&](auto& current) {
                    using T = std::decay_t<decltype(current)>;
                    // The current value is passed as the fallback, so a key without a stored value
                    // keeps its default.
                    if constexpr (std::is_same_v<T, int>)
                        current = engine::PlayerPrefs::GetInt(name, current);
                    else if constexpr (std::is_same_v<T, float>)
                        current = engine::PlayerPrefs::GetFloat(name, current);
                    else
                        current = engine::PlayerPrefs::GetString(name, current);
                },
                value);
        }
    } catch (const std::exception& e) {
        engine::Log(std::string("Error when load remote config: ") + e.what());
    }
}

void RemoteCfg::SaveOverrides() {
    try {
        {
            // The inner scope ends the batch before Save is called.
            engine::PlayerPrefs::Batch batch;
            // Every key is stored, not only those that differ from the defaults. After a save, a
            // new default for a stored key has no effect on that device, because LoadOverrides
            // prefers the stored value.
            for (const auto& [key, value] : RemoteDict) {
                const std::string name = prefix + KeyName(key);
                std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, int>)
                            engine::PlayerPrefs::SetInt(name, v);
                        else if constexpr (std::is_same_v<T, float>)
                            engine::PlayerPrefs::SetFloat(name, v);
                        else
                            engine::PlayerPrefs::SetString(name, v);
                    },
                    value);
            }
        }
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        engine::Log(std::string("Error when save remote config: ") + e.what());
    }
}

// pre goes in front of each name before the lookup: with pre "Init", the name "Gold" sets
// InitGold. An entry that fails is logged under its short name and skipped, and the rest still
// apply. Only the table in memory changes here; storing it takes a save through isSavePref.
void RemoteCfg::MergePreKeys(const std::map<std::string, std::string>& values, const std::string& pre) {
    for (const auto& [name, text] : values) {
        auto key = KeyByName(pre + name);
        // end() stands for both failures, a name that is no key and a key without a row, so one
        // check covers them.
        auto slot = key ? RemoteDict.find(*key) : RemoteDict.end();
        if (slot == RemoteDict.end()) {
            engine::Log("Invalid key: " + name + " (no such key)");
            continue;
        }
        // On failure the slot keeps the value it had, be it the default or an earlier override.
        if (!AssignFromText(slot->second, text))
            engine::Log("Invalid key: " + name + " (\"" + text + "\" is not " + TypeNameOf(slot->second) +
                        ")");
    }
}

// ---------------------------------------------------------------- reads

const std::map<RemoteKey, RemoteValue>& RemoteCfg::Table() {
    if (RemoteCfg* cfg = instance.get()) return cfg->RemoteDict;
    // A function-local static is built on the first read that needs it and then kept, so the
    // message appears once. Its server is empty, which makes addresses such as "/songs/" without a
    // host.
    static const std::map<RemoteKey, RemoteValue> builtIn = [] {
        engine::Log("RemoteCfg: read before the table was built; built-in defaults serve");
        return BuildDefaults("", "");
    }();
    return builtIn;
}

const RemoteValue& RemoteCfg::Value(RemoteKey key) {
    const auto& table = Table();
    auto it = table.find(key);
    // A key without a row is treated as a programming error, so this throws where a bad value in
    // the configuration is only logged.
    if (it == table.end())
        throw std::logic_error("RemoteCfg: no key " + std::to_string(static_cast<int>(key)));
    return it->second;
}

int RemoteCfg::GetInt(RemoteKey key) {
    // get_if matches the exact type, so a float key throws here even when its value is a whole
    // number.
    if (auto* v = std::get_if<int>(&Value(key))) return *v;
    throw std::logic_error("RemoteCfg: " + KeyName(key) + " is not an int");
}

bool RemoteCfg::GetBool(RemoteKey key) {
    // Only 1 counts as true; 2 or -1 reads as false. A key that is not an int throws from GetInt.
    return GetInt(key) == 1;
}

float RemoteCfg::GetFloat(RemoteKey key) {
    if (auto* v = std::get_if<float>(&Value(key))) return *v;
    throw std::logic_error("RemoteCfg: " + KeyName(key) + " is not a float");
}

std::optional<std::string> RemoteCfg::GetString(RemoteKey key) {
    // nullopt means the key holds a number. A key missing from the table does not get this far, as
    // Value throws first.
    if (auto* v = std::get_if<std::string>(&Value(key))) return *v;
    return std::nullopt;
}

std::string RemoteCfg::StringField(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    // A field that is absent or not a string gives an empty text: the number 5 is not turned into
    // "5".
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json RemoteCfg::GetJson(RemoteKey key) {
    auto text = GetString(key);
    // The empty braces make a JSON null, not an empty object or list, so callers can detect every
    // failure here by checking the type they expect.
    if (!text) return {};
    // The depth has to be checked before the parse, since the point is to keep deeply nested text
    // away from the parser.
    if (!NestingWithin(*text, kMaxJsonDepth)) {
        engine::Log("RemoteCfg: " + KeyName(key) + " nests deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels; ignored");
        return {};
    }
    auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // With exceptions turned off, a parse error comes back as a discarded value. It is swapped for
    // null so that callers have one failure value to handle.
    if (json.is_discarded()) {
        engine::Log("RemoteCfg: " + KeyName(key) + " is not valid JSON");
        return {};
    }
    return json;
}

std::optional<std::vector<int>> RemoteCfg::GetIntArray(RemoteKey key, char separator) {
    // For the default Continues text "2|5|11|15|25" and separator '|', the result is the five
    // numbers in that order.
    return SplitAndParse<int>(key, separator, ParseInt);
}

std::optional<std::vector<float>> RemoteCfg::GetFloatArray(RemoteKey key, char separator) {
    // The pieces are read by ParseFloat, so the key itself still has to be a text; a single float
    // key gives nullopt.
    return SplitAndParse<float>(key, separator, ParseFloat);
}
