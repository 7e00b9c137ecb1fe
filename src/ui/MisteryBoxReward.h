#pragma once
// The game scene's mystery-box window. It opens over the results when boxes were touched
// during the run, draws two currency rewards (each multiplied by the boxes touched), opens
// the box by a rewarded video (or at once, by configuration), offers to double both rewards
// for a second video and flies the won icons to the header. Closing before the box is open
// forfeits the boxes. Every way out ends with the run's box count at 0 and the results'
// achievement step.
//
// Steps: 0 before the draw, 1 drawn (open button), 2 opened (rewards granted; double button).
// The rewards are granted exactly once per step they belong to: a second tap, a late video
// or a second payout does nothing.

#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "services/ServiceEnums.h"
#include "ui/BoxAnimator.h"
#include "ui/SettingUI.h"

class MisteryBoxReward : public SettingUI {
public:
    MisteryBoxReward() = default;
    MisteryBoxReward(const MisteryBoxReward&) = default;

    static inline engine::Ref<MisteryBoxReward> Instance;
    static constexpr const char* kPrefabPath = "Prefabs/Game/MisteryBoxReward";

    engine::Ref<engine::gui::Text> lbDescription1, lbDescription2;
    engine::Ref<engine::Transform> tranBoxNumber;
    engine::Ref<engine::gui::Text> lbBoxNumber;
    engine::Ref<BoxAnimator> boxAnimator;
    engine::Ref<engine::gui::Button> btnOpenNow, btnOpenNowAds, btnDoubleReward;
    engine::Ref<engine::Transform> objEarn;
    Currency earnType1 = Currency::NONE, earnType2 = Currency::NONE;
    int earnValue1 = 0, earnValue2 = 0;
    engine::Ref<engine::gui::Button> btnCloseSub;
    int step = 0;
    bool isRewardMisteryBoxAds = false;  // a box video paid out while this window was up
    engine::Vector3 sourcePos{}, targetPos{};
    bool isClaimFinish = false;  // the box has been opened

    // What the draw reads from the configuration (and the music event's state).
    struct DrawRules {
        bool noteEvent = false;  // the music event runs and fewer than 3 of its rewards were claimed
        int rateGold = 70, rateDiamond = 0, rateLive = 20, rateNote = 50;
        int minGold = 50, maxGold = 100, minDiamond = 0, maxDiamond = 0;
        int minLive = 2, maxLive = 5, minNote = 2, maxNote = 5;
        static DrawRules FromConfig();
        int Rate(Currency currency) const;  // 100 for a currency without a rate
        // One box's amount: a die roll in [min, max), min when the range is empty, never below 0.
        int Amount(Currency currency, const std::function<int(int, int)>& dice) const;
    };
    struct Rewards {
        Currency earnType1 = Currency::NONE, earnType2 = Currency::NONE;
        int earnValue1 = 0, earnValue2 = 0;
    };
    // The draw for boxes touched. dice(min, max) gives a whole number in [min, max).
    static Rewards Draw(int boxes, const DrawRules& rules, const std::function<int(int, int)>& dice);

    // Opens the window over the results (the run's boxes are forfeited when the results are
    // not showing).
    void Init();
    void OnMisteryOpenAdsDone();
    void OnMisteryX2AdsDone();
    // The receive popup of the doubled rewards was claimed: the results go on, the window closes.
    void FinishDoubleReward();
    void SetEarn(Currency currency, int value);
    void ShowButtonByStep();
    void ShowSecondStep();
    void CalculateReward();

    void BtnOpenNow_Click();
    void BtnOpenNowAds_Click();
    void BtnDoubleReward_Click();
    void BtnCloseSub_Click();

    // A mystery-box video paid out: true when this window took it.
    static bool Reward(VIDEOREWARD type);
    // A box video paid out in this scene's window: the results then skip their interstitial.
    static bool PaidByVideo() { return Instance && Instance->isRewardMisteryBoxAds; }

    static void RegisterPrefab();
    // Called while the game scene is built: the window on its own canvas over the results, and
    // the run's and the results' slots that lead to it.
    static void Connect();

    // Shown and not on its way out.
    bool isOpen() const { return isShown() && !closing_; }

protected:
    // Children found and buttons wired; the window starts closed.
    void Awake() override;

private:
    engine::Routine _ShowFirstStep();
    engine::Routine _ShowSecondStep();
    engine::Routine _OpenNow();
    engine::Routine _ShowDoubleAfter(float delay);
    engine::Routine DelayClose();
    // The opening: shakes, a pause, the box pops open and the rewards show (2.1 s).
    engine::Routine ShowEarn();
    // One reward's icon flies from its slot to the header.
    void ShowEarn(Currency currency);
    void ShowSlot(const char* slot, Currency currency, int value);
    void ForfeitBoxes();
    void Finish();  // the results go on and the window closes, once
    void Track(engine::Routine routine);
    void StopRoutines();

    std::vector<engine::RoutineHandle> routines_;
    bool asked_ = false;    // the opening video was asked for in this step
    bool doubled_ = false;  // the doubling was paid
    bool closing_ = false;  // a way out is under way
};
