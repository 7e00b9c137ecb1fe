#include "songs/ListRefresh.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "data/SongItemData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "songs/OnlineList.h"
#include "songs/SongListMerge.h"
#include "songs/SongsHooks.h"

namespace {

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    return text;
}

std::string ConfigText(RemoteKey key) {
    return RemoteCfg::GetString(key).value_or("");
}

// Keeps a copy of a downloaded list in the persistent folder; a failed write is only logged,
// since the list is parsed from the received bytes.
void KeepCopy(const std::string& name, const std::string& text) {
    std::string error;
    if (!engine::WriteFileAtomically(online_list::StoredPath(name), text, &error)) engine::Log(error);
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

bool IsFreeBall(const ShopItem& item) {
    return item.ShopType == ShopType::BALL && item.PriceType == Currency::NONE;
}

// The free balls of the shop list are the player's; the first one is the default ball, given
// and chosen when the player owns no ball yet.
void UnlockFreeBalls() {
    PlayerData* save = PlayerData::Instance.get();
    if (!save) {
        engine::Log("No player data: the free balls are unlocked on a later refresh");
        return;
    }
    if (save->UnlockedBall.empty()) {
        save->UnlockBall(GSetting::DefaultBall);
        save->SetCurrBall(GSetting::DefaultBall);
        return;
    }
    for (const ShopItem& item : GSetting::ListShopItem) {
        const int ball = static_cast<int>(item.Earn);
        const auto& owned = save->UnlockedBall;
        if (IsFreeBall(item) && std::find(owned.begin(), owned.end(), ball) == owned.end())
            save->UnlockBall(ball);
    }
}

// The shop list just downloaded becomes the catalogue.
void UseShopList() {
    GSetting::ListShopItem = GSetting::ListShopItemOnline;
    if (ShopData::Instance) ShopData::Instance->SaveData();
    GSetting::DefaultBall = 1;
    auto firstFree = std::find_if(GSetting::ListShopItem.begin(), GSetting::ListShopItem.end(), IsFreeBall);
    if (firstFree != GSetting::ListShopItem.end()) GSetting::DefaultBall = static_cast<int>(firstFree->Earn);
    UnlockFreeBalls();
}

}  // namespace

void ListRefresh::GetOnlineConfigFile() {
    if (RemoteCfg::GetBool(RemoteKey::ActiveJsonSongConfig)) {
        GetSongOnline();
    } else {
        GSetting::ListSongOnline.clear();
        owner_.StartCoroutine(GetListSongOnline());
    }
    GSetting::ListShopItemOnline.clear();
    owner_.StartCoroutine(GetListShopOnline());
    GSetting::ListAchievementOnline.clear();
    owner_.StartCoroutine(GetListAchievementOnline());
}

void ListRefresh::GetSongOnline() {
    // Failures are logged here: start-up must go on to its next step whatever the text holds.
    std::string error;
    auto songs = SongContainer::JsonDecode(ConfigText(RemoteKey::SongConfig), &error);
    if (!songs) {
        engine::Log("Load List Song Online Failed: " + error);
        return;
    }
    GSetting::ListSongOnline = std::move(*songs);
    if (GSetting::ListSongOnline.empty()) return;
    try {
        SongListMerge::Merge();
    } catch (const std::exception& e) {
        engine::Log("Load List Song Online Failed: " + std::string(e.what()));
    }
}

void ListRefresh::RestoreSelection() {
    if (backupSongPath.empty()) return;
    int index = SongItemData::GetIndexByPath(backupSongPath);
    if (index < 0) return;
    GSetting::SelectedId = index;
    GSetting::SelectedPath = GSetting::ListSong[static_cast<std::size_t>(index)].Path;
    engine::Log("SelectedId " + std::to_string(GSetting::SelectedId));
}

engine::Routine ListRefresh::FetchList(RemoteKey key, bool blanksAllowed,
                                       std::function<void(const std::string&)> use, std::string failed) {
    ++refreshes_;
    std::string url = ConfigText(key);
    if (!blanksAllowed) url = WithoutBlanks(url);
    engine::Log(engine::Printable(url));
    auto request = engine::net::Http::Get(url, online_list::RequestOptions());
    co_await request->Wait();
    if (request->isError()) {
        engine::Log(request->error() + ": " + engine::Printable(url));
    } else {
        try {
            use(request->text());
        } catch (const std::exception& e) {
            engine::Log(failed + e.what());
        }
    }
    --refreshes_;
}

engine::Routine ListRefresh::GetListSongOnline() {
    backupSongPath.clear();
    if (!GSetting::ListSong.empty() && GSetting::SelectedId >= 0 &&
        GSetting::SelectedId < static_cast<int>(GSetting::ListSong.size())) {
        backupSongPath = GSetting::ListSong[static_cast<std::size_t>(GSetting::SelectedId)].Path;
        engine::Log("SelectedId " + std::to_string(GSetting::SelectedId));
        engine::Log("backupSongPath " + backupSongPath);
    }
    return FetchList(
        RemoteKey::NewSongConfigPath, false,
        [this](const std::string& text) {
            // The list is published (and its copy kept) only once the whole file has parsed.
            std::string error;
            auto songs = online_list::Read<Song>(text, "Song list", &error);
            if (!songs) throw std::runtime_error(error);
            KeepCopy(kSongListFile, text);
            GSetting::ListSongOnline = std::move(*songs);
            if (!GSetting::ListSongOnline.empty()) SongListMerge::Merge();
            RestoreSelection();
            links::Call(SongsHooks::slots().reloadHomeSongs, "SongsHooks.reloadHomeSongs");
            engine::Log("Load List Song Online Done!");
        },
        "Load List Song Online Failed: ");
}

engine::Routine ListRefresh::GetListShopOnline() {
    return FetchList(
        RemoteKey::ShopConfigPath, true,
        [](const std::string& text) {
            KeepCopy(kShopListFile, text);
            std::string error;
            auto items = online_list::Read<ShopItem>(text, "Shop list", &error);
            RemoveFile(online_list::StoredPath(kShopListFile));
            if (!items) throw std::runtime_error(error);
            GSetting::ListShopItemOnline = std::move(*items);
            if (!GSetting::ListShopItemOnline.empty()) UseShopList();
            engine::Log("Load List Shop Online Done!");
        },
        "Load List Shop Online Failed: ");
}

engine::Routine ListRefresh::GetListAchievementOnline() {
    return FetchList(
        RemoteKey::AchievementConfigPath, true,
        [](const std::string& text) {
            KeepCopy(kAchievementListFile, text);
            std::string error;
            auto list = online_list::Read<Achievement>(text, "Achievement list", &error);
            RemoveFile(online_list::StoredPath(kAchievementListFile));
            if (!list) throw std::runtime_error(error);
            GSetting::ListAchievementOnline = std::move(*list);
            if (!GSetting::ListAchievementOnline.empty()) {
                GSetting::ListAchievement = GSetting::ListAchievementOnline;
                if (AchievementData::Instance) AchievementData::Instance->SaveData();
            }
            engine::Log("Load List Achievement Online Done! " +
                        std::to_string(GSetting::ListAchievementOnline.size()) + " - " +
                        std::to_string(GSetting::ListAchievement.size()));
        },
        "Load List Achievement Online Failed: ");
}
