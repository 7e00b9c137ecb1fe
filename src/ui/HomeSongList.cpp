// The home song list and the song start. The list is virtual: only the rows near the visible
// part exist, taken from the object pool and given back when they scroll away.

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <set>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "data/Utilities.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/HomeController.h"
#include "ui/PremiumShop.h"
#include "ui/ShopManager.h"
#include "ui/SongObject.h"
#include "ui/UISupport.h"

using engine::Log;

namespace {

constexpr int kFirstRows = 7;     // ids 0..6 after a build at the top
constexpr int kWindowBefore = 2;  // rows kept above the first visible one
constexpr int kWindowAfter = 5;   // and below it
constexpr const char* kRowPrefix = "song-";

// The name is a row's identity: ScrollMoved matches live rows to wanted ids by it alone, so two
// live rows must not share an id.
std::string RowName(int id) {
    return kRowPrefix + std::to_string(id);
}

// The last song: the saved one, else the first of the catalogue, else none.
std::string LastSongPath() {
    std::string path = PlayerData::Instance ? PlayerData::Instance->LastSongId : std::string();
    if (path.empty() && !GSetting::ListSong.empty()) path = GSetting::ListSong.front().Path;
    return path;
}

// Without a store the list stays as it was, so callers still have to cope with a song that is not
// found.
void LoadCatalogue() {
    if (SongItemData::Instance)
        SongItemData::Instance->LoadData();
    else
        Log("HomeController: no song catalogue store");
}

void OpenShop(Currency currency) {
    PremiumShop::OpenCurrencyShop(currency);
}

}  // namespace

// ---------------------------------------------------------------- geometry

bool HomeController::HasEventBanner() const {
    // The banner takes row id 0 and moves the songs one id down. Rows are matched by name only, so
    // when this answer flips while rows exist, LoadSong has to rebuild them.
    return GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) < 3;
}

int HomeController::LastSongRowId() const {
    // With 20 songs the last id is 20 under a banner and 19 without. An empty list without a
    // banner gives -1, and LoadSongById then refuses every id.
    const int songs = static_cast<int>(GSetting::ListSong.size());
    return HasEventBanner() ? songs : songs - 1;
}

// Id of the first visible row. At the top LoadSong sets y to 810 - levelListHeight / 2, so the
// dividend is 810 - 900 = -90 for any list length, and truncation toward zero makes it 0 while
// kRowPitch is above 90. The result is not clamped; callers deal with ids outside the list.
int HomeController::ScrollRowIndex() const {
    const float y = contents ? contents->localPosition().y : 0;
    return static_cast<int>(std::trunc((y - (900 - levelListHeight / 2)) / kRowPitch));
}

// ---------------------------------------------------------------- building and scrolling

void HomeController::LoadSong(bool isFirst) {
    isLoadListSongDone = false;
    if (isFirst) LoadCatalogue();

    // The height comes first: the positions, startY and ScrollRowIndex are all worked out from
    // levelListHeight.
    const float headHeight = RemoteCfg::GetBool(RemoteKey::ActiveHomeMusicCD) ? 680.0f : 380.0f;
    const int rows = static_cast<int>(GSetting::ListSong.size()) + (HasEventBanner() ? 1 : 0);
    const float viewHeight = viewPort ? viewPort->rect().height : 0;
    levelListHeight = std::max(rows * kRowPitch + headHeight, viewHeight);
    if (contents)
        contents->SetSizeWithCurrentAnchors(engine::gui::RectTransform::Axis::Vertical, levelListHeight);
    if (isFirst) {
        if (headItem) headItem->SetLocalPosition({0, levelListHeight / 2 - 190, 0});
        if (contents) contents->SetLocalPosition({0, 810 - levelListHeight / 2, 0});
    }
    // Where row 0 goes; row id lies id * kRowPitch below it. A height of 3000 with a head of 380
    // gives (3000 - 275) / 2 - 380 = 982.5.
    startY = (levelListHeight - 275) / 2 - headHeight;

    // The old rows go back before new ones are made, or the same ids would exist twice.
    BackupItem();
    CreateSongPool();
    // A rebuild keeps the scroll offset (a catalogue refresh, an unlock, an event claim): the
    // rows of the part now visible are made at once, not at the next scroll.
    const int c = isFirst ? 0 : ScrollRowIndex();
    const int first = std::max(0, c - kWindowBefore);
    // At the top c is 0, so the rows run from max(0, -2) = 0 to max(6, 5) = 6; with c = 10 they
    // run from 8 to 15. Ids past the end need no clamp, as LoadSongById returns null for them.
    const int last = std::max(kFirstRows - 1, c + kWindowAfter);
    for (int id = first; id <= last; ++id) LoadSongById(id);
    isLoadListSongDone = true;
}

