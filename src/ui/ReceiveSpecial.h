#pragma once
// The popup that shows a road, a ball or a song just unlocked, with a button to select the
// road or ball at once (or to play the song). It grants nothing itself. Opened by
// UISupport::ShowReceiveSpecial (the save's ball and road unlocks on the home screen).

#include <string>

#include "data/Enums.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "ui/PopupUI.h"

class ReceiveSpecial : public PopupUI {
public:
    ReceiveSpecial();
    ReceiveSpecial(const ReceiveSpecial&) = default;

    static inline engine::Ref<ReceiveSpecial> instance;

    engine::Ref<engine::Transform> transEffect;
    engine::Ref<engine::gui::Button> btnSelect, btnCloseSub;
    engine::Ref<engine::gui::Image> sprEarnType;
    Currency EarnType = Currency::NONE;    // ROAD, BALL or SONG
    int EarnId = 0;                        // road number, ball number or song Level
    std::string earnSprite;                // the sprite shown for it ("" for none)
    engine::Ref<engine::GameObject> ball;  // a spinning copy of the ball model (LoadBall)

    void Init(Currency earnType, int earnId);
    // Selects the road or ball (saved, so the choice outlives the session) or plays the song.
    void BtnSelect_Click();
    void BtnCloseSub_Click();
    void Load();
    // A spinning copy of the shared ball model under the effect, in place of the last one.
    void LoadBall(int Id);
    void LoadRoad(int) {}

    static void RegisterPrefab();

private:
    engine::Routine _Load();
    bool done_ = false;  // select or close ran: the popup is on its way out
};
