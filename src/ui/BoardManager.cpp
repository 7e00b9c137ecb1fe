/*
 * Fills and redraws a popup that lists the player's friends on one board. Init finds the window's
 * parts by child name and wires the buttons; SetupBoard then chooses the board and the score, and
 * until it has run the model's events change nothing. Tab clicks, SetupBoard and the model's
 * events all end in ShowTab, which picks a list, has LoadRows rebuild the rows and refreshes the
 * player's own row. The board id, score, current tab and friend list are the state these calls
 * share. RegisterPrefab builds the template whose child names Init looks up.
 */
#include "ui/BoardManager.h"

#include <algorithm>

#include "data/LocalizationManager.h"
#include "data/SongItemData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Mask.h"
#include "engine/gui/ScrollRect.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/BoardItem.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::GameObject;
using window_look::ChildOf;

namespace {

constexpr const char* kTotalBoard = "Total";
constexpr const char* kTabOn = "btn_bg_6";
constexpr const char* kTabOff = "btn_bg_8";
constexpr float kViewHeight = 900;

}  // namespace

// A copy does not run this constructor: it takes the entrance animation with the PopupUI part of
// the popup it is copied from.
BoardManager::BoardManager() {
    animate = PopUpAnimate::SLIDEDOWN;
}

void BoardManager::Awake() {
    if (CoreUser::instance) {
        // Keeps the very model subscribed to, so OnDestroy removes the handlers from that one even
        // if CoreUser::instance has changed since. Without a model at this point the popup follows
        // no events.
        subscribedTo_ = CoreUser::instance;
        engine::Ref<BoardManager> self(this);
        auto changed = [self] {
            // The Ref is tested on each event, so one that arrives after the popup is gone does
            // nothing.
            if (self) self->OnModelChanged();
        };
        friendHandler_ = subscribedTo_->onFriendLoaded.Add(changed);
        loggedHandler_ = subscribedTo_->onLogged.Add(changed);
    }
    AnalyticHelper::SetCurrentLocation(LOCATION_NAME::LEADERBOARD, true);
}

void BoardManager::OnDestroy() {
    if (subscribedTo_) {
        subscribedTo_->onFriendLoaded.Remove(friendHandler_);
        subscribedTo_->onLogged.Remove(loggedHandler_);
    }
    subscribedTo_.reset();
    // The board is gone: later events must not report it as the popup showing.
    if (AnalyticHelper::instance && AnalyticHelper::instance->current_popup == LOCATION_NAME::LEADERBOARD)
        AnalyticHelper::SetCurrentLocation(LOCATION_NAME::POPUP_CLOSE, true);
}

