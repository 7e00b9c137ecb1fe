#include "services/UserProperties.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "data/GSetting.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AnalyticHelper.h"

namespace {

constexpr const char* kPrefKey = "user_properties";

using Member = std::variant<int UserProperties::*, std::string UserProperties::*,
                            std::optional<std::string> UserProperties::*>;

// A new member needs an entry in kFields to be stored and read back, and its name in
// kPropertyOrder as well to reach the sink.
struct Field {
    std::string_view name;
    Member member;
};

// The stored members, in order.
const std::array<Field, 26> kFields = {{
    {"ab", &UserProperties::ab},
    {"bannerads_click", &UserProperties::bannerads_click},
    {"bannerads_show", &UserProperties::bannerads_show},
    {"ccol_gold", &UserProperties::ccol_gold},
    {"ccol_diamond", &UserProperties::ccol_diamond},
    {"cown_gold", &UserProperties::cown_gold},
    {"cown_diamond", &UserProperties::cown_diamond},
    {"fullads_click", &UserProperties::fullads_click},
    {"fullads_finish", &UserProperties::fullads_finish},
    {"fullads_show", &UserProperties::fullads_show},
    {"iapltv", &UserProperties::iapltv},
    {"lvl", &UserProperties::lvl},
    {"play_time", &UserProperties::play_time},
    {"scol", &UserProperties::scol},
    {"screen", &UserProperties::screen},
    {"session", &UserProperties::session},
    {"session_duration", &UserProperties::session_duration},
    {"song_buy", &UserProperties::song_buy},
    {"song_end", &UserProperties::song_end},
    {"song_start", &UserProperties::song_start},
    {"sown", &UserProperties::sown},
    {"total_time", &UserProperties::total_time},
    {"uid", &UserProperties::uid},
    {"videoads_click", &UserProperties::videoads_click},
    {"videoads_finish", &UserProperties::videoads_finish},
    {"videoads_show", &UserProperties::videoads_show},
}};

// The sink's order: the stored order with "scol" a second time after "song_start".
constexpr std::array<std::string_view, 27> kPropertyOrder = {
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
    "scol",
    "sown",
    "total_time",
    "uid",
    "videoads_click",
    "videoads_finish",
    "videoads_show",
};

// Throws when kPropertyOrder holds a name that kFields lacks, so a mismatch between the two tables
// shows at the first Save instead of sending a wrong value.
const Field& FieldNamed(std::string_view name) {
    for (const Field& f : kFields)
        if (f.name == name) return f;
    throw std::logic_error("no user property " + std::string(name));
}

// An unset optional becomes an empty text here, whereas ToJson keeps it apart as null.
std::string TextOf(const UserProperties& p, const Member& member) {
    if (auto* i = std::get_if<int UserProperties::*>(&member)) return std::to_string(p.**i);
    if (auto* s = std::get_if<std::string UserProperties::*>(&member)) return p.**s;
    return (p.*std::get<std::optional<std::string> UserProperties::*>(member)).value_or("");
}

// Reads one member into p; false (with the reason) when its type is wrong.
bool ReadMember(UserProperties& p, const Field& field, const nlohmann::json& value, std::string& why) {
    if (auto* i = std::get_if<int UserProperties::*>(&field.member)) {
        // The parser keeps 3.0 as a floating-point number, so it is refused even though its value
        // is whole.
        if (!value.is_number_integer()) {
            why = std::string(field.name) + " is not a whole number";
            return false;
        }
        // The parser holds non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own 64-bit type. For example, 3000000000 is above the int
        // maximum of 2147483647 and is refused here; without the check, the conversion to int
        // below would change its value.
        bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                           : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!inRange) {
            why = std::string(field.name) + " is out of range";
            return false;
        }
        p.** i = value.get<int>();
        return true;
    }
    if (auto* s = std::get_if<std::string UserProperties::*>(&field.member)) {
        // The member keeps what it had, which is an empty text when FromJson starts from a fresh
        // record.
        if (value.is_null()) return true;  // an unset text
        if (!value.is_string()) {
            why = std::string(field.name) + " is not a text";
            return false;
        }
        p.** s = value.get<std::string>();
        return true;
    }
    auto opt = std::get<std::optional<std::string> UserProperties::*>(field.member);
    if (value.is_null()) {
        p.*opt = std::nullopt;
        return true;
    }
    if (!value.is_string()) {
        why = std::string(field.name) + " is not a text";
        return false;
    }
    p.*opt = value.get<std::string>();
    return true;
}

}  // namespace

