// Sales and special offers from the configuration, the music-event state and the sale countdown.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/EventSong.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;

namespace {

// GetJson gives a null value for a key that is not a text, nests too deep or does not parse, so
// those cases also end in this exception. An empty list passes.
nlohmann::json JsonList(RemoteKey key, const char* name) {
    nlohmann::json list = RemoteCfg::GetJson(key);
    if (!list.is_array()) throw std::runtime_error(std::string(name) + " is not a JSON list");
    return list;
}

// Both failures, a value that is not a text and a text that is not a date-time, leave as
// exceptions for the caller to catch. The offset in the text is dropped by ParseIsoDateTime, so
// the edge is the clock reading as written.
double WindowEdge(RemoteKey key, const char* name) {
    auto text = RemoteCfg::GetString(key);
    if (!text) throw std::runtime_error(std::string(name) + " is not a text");
    return PlayerData::DTimeToUTime(save_text::ParseIsoDateTime(*text));
}

}  // namespace

void PlayerData::LoadSales() {
    Log("Load Sale");
    // An element that does not read is refused on its own (logged): the others are kept, and a
    // broken list leaves the other list alone.
    auto load = [](RemoteKey key, const char* name, auto& list) {
        try {
            const nlohmann::json entries = JsonList(key, name);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                try {
                    // The element type's constructor does the reading. When it throws,
                    // emplace_back adds nothing, and the entries before it stay in place.
                    list.emplace_back(entries[i]);
                } catch (const std::exception& e) {
                    Log(std::string(name) + " entry " + std::to_string(i) + " refused: " + e.what());
                }
            }
        } catch (const std::exception& e) {
            Log(e.what());
        }
    };
    load(RemoteKey::GlobalSales, "GlobalSales", GSetting::ListGlobalSale);
    load(RemoteKey::SpecialOffers, "SpecialOffers", GSetting::ListSpecialOffer);
}

void PlayerData::LoadNoteEvent() {
    // Below the required number of unlocked songs the method returns before it touches the event
    // state or the counters.
    if (static_cast<int>(UnlockedLevel.size()) <
        RemoteCfg::GetInt(RemoteKey::MusicEventAfterUnlockedLevelCount))
        return;
    try {
        GSetting::NoteEventStartTime = WindowEdge(RemoteKey::NoteEventStartTime, "NoteEventStartTime");
        GSetting::NoteEventEndTime = WindowEdge(RemoteKey::NoteEventEndTime, "NoteEventEndTime");
        const double now = Now();
        // Both edges belong to the window. Inside it the event stays on until the NOTE_EVENT_EARN
        // counter is exactly 3.
        if (GSetting::NoteEventStartTime <= now && now <= GSetting::NoteEventEndTime) {
            GSetting::isEventNote = Counter(AchievementType::NOTE_EVENT_EARN) != 3;
        } else {
            // Outside the window: the next event starts from zero notes.
            GSetting::isEventNote = false;
            engine::PlayerPrefs::Batch batch;
            SetCounter(AchievementType::NOTE_EVENT, 0);
            SetCounter(AchievementType::NOTE_EVENT_EARN, 0);
        }
        if (!GSetting::isEventNote) return;

        // Cleared first, so that an exception from the reward or song configuration leaves a
        // default Song here and not the one from an earlier call.
        GSetting::EventSongUnlocking = Song();
        const std::string path = event_song::RewardPath(RemoteCfg::GetJson(RemoteKey::NoteEvent));
        const nlohmann::json songs = JsonList(RemoteKey::SongEvent, "SongEvent");
        GSetting::EventSongUnlocking = event_song::Describe(songs, path);
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

std::string PlayerData::GetSaleTimeString(bool isSalePopup) const {
    const std::string none = "00 : 00 : 00";
    if (!GSetting::saleItem) return none;
    const double span = GSetting::saleItem->EndCheck - Now();
    if (span < 0) return none;
    // The cap comes before the cast because converting a double beyond the range of long long is
    // undefined.
    const auto left = static_cast<long long>(std::min(span, 1e15));
    const long long days = left / 86400;
    const long long hours = (left % 86400) / 3600;
    const long long minutes = (left % 3600) / 60;
    const long long seconds = left % 60;
    // With 93784 seconds left, the parts are 1 day, 2 hours, 3 minutes and 4 seconds: the popup
    // shows "01 : 02 : 03" and the other form shows one day in words. With 7384 left, the popup
    // shows "02 : 03 : 04" and the other form "02 : 03".
    if (isSalePopup) {
        if (left < 86400)
            return save_text::TwoDigits(hours) + " : " + save_text::TwoDigits(minutes) + " : " +
                   save_text::TwoDigits(seconds);
        return save_text::TwoDigits(days) + " : " + save_text::TwoDigits(hours) + " : " +
               save_text::TwoDigits(minutes);
    }
    if (left >= 86400)
        return std::to_string(days) + " " + LocalizationManager::GetString(days == 1 ? "Day" : "Days");
    if (left >= 3600) return save_text::TwoDigits(hours) + " : " + save_text::TwoDigits(minutes);
    return save_text::TwoDigits(minutes) + " : " + save_text::TwoDigits(seconds);
}
