/*
 * Keeps one int per achievement type in memory, mirrors the set to PlayerPrefs and unlocks the
 * catalogue entries whose threshold a counter has reached. Awake builds the list with zeros, Load
 * then fills in the stored values, and Raise goes through SetInt, which stores, unlocks and queues
 * notices in one pass. LateUpdate hands the queue to the showNotice hook.
 * GSetting::ListAchievement has to be loaded before counters change, since SetInt tests only the
 * entries present at that moment.
 */
#include "data/AchievementData.h"

#include <nlohmann/json.hpp>

#include "data/CatalogueFile.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/TextParse.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

// Empty until the first Awake; before that the static counter functions have no list to act on.
engine::Ref<AchievementData> AchievementData::Instance;

namespace {
constexpr const char* kConfigFile = GSetting::ACHI_CONFIG_FILE;

AchievementData* Live() {
    AchievementData* a = AchievementData::Instance.get();
    if (!a) engine::Log("AchievementData: no counters yet");
    return a;
}
}  // namespace

// Built on first use, so hooks can be filled in before any component exists, whatever the order of
// static initialisers.
AchievementData::Hooks& AchievementData::hooks() {
    static Hooks h;
    return h;
}

// The key contains the enum's name, so a renamed enumerator would leave its saved count behind
// under the old key.
std::string AchievementData::Key(AchievementType type) {
    return std::string(prefix) + std::string(EnumName(type));
}

void AchievementData::Awake() {
    // The first component to wake becomes Instance; a later one fills only its own list, which the
    // static functions do not touch.
    if (!Instance) Instance = engine::Ref<AchievementData>(this);
    allAchievement.clear();
    // The two ranges and the two song counters give 19 + 2 + 6 = 27 entries. A type left out here
    // would read 0 and ignore every SetInt.
    for (int i = 0; i <= 18; ++i) allAchievement.emplace_back(static_cast<AchievementType>(i), 0);
    allAchievement.emplace_back(AchievementType::SONG_START, 0);
    allAchievement.emplace_back(AchievementType::SONG_END, 0);
    for (int i = 21; i <= 26; ++i) allAchievement.emplace_back(static_cast<AchievementType>(i), 0);
    loaded = true;
    needShowAchievement.clear();
}

int AchievementData::GetInt(AchievementType type) {
    AchievementData* a = Live();
    if (!a) return 0;
    for (auto& [t, v] : a->allAchievement)
        if (t == type) return v;
    return 0;
}

void AchievementData::WriteAll() {
    // One transaction for the whole set: a raise is one write to the store.
    engine::PlayerPrefs::Batch batch;
    for (auto& [t, v] : allAchievement) engine::PlayerPrefs::SetInt(Key(t), v);
}

void AchievementData::Load() {
    AchievementData* a = Live();
    if (!a) return;
    // The current value is the default, so a counter with no stored key keeps what it has, 0 right
    // after Awake.
    for (auto& [t, v] : a->allAchievement) v = engine::PlayerPrefs::GetInt(Key(t), v);
    engine::Log("Load achievement data done!");
}

void AchievementData::InitSave() {
    AchievementData* a = Live();
    if (!a) return;
    a->WriteAll();
    engine::PlayerPrefs::Save();
    engine::Log("Save achievement data done!");
}

void AchievementData::Raise(AchievementType type) {
    SetInt(type, GetInt(type) + 1);
}

void AchievementData::SetInt(AchievementType type, int value) {
    AchievementData* a = Live();
    if (!a) return;
    try {
        for (auto& [t, v] : a->allAchievement)
            if (t == type) v = value;
        // The counters are stored before the unlocking starts, so an exception there, which the
        // catch only logs, does not undo the new count.
        a->WriteAll();
        engine::PlayerPrefs::Save();
        engine::Log("Save achievement data done!");

        PlayerData* save = PlayerData::Instance.get();
        std::vector<int> unlocked = save ? save->UnlockedAchievement : std::vector<int>{};
        for (const Achievement& ach : GSetting::ListAchievement) {
            bool already = std::find(unlocked.begin(), unlocked.end(), ach.Id) != unlocked.end();
            // One call can unlock several entries: with thresholds 5, 10 and 20 for this type, a
            // value of 10 unlocks the first two.
            if (already || ach.Condition != type || ach.ConditionValue > value) continue;
            if (save) save->UnlockAchievement(ach.Id);
            // The local copy grows too, so a second row with the same Id is not unlocked again in
            // this call.
            unlocked.push_back(ach.Id);
            engine::Log("Unlock Achievement: " + ach.Name);
            a->needShowAchievement.push_back(ach);
        }
        if (type == AchievementType::SONG_END || type == AchievementType::SONG_START)
            links::Call(hooks().onSongCounter, "AchievementData.onSongCounter", type);
    } catch (const std::exception& e) {
        engine::Log(e.what());
    }
}

