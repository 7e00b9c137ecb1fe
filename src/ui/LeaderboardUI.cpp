/*
 * Shows the ranking for one song or for the overall total as a scrolling list of pooled rows. Open
 * passes a board id to Init, which picks the song, marks the friend tab and has LoadBoardById
 * choose the score and entries; LoadContent then sorts them and lays out the rows. A row calls
 * back into LoadAvatar, which downloads the picture in a coroutine owned by this window, so
 * closing the window ends pending downloads and returns the rows to the pool.
 */
#include "ui/LeaderboardUI.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/SongItemData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Image.h"
#include "songs/SoundManager.h"
#include "ui/EndGame.h"
#include "ui/LeaderboardObject.h"
#include "ui/UIBuild.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using engine::Log;
using engine::gui::Image;
using engine::gui::RectTransform;
using engine::gui::Text;
using window_look::ChildOf;

namespace {

// Above the home screen, below the currency shop (80) and the interface service's popups.
constexpr int kSortingOrder = 70;
// A pitch of 220 with rows 200 high leaves a gap of 20. The height has to agree with
// LeaderboardObject::kHeight, which sizes the template.
constexpr float kRowPitch = 220, kRowHeight = 200;
constexpr const char* kTabOn = "btn_bg_6";
constexpr const char* kTabOff = "btn_bg_8";
// An avatar is a small picture: anything larger is not one.
constexpr std::uint64_t kMaxAvatarBytes = 2u << 20;

// An entry without a rank on this board gets the largest value and so sorts behind the ranked
// ones.
long RankOn(const UserEntry& e, const std::string& board) {
    auto it = e.ranks.find(board);
    return it == e.ranks.end() ? LONG_MAX : it->second;
}

}  // namespace

