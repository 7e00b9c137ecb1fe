#pragma once
// The home scene's daily reward window: a streak of five gifts, one more unlocked by each new
// calendar day (the save advances the streak at start-up). Days 1 to 4 give a growing amount,
// day 5 a random one (the super box), in diamonds while the diamond currency is on, else gold.
// A claim grants every unlocked gift not yet claimed; it can be doubled by a rewarded video.
// While the streak runs, the window counts down to local midnight.
//
// The home opens it on the first visit of a day when a gift waits:
//   if (DailyReward::Instance) DailyReward::Instance->Init();

#include <array>
#include <functional>
#include <string>

#include "data/Enums.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/SettingUI.h"

class DailyReward : public SettingUI {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Home/DailyReward";
    static constexpr int kDays = 5;
    // Set by the first window created; empty again once its scene is gone.
    static inline engine::Ref<DailyReward> Instance;

    DailyReward() = default;
    DailyReward(const DailyReward&) = default;

    engine::Ref<engine::gui::Text> lbCountDown;
    engine::Ref<engine::Transform> giftParent;  // its five children are the days, in order
    bool isShowClock = false;
    double targetClock = 0;  // the next local midnight
    int countDown = 0;       // seconds left
    float timer = 0;         // since the last countdown step
    engine::Ref<engine::gui::Button> btnClaim, btnDoubleReward;
    bool isDoubleReward = false;  // the claim in progress is the doubled one
    std::array<engine::Ref<engine::Transform>, kDays> iconTrans;

    // What the gifts are, from the configuration.
    struct Gifts {
        Currency currency = Currency::GOLD;
        int start = 5, step = 1, fiveStart = 15, fiveEnd = 20;
        static Gifts FromConfig();
        // The gift of day 1 to 5; dice(lo, hi) gives a whole number in [lo, hi) for day 5.
        // A downloaded configuration cannot make a gift negative; an empty day 5 range gives
        // its start.
        int Amount(int day, const std::function<int(int, int)>& dice) const;
    };

    void Init();
    void BtnReward_Click();
    void BtnDoubleReward_Click();
    // The doubling video paid out: the doubled claim, once per press of the double button.
    void OnRewardAdsDone();
    void LoadData();
    void Claim();
    void ShowCountDown();
    // The close button and the back key.
    void BtnCloseSub_Click();

    // Hours, minutes and seconds, two digits each, joined by " : ".
    static std::string CountDownText(int seconds);

    // Shown and not on its way out.
    bool isOpen() const { return isShown() && !closing_; }

    // Opens the window of the current scene, or logs that there is none.
    static void Open();
    // The back key on the home: closes the open window; true when it did.
    static bool CloseByBackKey();
    // A reward popup's claim is done: the open window goes with it.
    static void CloseIfOpen();

    static void RegisterPrefab();
    // Makes the window of the home scene on its own canvas and fills the links that lead to it.
    static void AddToScene();

protected:
    // When created: becomes Instance while none is alive, finds its parts, wires the buttons,
    // keeps the days' own images out of the window's fade and starts hidden.
    void Awake() override;
    // The countdown, while it runs.
    void Update() override;

private:
    void LayDay(int index, int received, int unlocked, const Gifts& gifts);
    void GrantGift(int index, const Gifts& gifts);
    void CloseWindow();
    engine::Routine CloseAfter(float seconds);

    bool closing_ = false;
};