std::string AchievementData::ToJson() {
    nlohmann::json arr = nlohmann::json::array();
    if (AchievementData* a = Live()) {
        // Values are written as strings, the only form FromJson accepts.
        for (auto& [t, v] : a->allAchievement)
            arr.push_back({{"type", std::string(EnumName(t))}, {"value", std::to_string(v)}});
    }
    return arr.dump();
}

// Merges rather than replaces: counters the text does not name keep their values, and bad entries
// are skipped one by one. Values are set directly, not through SetInt, so nothing is unlocked and
// no hook runs.
void AchievementData::FromJson(const std::string& text) {
    AchievementData* a = Live();
    if (!a) return;
    // The false argument makes the parser return a discarded value instead of throwing on
    // malformed text.
    nlohmann::json arr = nlohmann::json::parse(text, nullptr, false);
    if (arr.is_discarded() || !arr.is_array()) {
        engine::Log("AchievementData: not a counter list");
        return;
    }
    for (const auto& e : arr) {
        if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string() ||
            !e["value"].is_string())
            continue;
        auto type = ParseEnum<AchievementType>(e["type"].get<std::string>());
        auto value = ParseInt(e["value"].get<std::string>());
        if (!type || !value) continue;
        for (auto& [t, v] : a->allAchievement)
            if (t == *type) v = *value;
    }
    a->WriteAll();
}

const char* AchievementData::GetSpriteName(AchievementType type) {
    switch (type) {
        case AchievementType::FIRST_CONNECT_SOCIAL:
            return "achi_15";
        case AchievementType::TURN_ON_NOTIFICATION:
            return "achi_13";
        case AchievementType::SHARE_SONG:
            return "achi_14";
        case AchievementType::RATE_FIVE_STAR:
            return "achi_18";
        case AchievementType::GET_SCORE:
            return "achi_17";
        case AchievementType::THREE_STAR:
            return "achi_1";
        case AchievementType::TOTAL_STAR:
            return "achi_3";
        case AchievementType::OPEN_MYSTERY:
            return "icon_giftbox";
        case AchievementType::COLLECT_GOLD:
            return "achi_20";
        case AchievementType::UNLOCK_SONG_BY_GOLD:
        case AchievementType::UNLOCK_SONG_BY_DIAMOND:
        case AchievementType::UNLOCK_SONG_BY_ADS:
            return "achi_19";
        case AchievementType::BUY_BALL:
            return "achi_7";
        case AchievementType::BUY_ROAD:
            return "achi_8";
        case AchievementType::REVIVE:
            return "achi_4";
        case AchievementType::PLAY_SONG_COUNT:
            return "achi_5";
        case AchievementType::SPEND_LIVE:
            return "achi_21";
        default:
            return "achi_0";
    }
}

void AchievementData::SetCanShow(bool isCanShow) {
    engine::Log(std::string("isCanShow ") + (isCanShow ? "True" : "False"));
    isCanShowAchievement = isCanShow;
}

void AchievementData::LateUpdate() {
    if (!isCanShowAchievement || isShowing || needShowAchievement.empty()) return;
    isShowing = true;
    // The queue is emptied before the hook runs, so an achievement unlocked from inside it waits
    // for a later notice. isShowing stays true after the call and holds further notices back until
    // it is set to false.
    auto queued = std::move(needShowAchievement);
    needShowAchievement.clear();
    // The pointer refers to the local vector, so a hook that needs the achievement after it
    // returns must copy it.
    links::Call(hooks().showNotice, "AchievementData.showNotice",
                queued.size() == 1 ? &queued.front() : nullptr);
}

// ---------------------------------------------------------------- catalogue

void AchievementData::LoadData() {
    GSetting::ListAchievement = catalogue::Load<Achievement>(kConfigFile);
    OnLoadDataDone();
}

// A failed write throws from WriteRowsFile and is not caught here.
void AchievementData::SaveData() {
    catalogue::WriteRowsFile(kConfigFile, WriteRows(kAchievementListHeader, GSetting::ListAchievement));
}

void AchievementData::OnLoadDataDone() {
    engine::Log("Loaded " + std::to_string(GSetting::ListAchievement.size()) + " achievement item");
    links::Call(hooks().onCatalogueLoaded, "AchievementData.onCatalogueLoaded");
}
