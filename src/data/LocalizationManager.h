#pragma once
// The language table: key -> text of one language, built from the CSV grid of the built-in
// or downloaded "Localization" text. Lives across scene loads; the first copy wins.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/LanguageTable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Handlers without arguments, called in the order they were added. A handler may add or
// remove handlers while the event runs; a removed one is not called afterwards.
class LanguageChangeEvent {
public:
    using Handler = std::function<void()>;
    int Add(Handler handler);
    void Remove(int id);
    bool empty() const { return handlers_.empty(); }
    void Raise();

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class LocalizationManager : public engine::Component {
public:
    static engine::Ref<LocalizationManager> instance;

    // Absent until the first build; replaced as a whole by each build.
    std::optional<std::map<std::string, std::string>> localizedText;
    // The non-empty header cells, trimmed, in column order (the key column's header too).
    std::vector<std::string> supportedList;
    std::string defaultLanguage = language_table::kDefaultLanguage;
    std::string defaultKey = language_table::kKeyHeader;
    // Raised after every build, synchronously.
    LanguageChangeEvent OnLanguageChange;

    // Where an empty language id comes from: the save's language, named; before the save
    // exists, the stored "Language" number (0, English, when absent).
    static std::string SavedLanguageName();

    // Builds the table of language langID (empty: the saved language) from csvText and
    // raises OnLanguageChange. Logged and ignored when no manager exists.
    static void GetDictionary(std::string_view csvText, std::string langID);
    // The text of key: the key itself before the first build; after it the table's text,
    // or the key with every '_' turned into ' ' when the table lacks it.
    static std::string GetString(const std::string& key);

    void Build(std::string_view csvText, const std::string& langID);
    std::string Lookup(const std::string& key) const;

protected:
    // The first copy becomes the instance and survives scene loads; a later copy destroys
    // its own object.
    void Awake() override;
    void OnDestroy() override;
};
