#include "data/LocalizationManager.h"

#include <algorithm>

#include "data/CSVReader.h"
#include "data/Enums.h"
#include "data/PlayerData.h"
#include "data/FirstCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

engine::Ref<LocalizationManager> LocalizationManager::instance;

namespace {

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

// The two characters '\' 'n' stand for a line break.
std::string ExpandLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

int LanguageChangeEvent::Add(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void LanguageChangeEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void LanguageChangeEvent::Raise() {
    // Copy the ids first: a handler may change the list while we walk it.
    std::vector<int> ids;
    for (const auto& h : handlers_) ids.push_back(h.first);
    for (int id : ids) {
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

    localizedText.emplace();
    supportedList.clear();

    // Spreadsheets often save a byte-order mark, which would hide the first header.
    if (csvText.starts_with("\xEF\xBB\xBF")) csvText.remove_prefix(3);
    CsvGrid grid = CSVReader::SplitCsvGrid(csvText, true);

    // Columns are real column indices: an empty header cell before a language column must not
    // shift the choice onto its neighbour.
    std::size_t keyColumn = 0;
    std::optional<std::size_t> langColumn, defaultColumn;
    for (std::size_t col = 0; col < grid.columns(); ++col) {
        std::string header = Trim(grid.at(col, 0));
        if (header.empty()) continue;
        supportedList.push_back(header);
        if (header == defaultKey) keyColumn = col;
        if (header == langID && !langColumn) langColumn = col;
        if (header == defaultLanguage && !defaultColumn) defaultColumn = col;
    }
    if (!langColumn) langColumn = defaultColumn;

    if (langColumn) {
        auto& table = *localizedText;
        for (std::size_t row = 0; row < grid.rows(); ++row) {
            const std::string& key = grid.at(keyColumn, row);
            if (key.empty()) continue;
            // The first row of a key wins, so a repeated key cannot replace a good text.
            if (!table.emplace(key, ExpandLineBreaks(grid.at(*langColumn, row))).second)
                engine::Log("LocalizationManager: duplicate key " + key + " ignored");
        }
    } else {
        engine::Log("LocalizationManager: the table has no column for " + langID + " nor " + defaultLanguage);
    }

    if (!OnLanguageChange.empty()) OnLanguageChange.Raise();
}

std::string LocalizationManager::Lookup(const std::string& key) const {
    if (!localizedText) return key;
    if (auto it = localizedText->find(key); it != localizedText->end()) return it->second;
    std::string shown = key;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}