void LeaderboardUI::Awake() {
    if (!Instance) Instance = this;
    windowAnimation = WAnimation::FADE;
    hasBtnClose = false;  // the window's own close does more than hide it
    SettingWindow();
    if (!window) return;
    allItems.clear();
    const engine::Transform* w = window.get();
    lbTitle = ChildOf<Text>(w, "Background/Title");
    lbMyScore = ChildOf<Text>(w, "Background/YourScore/Score");
    viewPort = ChildOf<RectTransform>(w, "Background/Viewport");
    contents = ChildOf<RectTransform>(w, "Background/Viewport/Content");
    btnGlobal = ChildOf<engine::gui::Button>(w, "Background/BtnGlobal");
    btnFriend = ChildOf<engine::gui::Button>(w, "Background/BtnFriend");
    btnCloseSub = ChildOf<engine::gui::Button>(w, "0.BtnClose");
    if (engine::Transform* loading = w->Find("Background/Loading")) objLoading = &loading->gameObject();
    // A template that is already set is kept. Otherwise it is registered first, so that the load
    // by path can find it.
    if (!itemPrefab) {
        LeaderboardObject::RegisterPrefab();
        if (GameObject* tpl = engine::Resources::LoadPrefab(LeaderboardObject::kPrefabPath))
            itemPrefab = tpl->GetComponent<LeaderboardObject>();
    }
    if (itemPrefab) ObjectPoolExtensions::CreatePool(itemPrefab.get(), 10);
    engine::Ref<LeaderboardUI> self(this);
    // Binds a button to a member function. A missing button is skipped, and the listener tests the
    // window reference at the time of the click.
    auto wire = [self](const engine::Ref<engine::gui::Button>& b, void (LeaderboardUI::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    wire(btnGlobal, &LeaderboardUI::BtnGlobal_Click);
    wire(btnFriend, &LeaderboardUI::BtnFriend_Click);
    wire(btnCloseSub, &LeaderboardUI::BtnCloseSub_Click);
    // The score band's two lines keep their colour while the rest fades.
    if (aniFade) {
        const Image* line1 = ChildOf<Image>(w, "Background/YourScore/Line1").get();
        const Image* line2 = ChildOf<Image>(w, "Background/YourScore/Line2").get();
        std::erase_if(aniFade->listImage, [&](const engine::Ref<Image>& i) {
            return !i || i.get() == line1 || i.get() == line2;
        });
    }
    window->gameObject().SetActive(false);  // hidden until Init
}

// A board id is either kTotalBoard or a song path without its extension: "abc" looks for
// "abc.mp3". An unknown song is logged and the board still opens, with the id as its title.
void LeaderboardUI::Init(const std::string& boardId) {
    if (!window) {
        Log("LeaderboardUI: no window to open");
        return;
    }
    selectedBoardId = boardId;
    // Cleared first, so the song of the board opened before can't lend its name or score to the
    // total board or to an unknown id.
    selectedSong.reset();
    if (boardId != kTotalBoard) {
        if (const Song* song = SongItemData::GetSongByPath(boardId + ".mp3"))
            selectedSong = *song;
        else
            Log("LeaderboardUI: no song " + boardId + ".mp3 for the board");
    }
    // The friend tab holds the model's entries; the global one has no source.
    MarkTab(LeaderboardType::FRIEND);
    window->gameObject().SetActive(true);
    open_ = true;
    LoadBoardById(LeaderboardType::FRIEND);
    ui_parts::Show(objLoading, false);
    UISupport::SetHeaderShown(false);
    if (aniFade) aniFade->StopAllCoroutines();  // a fade-out still running would hide the window again
    ShowUI();
}

// Changes the look of the two buttons and nothing else; the callers load the matching entries
// themselves.
void LeaderboardUI::MarkTab(LeaderboardType type) {
    auto paint = [](const engine::Ref<engine::gui::Button>& b, const char* sprite) {
        if (b) window_look::Paint(b->gameObject().GetComponent<Image>(), window_look::UISprite(sprite));
    };
    paint(btnGlobal, type == LeaderboardType::GLOBAL ? kTabOn : kTabOff);
    paint(btnFriend, type == LeaderboardType::FRIEND ? kTabOn : kTabOff);
}

// Writes the title and the player's own score for the selected board, then lists the entries of
// the given tab. The score does not depend on the tab.
void LeaderboardUI::LoadBoardById(LeaderboardType type) {
    int myScore = 0;
    if (selectedBoardId == kTotalBoard) {
        if (lbTitle) lbTitle->text = LocalizationManager::GetString("LEADERBOARD");
        // Nothing fills the model's own "Total": the sum of the stored bests is the same figure
        // the overall board gets.
        myScore = EndGame::OverallScore();
        // A total held by the model for the signed-in user takes precedence over the sum worked
        // out above.
        if (const CoreUser* core = CoreUser::instance.get(); core && core->user)
            if (auto it = core->user->scores.find(kTotalBoard); it != core->user->scores.end())
                myScore = it->second;
    } else {
        if (lbTitle) lbTitle->text = selectedSong ? selectedSong->Name : selectedBoardId;
        if (selectedSong && PlayerData::Instance)
            myScore = PlayerData::Instance->GetSongBestScore(selectedSong->Path);
    }
    // A negative score is shown as 0.
    if (lbMyScore) lbMyScore->text = txtScore + std::to_string(std::max(0, myScore));

    if (type == LeaderboardType::GLOBAL) {
        if (!globalList) globalList.emplace();
        // LoadContent hides the loading sign when it finishes, so the sign must be set after this
        // call or it would vanish on an empty tab.
        LoadContent(*globalList);
        // Shown for as long as nothing has come for the global tab.
        ui_parts::Show(objLoading, globalList->empty());
    } else {
        friendList = CoreUser::instance ? CoreUser::instance->GetFriendList(selectedBoardId)
                                        : std::vector<UserEntry>{};
        LoadContent(friendList);
    }
}

void LeaderboardUI::BtnGlobal_Click() {
    SoundManager::Play(SoundKey::CLICK);
    MarkTab(LeaderboardType::GLOBAL);
    LoadBoardById(LeaderboardType::GLOBAL);
}

void LeaderboardUI::BtnFriend_Click() {
    SoundManager::Play(SoundKey::CLICK);
    MarkTab(LeaderboardType::FRIEND);
    LoadBoardById(LeaderboardType::FRIEND);
}

// Gives the rows back to the pool and forgets them, so no row is returned twice. Rows that no
// longer exist are skipped.
void LeaderboardUI::RecycleRows() {
    for (auto& row : allItems)
        if (row) ObjectPool::Recycle(&row->gameObject());
    allItems.clear();
}

// Takes the list by value and sorts that copy, so the stored list keeps its order. Replaces the
// rows shown before; an empty list leaves an empty board.
void LeaderboardUI::LoadContent(std::vector<UserEntry> list) {
    if (!contents || !viewPort || !itemPrefab) {
        HandleError("LeaderboardUI: no list, viewport or row template");
        return;
    }
    // A ratio not worked out yet (no start-up ran) would make every row vanish.
    const float r = GSetting::WidthRatio > 0 ? GSetting::WidthRatio : 1;
    // The sort is stable, so entries with equal ranks, or with none, keep the order they came in.
    // Ranks 2, none, 1 come out as 1, 2, none.
    std::stable_sort(list.begin(), list.end(), [this](const UserEntry& a, const UserEntry& b) {
        return RankOn(a, selectedBoardId) < RankOn(b, selectedBoardId);
    });
    const float viewHeight = viewPort->sizeDelta.y;
    // The content is at least as tall as the viewport. With r = 1 and a viewport of 1100, ten rows
    // need 2200, and the offset 550 - 1100 = -550 puts the top edges together so the list opens at
    // the first row. Three rows need 660, so the height stays 1100 and the offset is 0.
    const float h = std::max(kRowPitch * r * static_cast<float>(list.size()), viewHeight);
    contents->sizeDelta = {contents->sizeDelta.x, h};
    contents->SetLocalPosition({0, h > viewHeight ? viewHeight / 2 - h / 2 : 0, 0});
    // Done before spawning, so the rows just given back are available for the new list.
    RecycleRows();
    for (std::size_t i = 0; i < list.size(); ++i) {
        LeaderboardObject* row = ObjectPoolExtensions::Spawn(itemPrefab.get(), contents.get());
        if (!row) continue;
        row->transform().SetLocalScale({r, r, r});
        // Positions are measured from the middle of the content. At a height of 2200 and r = 1,
        // the first row sits at (2200 - 200) / 2 = 1000, with its top on the upper edge, and the
        // second at 780.
        row->transform().SetLocalPosition(
            {0, (h - kRowHeight * r) / 2 - kRowPitch * r * static_cast<float>(i), 0});
        // Must come before Init, which reads the entry. Init gets the position in the sorted list
        // and not the stored rank, so entries ranked 5 and 9 appear as first and second.
        row->itemInfor = list[i];
        row->Init(static_cast<int>(i), selectedBoardId);
        allItems.emplace_back(row);
    }
    ui_parts::Show(objLoading, false);
}

void LeaderboardUI::HandleError(const std::string& text) {
    Log(text);
}

void LeaderboardUI::BtnCloseSub_Click() {
    StopAllCoroutines();  // avatars still on their way are not wanted any more
    RecycleRows();
    UISupport::SetHeaderShown(true);
    // The global tab starts from an empty list again after the next opening.
    globalList.reset();
    ui_parts::Show(objLoading, false);
    open_ = false;
    BtnClose_Click();
}

bool LeaderboardUI::IsAvatarAddress(const std::string& url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    // Control characters, such as a line break, are refused anywhere in the address.
    const bool controls =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return !controls && (startsWith("http://") || startsWith("https://"));
}

std::shared_ptr<engine::render::Texture> LeaderboardUI::AvatarHolder() {
    return engine::render::Textures::Load("Textures/UI/avatar_holder");
}

// Starts a download for one picture. An empty or refused address leaves the image as it is, which
// for a row is the placeholder set by Init.
void LeaderboardUI::LoadAvatar(const engine::Ref<engine::gui::RawImage>& image, const std::string& url,
                               int id) {
    if (url.empty()) return;  // no picture: the placeholder stays
    if (!IsAvatarAddress(url)) {
        // The address itself is not logged: it may carry the player's tokens.
        HandleError("LoadAvatar: only http and https addresses are loaded");
        return;
    }
    StartCoroutine(_LoadAvatar(image, url, id));
}

// The arguments are copies because the coroutine goes on after the caller has returned and its row
// may have been given another entry.
engine::Routine LeaderboardUI::_LoadAvatar(engine::Ref<engine::gui::RawImage> image, std::string url,
                                           int id) {
    // The row this image belongs to: a pooled row may show another entry when the picture comes.
    engine::Ref<LeaderboardObject> row;
    // Climbs from the picture through its parents until a row component turns up. A picture
    // outside a row finds none, and the layout check at the end then does not apply.
    for (engine::Transform* t = image ? &image->transform() : nullptr; t && !row; t = t->parent())
        row = t->gameObject().GetComponent<LeaderboardObject>();
    // Noted before the first wait, while the row still shows the entry this picture was asked for.
    const std::uint64_t layout = row ? row->layoutCount() : 0;
    // Staggers the requests by place: the first row asks without delay, the sixth after 0.5
    // seconds.
    co_await engine::WaitForSeconds(static_cast<float>(id) * 0.1f);
    engine::net::HttpOptions options;
    options.timeoutSeconds = 30;
    options.maxBytes = kMaxAvatarBytes;
    auto request = engine::net::Http::Get(url, options);
    co_await request->Wait();
    if (request->isError()) {
        HandleError("LoadAvatar: " + request->error());
        co_return;
    }
    std::string error;
    auto picture = engine::render::ImageData::Decode(request->bytes().data(), request->bytes().size(), error);
    if (!picture) {
        HandleError("LoadAvatar: " + error);
        co_return;
    }
    // The picture is dropped if the image has gone or the row was laid out again during the wait
    // or the download. Without this a reused row would show another user's face.
    if (!image || (row && row->layoutCount() != layout)) co_return;
    image->texture = engine::render::Texture::FromImage("avatar", std::move(*picture));
}

bool LeaderboardUI::Open(const std::string& boardId) {
    if (!Instance) {
        Log("LeaderboardUI: no board window in this scene");
        return false;
    }
    Instance->Init(boardId);
    return true;
}

// Returns true when the key closed the board, and false when there was no open board, so the
// caller can use the key for something else.
bool LeaderboardUI::CloseByBackKey() {
    if (!Instance || !Instance->isOpen()) return false;
    Instance->BtnCloseSub_Click();
    return true;
}

void LeaderboardUI::AddToScene() {
    // Registered first, since the canvas is built from the same prefab path.
    RegisterPrefab();
    UIBuild::OnOwnCanvas(kPrefabPath, "LeaderboardCanvas", kSortingOrder);
}
