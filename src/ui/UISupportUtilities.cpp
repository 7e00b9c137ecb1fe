// Small helpers other parts of the game call on the service.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/GSetting.h"
#include "data/GameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ui/ImportMusic.h"
#include "ui/UISupport.h"

// Each language is named in its own script, so players can find theirs whatever language is
// active.
std::string UISupport::GetLanguage(Language lang) {
    switch (lang) {
        case Language::Spanish:
            return "Español";
        case Language::French:
            return "Français";
        case Language::German:
            return "Deutsch";
        case Language::Korean:
            return "한국어";
        case Language::Russian:
            return "Pусский";  // the first letter is a Latin P, as shipped
        case Language::Japanese:
            return "日本人";
        case Language::Portuguese:
            return "Português";
        case Language::Vietnamese:
            return "Tiếng Việt";
        case Language::Indonesian:
            return "Bahasa Indonesia";
        case Language::ChineseSimplified:
            return "简体中文";
        case Language::ChineseTraditional:
            return "漢語";
        // Takes English and any value without a case of its own.
        default:
            return "English";
    }
}

std::string UISupport::GetAppUrl() {
    // Both parts are joined as they are: storeHost must not end in a slash, and packageId is not
    // escaped.
    return storeHost + "/store/apps/details?id=" + packageId;
}

// All four channels, alpha included, are given from 0 to 255: 128 becomes about 0.5, while an
// alpha of 1 is nearly transparent. Values outside the range are not clamped.
engine::Color UISupport::GetRGBColor(float r, float g, float b, float a) {
    return {r / 255, g / 255, b / 255, a / 255};
}

bool UISupport::RandomByPercent(int percent) {
    // A percent of 0 or less never succeeds, as the draw starts at 0.
    return engine::Random::Range(0, 100) < percent;
}

float UISupport::FloadRandom(float min, float max) {
    // The bounds are scaled up and the draw scaled back: 0.5 to 2 is drawn from 50 to 200, then
    // divided by 100.
    return engine::Random::Range(min * 100, max * 100) / 100;
}

void UISupport::DestroyGOByTag(const std::string& tag) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) engine::Destroy(go);
}

void UISupport::ShowOverlay() {
    if (objAdsSupport) objAdsSupport->SetActive(true);
}

void UISupport::HideOverlay() {
    // Runs even when there is no overlay object. ShowOverlay has no matching timer call, so hiding
    // does more than undo it.
    GameTime::ContinueTimer();
    if (objAdsSupport) objAdsSupport->SetActive(false);
}

// Copies a device file through the file system: a name with spaces, '#', '?' or '%' is just
// a name here, never part of an address.
void UISupport::CopyFile(const std::string& sourcePath, const std::string& desPath) {
    engine::Log(sourcePath);
    // Noted once at the start, so a copy begun outside an import never reports to the import
    // screen.
    const bool importing = ImportMusic::instance && ImportMusic::instance->isImporting;
    std::string source = sourcePath;
    if (source.rfind("file://", 0) == 0) source = source.substr(7);
    // With an error code passed in, a failed copy is reported through ec, not thrown, and the
    // import can be told below.
    std::error_code ec;
    std::filesystem::copy_file(source, desPath, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Log("Copy file from " + sourcePath + " failed: " + ec.message());
        if (importing && ImportMusic::instance) ImportMusic::instance->ImportFailed();
        return;
    }
    engine::Log("Copy file from " + sourcePath + " to " + desPath);
    ImportMusic* import = ImportMusic::instance.get();
    if (!importing || !import) return;
    // Taken from the destination, so the name chosen by the caller decides which flag is set. Any
    // other extension sets neither.
    const std::string ext = std::filesystem::path(desPath).extension().string();
    if (ext == ".mp3")
        import->isImportMp3Done = true;
    else if (ext == ".bin")
        import->isImportBinDone = true;
}