// Makes a row without looking for a live one of the same id: LoadSong empties the list beforehand
// and ScrollMoved checks the names.
SongObject* HomeController::LoadSongById(int id) {
    if (id < 0 || id > LastSongRowId()) return nullptr;
    if (!songPrefab || !contents) {
        Log("HomeController: no song row template or list content");
        return nullptr;
    }
    // While the flag is up ScrollMoved returns at once, so a scroll event raised during the work
    // cannot change allSongItem halfway. Done lowers it on every way out, exceptions included.
    isLoadingItem = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isLoadingItem};

    SongObject* row = ObjectPoolExtensions::Spawn(songPrefab.get(), contents.get());
    if (!row) return nullptr;
    row->gameObject().SetName(RowName(id));
    row->transform().SetLocalScale({1, 1, 1});
    row->transform().SetLocalPosition({0, startY - kRowPitch * static_cast<float>(id), 0});
    if (HasEventBanner() && id == 0) {
        // Type 2 is the banner row, 0 a song row. Both are set each time because a pooled row may
        // have been the other kind before.
        row->objectType = 2;
    } else {
        // Under a banner id 1 is ListSong[0]; id 0 took the branch above, so the index cannot go
        // negative.
        row->songInfor = GSetting::ListSong[static_cast<std::size_t>(HasEventBanner() ? id - 1 : id)];
        row->objectType = 0;
    }
    allSongItem.emplace_back(row);
    row->Init();
    return row;
}

void HomeController::ScrollMoved(engine::Vector2 /*delta*/) {
    if (isLoadingItem) return;
    // With c = 0 the wanted ids are -2 to 5, so row 6 of a fresh build goes back to the pool.
    // Names outside the list do no harm here, since the range is checked again before a row is
    // made.
    const int c = ScrollRowIndex();
    const int first = c - kWindowBefore, last = c + kWindowAfter;
    std::set<std::string> wanted;
    for (int id = first; id <= last; ++id) wanted.insert(RowName(id));

    std::set<std::string> live;
    // The predicate does the recycling too, and notes the names that stay. It runs before the loop
    // that makes rows, so freed rows are back in the pool by then.
    std::erase_if(allSongItem, [&](const engine::Ref<SongObject>& row) {
        if (!row) return true;
        if (wanted.count(row->gameObject().name())) {
            live.insert(row->gameObject().name());
            return false;
        }
        ObjectPool::Recycle(&row->gameObject());
        return true;
    });
    for (int id = first; id <= last; ++id)
        if (!live.count(RowName(id)) && id >= 0 && id <= LastSongRowId()) LoadSongById(id);
}

void HomeController::BackupItem() {
    try {
        for (auto& row : allSongItem)
            if (row) ObjectPool::Recycle(&row->gameObject());
    } catch (const std::exception& e) {
        Log(e.what());
    }
    // Emptied even after a logged exception, so a rebuild starts with no tracked rows.
    allSongItem.clear();
}

void HomeController::CreateSongPool() {
    // The row template and its pictures come with the list when the scene did not set them.
    if (!songPrefab) {
        SongObject::RegisterPrefab();
        if (engine::GameObject* tpl = engine::Resources::LoadPrefab(SongObject::kPrefabPath))
            songPrefab = tpl->GetComponent<SongObject>();
    }
    if (uiAtlas && songSprites.empty())
        for (int theme = 0; theme <= std::max(GSetting::MaxThemeId, 1); ++theme)
            songSprites.push_back(uiAtlas->GetSprite("song_" + std::to_string(theme)));
    if (uiAtlas && songDisable.empty()) songDisable.push_back(uiAtlas->GetSprite("song_disable"));
    if (songPrefab) ObjectPoolExtensions::CreatePool(songPrefab.get(), 6);
}

void HomeController::RefreshChallengeBadges() {
    for (auto& row : allSongItem) {
        if (!row) continue;
        // The badge of an earlier challenge goes first: CheckChallenge only ever shows it.
        if (row->objChallenge) row->objChallenge->gameObject().SetActive(false);
        row->CheckChallenge();
    }
}

// ---------------------------------------------------------------- last song in the head

void HomeController::LoadLastSong() {
    lastSongId = LastSongPath();
    // Id and path change together or not at all: a path the catalogue lacks leaves the earlier
    // selection in place.
    if (int i = SongItemData::GetIndexByPath(lastSongId); i >= 0) {
        GSetting::SelectedId = i;
        GSetting::SelectedPath = lastSongId;
    }
    std::string name;
    const int selected = GSetting::SelectedId;
    if (!lastSongId.empty() && selected >= 0 && selected < static_cast<int>(GSetting::ListSong.size()))
        name = GSetting::ListSong[static_cast<std::size_t>(selected)].Name;
    if (lastSongName) lastSongName->text = name;

    if (!RemoteCfg::GetBool(RemoteKey::ActiveHomeBackgroundMusic) || lastSongId.empty()) return;
    // The id becomes part of a file path. An absolute one would replace the folder in the /
    // operator, and one with ".." could lead out of it.
    if (!IsPlainFileName(lastSongId)) {
        Log("Last song id is not a plain file name: " + lastSongId);
        return;
    }
    if (!SuperpoweredSDK::Instance) return;
    const auto path = std::filesystem::path(Utilities::GetPersistentPath()) / "Songs" / lastSongId;
    SuperpoweredSDK::Instance->LoadMusic(path.string(), false, true);
    isLoadLastSong = true;
}

