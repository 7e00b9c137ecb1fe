#include "songs/FileDownloader.h"

#include <filesystem>
#include <system_error>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LanguageTable.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "data/Utilities.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "songs/SongCache.h"

engine::Ref<FileDownloader> FileDownloader::Instance;

FileDownloader& FileDownloader::Create() {
    return engine::GameObject::Create("FileDownloader").AddComponent<FileDownloader>();
}

void FileDownloader::Awake() {
    if (Instance) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    std::error_code ec;
    std::filesystem::create_directories(SongCache::Folder(), ec);
}

void FileDownloader::Update() {
    songs_.Tick();
}

void FileDownloader::OnDestroy() {
    songs_.Cancel();
    if (Instance.get() == this) Instance.reset();
}

std::string FileDownloader::LoadLanguageData() {
    return LanguageFile::Load(Instance ? &Instance->language_ : nullptr);
}