std::string UserProperties::ToJson() const {
    // The ordered form keeps members in the order they are added, which is the order of kFields;
    // the plain json type would sort them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const Field& f : kFields) {
        std::string key(f.name);
        if (auto* i = std::get_if<int UserProperties::*>(&f.member))
            j[key] = this->**i;
        else if (auto* s = std::get_if<std::string UserProperties::*>(&f.member))
            j[key] = this->**s;
        else if (const auto& o = this->*std::get<std::optional<std::string> UserProperties::*>(f.member))
            j[key] = *o;
        else
            j[key] = nullptr;
    }
    // Texts are the game's own, but a uid or screen could in principle hold bad UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<UserProperties> UserProperties::FromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<UserProperties> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so broken text comes back as a discarded value that
    // the next line can test.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    // Members are read into a local record, so a bad member late in the table drops the whole
    // result and a half-read record never reaches the caller.
    UserProperties p;
    std::string why;
    for (const Field& f : kFields) {
        auto it = j.find(std::string(f.name));
        // A name missing from the text is no error, so a record stored before a member was added
        // still loads. Names in the text that kFields lacks are ignored.
        if (it == j.end()) continue;
        if (!ReadMember(p, f, *it, why)) return fail(why);
    }
    return p;
}

UserProperties UserProperties::Load() {
    if (!engine::PlayerPrefs::HasKey(kPrefKey)) return {};
    std::string text = engine::PlayerPrefs::GetString(kPrefKey);
    // An empty stored text counts as no record and gives a fresh one without a log line.
    if (text.empty()) return {};
    std::string why;
    if (auto p = FromJson(text, &why)) return *p;
    engine::Log(std::string("Cannot read the stored ") + kPrefKey + " (" + why +
                "); starting a fresh record");
    return {};
}

// Changes the record in memory only; the figures are stored with the next Save. They mark where
// the session began: with 40 stars at the start and 46 at a save, scol is 40 and sown is 46.
void UserProperties::OnStartSession(const PlayerFigures& figures) {
    ccol_gold = figures.gold;
    ccol_diamond = figures.diamond;
    scol = figures.totalStar;
}

// The members must be filled before the last two steps, because both ToJson and PropertyTexts read
// them from this record. The advertisement counters, the session-start figures and uid are not
// touched here and go out as they stand.
void UserProperties::Save(const UserPropertiesAtSave& now) {
    const PlayerFigures& f = now.figures;
    cown_gold = f.gold;
    cown_diamond = f.diamond;
    // The number of unlocked songs goes into two members, this one and song_buy.
    lvl = f.unlockedSongs;
    // Outside the game scene the last run's figure stays.
    if (f.runShowing) play_time = GameTime::GetTime() - GSetting::StartPlayTime;
    screen = now.screen;
    session = now.session;
    session_duration = now.sessionDuration;
    song_buy = f.unlockedSongs;
    song_end = f.songEnd;
    song_start = f.songStart;
    sown = f.totalStar;
    total_time = GameTime::GetTime();

    engine::PlayerPrefs::SetString(kPrefKey, ToJson());
    for (const auto& [name, value] : PropertyTexts()) AnalyticHelper::SetUserProperty(name, value);
}

// Gives 27 pairs from 26 fields, since "scol" is listed twice in kPropertyOrder; both pairs carry
// the same value.
std::vector<std::pair<std::string, std::string>> UserProperties::PropertyTexts() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(kPropertyOrder.size());
    for (std::string_view name : kPropertyOrder)
        out.emplace_back(std::string(name), TextOf(*this, FieldNamed(name).member));
    return out;
}