// ---------------------------------------------------------------- song start

void HomeController::PlaySong(const std::string& songPath, bool isWasteLive) {
    PlayerData* pd = PlayerData::Instance.get();
    if (!pd) {
        Log("HomeController: no player data to start " + songPath);
        return;
    }
    if (GSetting::ListSong.empty()) LoadCatalogue();
    // A song the list does not hold would start another song's files: refuse before a life
    // is charged.
    if (SongItemData::GetIndexByPath(songPath) < 0) {
        Log("PlaySong: " + songPath + " is not in the song list");
        return;
    }
    // All four conditions must hold to open the shop instead. Unlimited lives count as over once
    // Now() equals Infinite24hLive.
    if (!pd->IsVIP && isWasteLive && PlayerData::Now() >= pd->Infinite24hLive && pd->Live <= 0) {
        OpenShop(Currency::LIVE);
        return;
    }
    if (AchievementData::Instance) AchievementData::Instance->SetCanShow(false);
    pd->SetIntValue("PlayerLive", pd->Live - 1);
    PlaySong(songPath);
}

// Starts a song without a life check. BtnLetgo_Click calls this directly, so the lookup is
// repeated here. Selection, last song and pooled rows are settled before LoadLevel opens the game
// scene.
void HomeController::PlaySong(const std::string& songPath) {
    if (GSetting::ListSong.empty()) LoadCatalogue();
    const int index = SongItemData::GetIndexByPath(songPath);
    if (index < 0) {
        Log("PlaySong: " + songPath + " is not in the song list");
        return;
    }
    GSetting::GameMode = GameMode::NORMAL;
    GSetting::LineMode = LineMode::THREE;
    GSetting::SelectedId = index;
    GSetting::SelectedPath = songPath;
    GSetting::AllFileObject.clear();
    if (SuperpoweredSDK::Instance) SuperpoweredSDK::Instance->SmoothStop(0.5f);
    if (PlayerData::Instance) PlayerData::Instance->SetLastSongId(songPath);
    if (ShopManager::Instance) ShopManager::Instance->BackupItem();
    BackupItem();
    AchievementData::Raise(AchievementType::SONG_START);
    if (UISupport::Instance)
        UISupport::Instance->LoadLevel(UISupport::SCENE_GAME);
    else
        Log("HomeController: no interface service to open " + UISupport::SCENE_GAME);
}

void HomeController::BtnPlay_Click() {
    SoundManager::Play(SoundKey::CLICK);
    // Without a Level-0 song the earlier selection stays, and the game scene still opens.
    if (int i = SongItemData::GetIndexByLevel(0); i >= 0) {
        GSetting::SelectedId = i;
        GSetting::SelectedPath = GSetting::ListSong[static_cast<std::size_t>(i)].Path;
    }
    GSetting::GameMode = GameMode::NORMAL;
    GSetting::LineMode = LineMode::THREE;
    if (UISupport::Instance) UISupport::Instance->LoadLevel(UISupport::SCENE_GAME);
}

void HomeController::BtnLetgo_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("home_lets_go");
    lastSongId = LastSongPath();
    if (lastSongId.empty()) {
        Log("Can't read last song id");
        return;
    }
    if (SongItemData::GetIndexByPath(lastSongId) < 0) {
        Log("Last song not available in song list");
        AnalyticHelper::LastSongException();
        return;
    }
    // The second arm is a temporary, so the result is a copy that the reference keeps alive.
    // Without player data it is empty, and BuySong then returns without doing anything.
    const auto& unlocked =
        PlayerData::Instance ? PlayerData::Instance->UnlockedLevel : std::vector<std::string>{};
    if (std::find(unlocked.begin(), unlocked.end(), lastSongId) != unlocked.end())
        PlaySong(lastSongId);
    else
        BuySong(lastSongId);
}

void HomeController::BuySong(const std::string& songPath) {
    const Song* found = SongItemData::GetSongByPath(songPath);
    PlayerData* pd = PlayerData::Instance.get();
    if (!found || !pd) return;
    const Song song = *found;  // the catalogue may be reloaded while it starts
    if (song.PriceType != Currency::DIAMOND && song.PriceType != Currency::GOLD) return;
    // A negative price would pass the balance check and add money: 100 - (-50) = 150. A price of 0
    // is allowed and unlocks the song for free.
    if (song.Price < 0) {
        Log("Refused purchase of " + song.Path + ": price " + std::to_string(song.Price));
        return;
    }
    const bool diamond = song.PriceType == Currency::DIAMOND;
    const int balance = diamond ? pd->Diamond : pd->Gold;
    if (balance < song.Price) {
        OpenShop(song.PriceType);
        return;
    }
    // Payment and unlock come before the start, so the purchase stands even if PlaySong opens the
    // life shop instead.
    pd->SetIntValue(diamond ? "PlayerDiamond" : "PlayerGold", balance - song.Price);
    pd->UnlockLevel(song.Path);
    PlaySong(song.Path, true);
}