void BoardManager::Init() {
    SettingWindow();
    if (!window) return;
    const engine::Transform* w = window.get();
    lbTitle = ChildOf<engine::gui::Text>(w, "Title");
    contents = ChildOf<engine::gui::RectTransform>(w, "Viewport/Content");
    btnFriend = ChildOf<engine::gui::Button>(w, "BtnFriend");
    btnGlobal = ChildOf<engine::gui::Button>(w, "BtnGlobal");
    btnLogin = ChildOf<engine::gui::Button>(w, "BtnLogin");
    myItem = ChildOf<BoardItem>(w, "Me");
    // Registration comes first so that LoadPrefab has a template to find; a template already set
    // is kept. If none is found, LoadRows logs it and shows no rows.
    if (!itemPrefab) {
        BoardItem::RegisterPrefab();
        if (GameObject* tpl = engine::Resources::LoadPrefab(BoardItem::kPrefabPath))
            itemPrefab = tpl->GetComponent<BoardItem>();
    }
    engine::Ref<BoardManager> self(this);
    // Listeners are added, not replaced: a second Init on the same copy would make each click act
    // twice.
    auto wire = [self](const engine::Ref<engine::gui::Button>& b, void (BoardManager::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    wire(btnFriend, &BoardManager::BtnFriend_Click);
    wire(btnGlobal, &BoardManager::BtnGlobal_Click);
    wire(btnLogin, &BoardManager::BtnLogin_Click);
    ShowPopup();
}

void BoardManager::SetupBoard(const std::string& boardId, int playerScore) {
    boardID = boardId;
    score = playerScore;
    std::string title = boardId;
    // A board id other than "Total" is a song path without its extension: "abc" is looked up as
    // "abc.mp3". If no song matches, the id itself stays as the title.
    if (boardId == kTotalBoard)
        title = LocalizationManager::GetString("LEADERBOARD");
    else if (const Song* song = SongItemData::GetSongByPath(boardId + ".mp3"))
        title = song->Name;
    if (lbTitle) lbTitle->text = title;
    // Cleared before the tab is shown so that no entry of the previous board is left; ShowTab
    // refills the friends at once.
    friendList.clear();
    globalList.clear();
    ShowTab(LeaderboardType::FRIEND);
}

void BoardManager::BtnFriend_Click() {
    SoundManager::Play(SoundKey::CLICK);
    ShowTab(LeaderboardType::FRIEND);
}

void BoardManager::BtnGlobal_Click() {
    SoundManager::Play(SoundKey::CLICK);
    ShowTab(LeaderboardType::GLOBAL);
}

void BoardManager::BtnLogin_Click() {
    SoundManager::Play(SoundKey::CLICK);
}

void BoardManager::OnModelChanged() {
    // An empty id means SetupBoard has not run, so there is nothing to redraw. Otherwise the tab
    // the player is on is rebuilt, not reset to friends.
    if (!boardID.empty()) ShowTab(currentTab);
}

void BoardManager::ShowTab(LeaderboardType type) {
    currentTab = type;
    auto paint = [](const engine::Ref<engine::gui::Button>& b, bool on) {
        if (b)
            window_look::Paint(b->gameObject().GetComponent<engine::gui::Image>(),
                               window_look::UISprite(on ? kTabOn : kTabOff));
    };
    paint(btnFriend, type == LeaderboardType::FRIEND);
    paint(btnGlobal, type == LeaderboardType::GLOBAL);
    if (type == LeaderboardType::FRIEND) {
        friendList =
            CoreUser::instance ? CoreUser::instance->GetFriendList(boardID) : std::vector<UserEntry>{};
        LoadRows(friendList);
    } else {
        // The model has no global source: the list stays as it is, empty.
        LoadRows(globalList);
    }
    // Runs after the friend list is refreshed, because the player's rank is read from it. On the
    // global tab the rank comes from the friends loaded last.
    SetupMyRow();
}

void BoardManager::LoadRows(const std::vector<UserEntry>& list) {
    // Rows are rebuilt from nothing on each call. A Ref whose row is already gone tests false and
    // is skipped.
    for (auto& row : allItems)
        if (row) engine::Destroy(row->gameObject());
    allItems.clear();
    if (!contents || !itemPrefab) {
        engine::Log("BoardManager: no list or row template");
        return;
    }
    // The content is at least as tall as the view, so short and empty lists still fill it. Five
    // rows need 5 * 180 = 900, exactly the view; seven need 1260.
    const float h = std::max(kRowPitch * static_cast<float>(list.size()), kViewHeight);
    contents->sizeDelta = {contents->sizeDelta.x, h};
    // Puts the content's top edge at the view's top, which also scrolls back to the first row. For
    // seven rows the centre goes to 450 - 630 = -180, and the top to -180 + 630 = 450.
    contents->SetLocalPosition({0, kViewHeight / 2 - h / 2, 0});
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameObject& copy = engine::Instantiate(itemPrefab->gameObject(), contents.get(), false);
        copy.SetActive(true);
        auto* row = copy.GetComponent<BoardItem>();
        // Rows are placed by their centres, counted down from the content's top. With h = 1260,
        // row 0 sits at 630 - 90 = 540 and row 1 at 360.
        copy.transform().SetLocalPosition({0, h / 2 - kRowPitch * (static_cast<float>(i) + 0.5f), 0});
        row->Setup(list[i], boardID);
        allItems.emplace_back(row);
    }
}

void BoardManager::SetupMyRow() {
    if (!myItem) return;
    const CoreUser* core = CoreUser::instance.get();
    // Without a signed-in user the row still shows the score given to SetupBoard, under the
    // localized "YOU"; rank 0 is shown as "--".
    if (!core || !core->user) {
        myItem->SetupMe(LocalizationManager::GetString("YOU"), score, 0, {});
        return;
    }
    const UserEntry& me = *core->user;
    long rank = 0;
    // The rank is known only if the friend list holds the player's own entry and that entry has a
    // rank on this board; otherwise it stays 0.
    for (const auto& entry : friendList)
        if (entry.auId == me.auId)
            if (auto it = entry.ranks.find(boardID); it != entry.ranks.end()) rank = it->second;
    myItem->SetupMe(me.name, score, rank, me.photoUrl);
}

void BoardManager::RegisterPrefab() {
    BoardItem::RegisterPrefab();
    // A second registration ends here, so the popup's template is set up once.
    if (engine::Resources::HasPrefab(UISupport::kPopupFolder + UISupport::POPUP_BOARD_MANAGER)) return;
    UISupport::RegisterPopup<BoardManager>(UISupport::POPUP_BOARD_MANAGER, [](GameObject& root) {
        UIBuild::PopupRoot(root);
        auto& window = UIBuild::Panel(root, "Window", {900, 1500}, UIBuild::kPanel, "bg_popup");
        window.type = engine::gui::Image::Type::Sliced;
        GameObject& w = window.gameObject();
        // The child names from here on are the paths Init looks up ("Title", "Viewport/Content",
        // "BtnFriend", "Me" and so on). Renaming one here alone leaves that part unset there.
        UIBuild::Label(w, "Title", {600, 110}, 72, "").transform().SetLocalPosition({0, 650, 0});

        auto tab = [&w](const char* name, float x, const char* sprite, const char* key) {
            auto& b = UIBuild::ButtonBox(w, name, {380, 120}, sprite);
            b.transform().SetLocalPosition({x, 520, 0});
            UIBuild::Label(b.gameObject(), "Text", {360, 100}, 52, LocalizationManager::GetString(key));
        };
        tab("BtnFriend", -200, kTabOn, "FRIENDS");
        tab("BtnGlobal", 200, kTabOff, "GLOBAL");

        auto& viewport = UIBuild::Rect(w, "Viewport", {840, kViewHeight});
        viewport.SetLocalPosition({0, 0, 0});
        viewport.gameObject().AddComponent<engine::gui::Image>().color = {0, 0, 0, 0};  // drags anywhere
        viewport.gameObject().AddComponent<engine::gui::RectMask2D>();
        auto& content = UIBuild::Rect(viewport.gameObject(), "Content", {840, kViewHeight});
        auto& scroll = viewport.gameObject().AddComponent<engine::gui::ScrollRect>();
        scroll.horizontal = false;
        scroll.viewport = viewport;
        scroll.content = content;

        // The player's own row, below the list.
        auto& me = UIBuild::Rect(w, "Me", {BoardItem::kWidth, BoardItem::kHeight});
        me.SetLocalPosition({0, -540, 0});
        BoardItem::Build(me.gameObject());
        auto& login = UIBuild::ButtonBox(w, "BtnLogin", {420, 120}, "btn_bg_3");
        login.transform().SetLocalPosition({-200, -670, 0});
        UIBuild::Label(login.gameObject(), "Text", {400, 100}, 48, LocalizationManager::GetString("LOGIN"));
        auto& close = UIBuild::ButtonBox(w, "0.BtnClose", {420, 120}, "btn_bg_5");
        close.transform().SetLocalPosition({200, -670, 0});
        UIBuild::Label(close.gameObject(), "Text", {400, 100}, 48, LocalizationManager::GetString("CLOSE"));
        root.AddComponent<BoardManager>();
    });
}
