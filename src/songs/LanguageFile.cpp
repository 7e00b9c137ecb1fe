#include "songs/LanguageFile.h"

#include <string>

#include "data/LanguageTable.h"
#include "data/RemoteCfg.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "songs/OnlineList.h"

std::string LanguageFile::Load(LanguageFile* keeper) {
    std::string path = online_list::StoredPath(kLanguageFile);
    std::string text;
    if (engine::FileExists(path)) {
        std::string error;
        text = engine::ReadFile(path, &error).value_or("");
        if (!error.empty()) engine::Log(error);
        // A stored file that is no table (kept by an older build) would show raw keys on every
        // launch: the built-in table is used and the file fetched again.
        std::string why;
        if (!text.empty() && !language_table::IsLanguageTable(text, &why)) {
            engine::Log(std::string(kLanguageFile) + " is not a language table (" + why + "): not used");
            text.clear();
        }
        if (keeper) keeper->CheckLanguage();
        if (!text.empty()) return text;
    }
    if (keeper) keeper->DownloadLanguage();
    return engine::Resources::LoadText(languageFileName).value_or("");
}

void LanguageFile::CheckLanguage() {
    if (engine::PlayerPrefs::GetInt(kLanguageVersionKey, 0) < RemoteCfg::GetInt(RemoteKey::LanguageVersion))
        DownloadLanguage();
}

void LanguageFile::DownloadLanguage() {
    if (downloading_) return;  // one download is enough
    owner_.StartCoroutine(LanguageDownload());
}

engine::Routine LanguageFile::LanguageDownload() {
    downloading_ = true;
    int version = RemoteCfg::GetInt(RemoteKey::LanguageVersion);
    std::string url = RemoteCfg::GetString(RemoteKey::LanguagePath).value_or("");
    auto request = engine::net::Http::Get(url, online_list::RequestOptions());
    co_await request->Wait();
    downloading_ = false;
    if (request->isError()) {
        engine::Log(request->error() + ": " + engine::Printable(url));
        co_return;
    }
    // A reply that is no table (a portal's login page, an error page) must not replace the one
    // in use nor raise the version: the file is fetched again on a later launch.
    std::string text = request->text(), why;
    if (!language_table::IsLanguageTable(text, &why)) {
        engine::Log("Language file from " + engine::Printable(url) + " refused, " + why +
                    "; the one in use is kept");
        co_return;
    }
    // The version is stored only once the file is in place, so a failed write is retried.
    std::string error;
    if (!engine::WriteFileAtomically(online_list::StoredPath(kLanguageFile), text, &error)) {
        engine::Log(error);
        co_return;
    }
    engine::PlayerPrefs::SetInt(kLanguageVersionKey, version);
}
