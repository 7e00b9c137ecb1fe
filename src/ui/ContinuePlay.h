#pragma once
// The revive offer after a wrong ball: a countdown runs while the player may revive for a
// video or for diamonds, or decline; when the count ends or the player declines, the results
// take over. Each button acts once: a revive or decline under way ignores further taps.

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class ContinuePlay : public PopupUI {
public:
    ContinuePlay() = default;
    ContinuePlay(const ContinuePlay&) = default;

    static inline engine::Ref<ContinuePlay> instance;
    static constexpr const char* kName = "ContinuePlay";

    engine::Ref<engine::gui::Text> lbCountDown;
    engine::Ref<engine::gui::Button> btnAds, btnDiamond, btnNothanks;
    int countTime = 5;
    float timer = 0;
    float totalTimer = 0;
    bool isShowNotice = false;
    engine::Ref<engine::GameObject> objStar, objMistery;
    engine::Ref<engine::gui::Text> lbDescription;
    std::array<engine::Ref<engine::gui::Image>, 3> stars;
    engine::Ref<engine::gui::Text> lbDiamon, lbGold;
    engine::Ref<engine::GameObject> objStyle, objStyle1, objStyle2, objStyle3;
    engine::Ref<engine::gui::Image> circle;
    int continuePrice = 0;
    bool isContinueClick = false;
    std::shared_ptr<engine::gui::Sprite> bgContinue;

    // Which revive buttons the configuration offers for the c-th continue (0-based) at a price.
    struct Offer {
        bool video = true, diamond = false;
    };
    static Offer OfferFor(int continueCount, int price);
    // The countdown's length: the configured wait, at least 1 s.
    static int WaitTime();

    void Init();
    void OnAdsDone();
    void ShowWindow(float sec);
    void HideWindow();
    void SubClose();
    void BtnAds_Click();
    void BtnDiamon_Click();
    void BtnNoThanks_Click();
    // The notice over a video that did not pay was closed: the countdown runs on.
    void OnVideoNoticeClosed();
    bool closing() const { return closing_; }

    static void RegisterPrefab();

protected:
    void FixedUpdate() override;

private:
    engine::Routine AutoShowNoThanks();
    engine::Routine _ShowWindow(float sec);
    void RestartCountdown();
    void OpenResults();
    // The revive itself outlives the popup: it runs on the run director.
    static void StartRevive();

    bool closing_ = false;          // revive or results under way: nothing more to do here
    bool waitingForVideo_ = false;  // the revive video was asked for and has not paid
    // The video is over without paying and no notice stands for it.
    bool VideoClosedUnpaid() const;
    int waitTime_ = 3;
};
