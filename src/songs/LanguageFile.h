#pragma once
// Keeps the language table file current by version. A downloaded file is used, and its version
// stored, only when it reads as the table.

#include "engine/core/Component.h"

class LanguageFile {
public:
    static constexpr const char* languageFileName = "Localization";  // the built-in text asset
    static constexpr const char* kLanguageFile = "Localization.csv";
    static constexpr const char* kLanguageVersionKey = "LanguageVersion";

    // Routines run on owner, which outlives this.
    explicit LanguageFile(engine::Component& owner) : owner_(owner) {}
    LanguageFile(const LanguageFile&) = delete;
    LanguageFile& operator=(const LanguageFile&) = delete;

    // The table text: the downloaded file when there is one, else the built-in one. keeper,
    // when there is one, fetches a missing or outdated file for a later load.
    static std::string Load(LanguageFile* keeper);
    // Starts the download when the stored version is below the configured one.
    void CheckLanguage();
    void DownloadLanguage();

private:
    engine::Routine LanguageDownload();

    engine::Component& owner_;
    bool downloading_ = false;
};
