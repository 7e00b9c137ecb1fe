#pragma once
// The social panel of the boards: asks the player to sign in ("LOGIN_DESC"), or to share the
// game with his friends once a user is signed in ("SHARE_YOUR_FRIENDS"), offers the free
// diamonds of that ("GET_FREE_X_DIAMONDS", 20 of them) and shows the user's profile photo.
// Its texts follow the language. Nothing creates it yet; Build makes one.
//
// The panel's class name differs from the board window's (LeaderboardUI) only in case, so it
// lives in its own namespace: social::LeaderBoardUI.

#include <string>

#include "data/CoreUser.h"
#include "data/LocalizationManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

namespace social {

class LeaderBoardUI : public engine::Component {
public:
    static constexpr int kFreeDiamonds = 20;

    LeaderBoardUI() = default;
    // A copy makes its own subscriptions when it wakes.
    LeaderBoardUI(const LeaderBoardUI& o) : Component(o) {}

    engine::Ref<engine::gui::Text> lbDesc;          // child "Desc"
    engine::Ref<engine::gui::Text> lbFreeDiamonds;  // child "FreeDiamonds"
    engine::Ref<engine::gui::RawImage> sprAvatar;   // child "Avatar/Mask/Pic"
    engine::Ref<engine::gui::Button> btnLogin;      // child "BtnLogin"

    // Shows the texts for the signed-in state and the language now, and the user's photo.
    void Refresh();
    // There is no social sign-in: only the click sound.
    void BtnLogin_Click();

    // The panel's parts and the component under parent.
    static LeaderBoardUI& Build(engine::GameObject& parent);

protected:
    // When created: finds its parts, wires the login button, follows the language (and the
    // model's sign-in notice) and shows its texts.
    void Awake() override;
    // Drops the subscriptions while their owners still live.
    void OnDestroy() override;

private:
    engine::Ref<LocalizationManager> language_;
    engine::Ref<CoreUser> model_;
    int languageHandler_ = 0, loggedHandler_ = 0;
    std::string photoShown_;
};

}  // namespace social
