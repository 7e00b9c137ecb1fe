/*
 * Holds the texts of the current language and tells listeners when they change. GetDictionary
 * passes the CSV text to Build, which reads it, replaces the table and then raises
 * OnLanguageChange; GetString answers from the table through Lookup. The static calls go through
 * the shared instance and have an answer ready for when there is none.
 */
#include "data/LocalizationManager.h"

#include <algorithm>

#include "data/Enums.h"
#include "data/PlayerData.h"
#include "data/FirstCopy.h"
#include "data/LanguageTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

engine::Ref<LocalizationManager> LocalizationManager::instance;

int LanguageChangeEvent::Add(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

// An id that is not in the list removes nothing. Ids start at 1, so 0 can stand for no
// subscription.
void LanguageChangeEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void LanguageChangeEvent::Raise() {
    // Copy the ids first: a handler may change the list while we walk it.
    std::vector<int> ids;
    for (const auto& h : handlers_) ids.push_back(h.first);
    for (int id : ids) {
        // Looked up again for each id, since an earlier handler may have removed this one or moved
        // the list's storage. A handler added during the walk is first called by the next Raise.
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
        if (it == handlers_.end()) continue;
        Handler handler = it->second;  // keeps the handler alive if it removes itself
        handler();
    }
}

void LocalizationManager::Awake() {
    KeepFirstCopy(*this, instance);
}

void LocalizationManager::OnDestroy() {
    // A later copy that destroys itself also comes through here and must not clear the kept
    // instance.
    if (instance.get() == this) instance.reset();
}

void LocalizationManager::GetDictionary(std::string_view csvText, std::string langID) {
    if (!instance) {
        engine::Log("LocalizationManager: no manager, language table not built");
        return;
    }
    instance->Build(csvText, langID);
}

std::string LocalizationManager::SavedLanguageName() {
    if (PlayerData::Instance) return std::string(EnumName(PlayerData::Instance->Language));
    int number = engine::PlayerPrefs::GetInt("Language", 0);
    // A number outside the enumeration names nothing, and the table falls back to English.
    return std::string(EnumName(static_cast<Language>(number)));
}

std::string LocalizationManager::GetString(const std::string& key) {
    if (!instance) return key;
    return instance->Lookup(key);
}

void LocalizationManager::Build(std::string_view csvText, const std::string& requested) {
    std::string langID = requested;
    if (langID.empty()) langID = SavedLanguageName();

    auto table = language_table::Read(csvText, langID, defaultKey, defaultLanguage);
    // Replaced even when no column was found: the table is then present but empty, and Lookup
    // shows keys with spaces.
    localizedText = std::move(table.texts);
    supportedList = std::move(table.headers);
    if (!table.hasLanguage)
        engine::Log("LocalizationManager: the table has no column for " + engine::Printable(langID) +
                    " nor " + defaultLanguage);

    // Raised after the new table is in place, because handlers read their texts from it at once.
    if (!OnLanguageChange.empty()) OnLanguageChange.Raise();
}

std::string LocalizationManager::Lookup(const std::string& key) const {
    if (!localizedText) return key;
    if (auto it = localizedText->find(key); it != localizedText->end()) return it->second;
    // A missing "play_now" is shown as "play now".
    std::string shown = key;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}
