#pragma once
// A board popup: the friends of the social user model on one board, in a FRIEND and a GLOBAL
// tab, rows BoardItem and the player's own row. The popup factory can make it; no screen
// opens it. While it lives it follows the model's friends-loaded and signed-in events.
//
//   popup.SetupBoard("Total", EndGame::OverallScore());

#include <string>
#include <vector>

#include "data/CoreUser.h"
#include "data/Enums.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class BoardItem;

class BoardManager : public PopupUI {
public:
    static constexpr float kRowPitch = 180;

    BoardManager();
    // A copy makes its own subscriptions when it wakes.
    BoardManager(const BoardManager& o) : PopupUI(o) {}

    engine::Ref<engine::gui::Text> lbTitle;
    engine::Ref<engine::gui::RectTransform> contents;
    engine::Ref<engine::gui::Button> btnFriend, btnGlobal, btnLogin;
    engine::Ref<BoardItem> itemPrefab;
    engine::Ref<BoardItem> myItem;  // window child "Me"
    std::vector<engine::Ref<BoardItem>> allItems;
    std::vector<UserEntry> friendList, globalList;
    std::string boardID;
    int score = 0;
    LeaderboardType currentTab = LeaderboardType::FRIEND;

    // The factory's set-up of a fresh copy: the window's parts, its buttons, the entrance.
    void Init();
    // Shows a board: "Total" is titled with the localized "LEADERBOARD", a song's board with
    // the song's name. Keeps the board and the player's score, empties both lists and shows
    // the friends tab.
    void SetupBoard(const std::string& boardId, int playerScore);
    void BtnFriend_Click();
    void BtnGlobal_Click();
    // There is no social sign-in: only the click sound.
    void BtnLogin_Click();

    static void RegisterPrefab();

protected:
    // When created: follows the model's events and reports the board as the popup showing.
    void Awake() override;
    // Drops the subscriptions (while the model lives) and the popup location it reported.
    void OnDestroy() override;

private:
    void ShowTab(LeaderboardType type);
    void LoadRows(const std::vector<UserEntry>& list);
    void SetupMyRow();
    void OnModelChanged();

    engine::Ref<CoreUser> subscribedTo_;
    int friendHandler_ = 0, loggedHandler_ = 0;
};
