#pragma once
// One row of the board popup: a user's rank, avatar, name and score on a board, or the
// player's own row. Made from its template by the popup; nothing else uses it.

#include <string>

#include "data/CoreUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

class BoardItem : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Popup/BoardItem";
    static constexpr float kWidth = 820, kHeight = 160;

    BoardItem() = default;
    // A copy finds its own children when first set up.
    BoardItem(const BoardItem& o) : Component(o) {}

    UserEntry itemInfor;
    engine::Ref<engine::gui::Text> lbRank;
    engine::Ref<engine::gui::RawImage> sprAvatar;  // "Avatar/Mask/Pic"
    engine::Ref<engine::gui::Text> lbName;
    engine::Ref<engine::gui::Text> lbScore;

    // A friend's row: name, the localized "SCORE_X" with the score on the board ("0" without
    // one), the rank the board gave the entry and the avatar.
    void Setup(const UserEntry& entry, const std::string& boardId);
    // The player's own row: "--" in place of a score below 1, and of a rank below 1.
    void SetupMe(const std::string& name, int score, long rank, const std::string& photoUrl);

    // The "SCORE_X" text with "{0}" replaced by score.
    static std::string ScoreText(const std::string& score);
    // Shows the picture at url in image once it has come (after delay seconds); only http and
    // https addresses; a failed download leaves what the image shows. Runs on owner.
    static void LoadPicture(engine::Component& owner, engine::Ref<engine::gui::RawImage> image,
                            const std::string& url, float delay = 0);
    // Makes a row's parts and the component on root (the template, or a row placed by hand).
    static BoardItem& Build(engine::GameObject& root);
    static void RegisterPrefab();

private:
    void FindChildren();
    void ShowAvatar(const std::string& url);
};
