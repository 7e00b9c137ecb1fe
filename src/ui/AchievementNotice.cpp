/*
 * Runs a toast from its layout to its own destruction. Init fills the parts for one achievement or
 * for several, then starts two coroutines side by side: the slide in and the timer that ends the
 * stay. The timer, the claim button and the per-frame check in Update all leave through Hide,
 * where isDestroying lets the first of them win. SlideOut then frees the counter store's isShowing
 * flag and destroys the object. itemInfor has to be set before Init, because Init chooses the
 * layout from it.
 */
#include "ui/AchievementNotice.h"

#include <string>

#include "data/AchievementData.h"
#include "data/LocalizationManager.h"
#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "songs/SoundManager.h"
#include "ui/AchievementUI.h"
#include "ui/AchievementUIClaim.h"
#include "ui/CurrencyLook.h"
#include "ui/HomeController.h"
#include "ui/RunScreenLayout.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"
#include "ui/WindowLook.h"

using engine::gui::Button;
using engine::gui::Image;
using engine::gui::RectTransform;
using engine::gui::Text;
using window_look::ChildOf;
using window_look::Show;

void AchievementNotice::Init() {
    // 1. Parts and the claim.
    window = transform().Find("Window");
    if (!window) {
        engine::Log("AchievementNotice: no Window");
        return;
    }
    const engine::Transform* w = window.get();
    lbTitle = ChildOf<Text>(w, "Title");
    lbName = ChildOf<Text>(w, "Name");
    lbStatus = ChildOf<Text>(w, "Status");
    sprEarnType = ChildOf<Image>(w, "EarnType");
    btnClaim = ChildOf<Button>(w, "BtnClaim");
    if (btnClaim) btnClaim->onClick.AddListener([this] { BtnClaim_Click(); });

    if (itemInfor) {
        // 2. One achievement: its name and reward.
        Show(lbTitle, false);
        if (btnClaim) btnClaim->transform().SetLocalPosition({325, -17, 0});
        if (lbName) lbName->text = LocalizationManager::GetString(achievement_claim::NameKey(*itemInfor));
        if (lbStatus) lbStatus->text = "+" + std::to_string(itemInfor->Earn);
        // A reward type with no toast icon skips the painting, so the picture set in the template
        // stays.
        if (const std::string sprite = currency_look::kAchievementToastIcons.For(itemInfor->EarnType);
            !sprite.empty())
            window_look::Paint(sprEarnType.get(), window_look::UISprite(sprite));
    } else {
        // 3. Several: the general title only.
        Show(lbTitle, true);
        Show(lbName, false);
        Show(lbStatus, false);
        Show(sprEarnType, false);
        if (btnClaim) btnClaim->transform().SetLocalPosition({0, -20, 0});
    }

    // 4. In from below the bottom edge, out again after kShowTime.
    if (auto* rt = dynamic_cast<RectTransform*>(window.get()))
        UIRectExtensions::SetAnchor(*rt, AnchorPresets::BottonCenter, 0);
    startPos = {0, kHiddenY, 0};
    endPos = {0, kShownY, 0};
    // Placing the window below the edge before the coroutines start keeps it from being seen at
    // its template position.
    SetY(kHiddenY);
    StartCoroutine(SlideIn());
    // The wait runs alongside the slide in, so the 3 seconds include its 0.2: the toast rests for
    // about 2.8 seconds and is gone at about 3.2.
    StartCoroutine(HideLater());
}

void AchievementNotice::SetY(float y) {
    if (auto* rt = dynamic_cast<RectTransform*>(window.get()))
        rt->anchoredPosition = {rt->anchoredPosition.x, y};
}

float AchievementNotice::CurrentY() const {
    auto* rt = dynamic_cast<RectTransform*>(window.get());
    // Without a RectTransform the hidden height is reported, which gives SlideOut equal start and
    // end values.
    return rt ? rt->anchoredPosition.y : kHiddenY;
}

engine::Routine AchievementNotice::SlideIn() {
    engine::Log("Show Achievement Notice!");
    engine::Routine slide = UITween::Run(kSlideTime, [this](float t) {
        // The height runs from -200 to 138, so halfway through, at t = 0.5, it is -31. Without the
        // flag test, this slide and SlideOut would set different heights in the same frames.
        if (!isDestroying) SetY(UITween::Lerp(kHiddenY, kShownY, t));  // a slide out has taken over
    });
    co_await std::move(slide);
}

engine::Routine AchievementNotice::HideLater() {
    co_await engine::WaitForSeconds(kShowTime);
    Hide();
}

void AchievementNotice::Hide() {
    // The timer still fires after a claim or a forced exit has begun the slide out; the flag stops
    // it from starting a second one.
    if (isDestroying) return;
    isDestroying = true;
    StartCoroutine(SlideOut());
}

engine::Routine AchievementNotice::SlideOut() {
    engine::Log("Hide Achievement Notice!");
    // Hide can come during the slide in, so the way out starts at the present height. A toast
    // caught at 0 moves from 0 to -200 instead of first jumping up to 138.
    const float from = CurrentY();
    engine::Routine slide =
        UITween::Run(kSlideTime, [this, from](float t) { SetY(UITween::Lerp(from, kHiddenY, t)); });
    co_await std::move(slide);
    // The flag is released before the object is destroyed, and OnDestroy releases it again for a
    // toast that goes without finishing this routine, for instance with its scene.
    if (AchievementData::Instance) AchievementData::Instance->isShowing = false;
    engine::Destroy(gameObject());
}

void AchievementNotice::Update() {
    // A toast already on its way out needs no further check, and one without a window has nothing
    // to slide.
    if (isDestroying || !window) return;
    if (AchievementData::Instance && !AchievementData::Instance->GetCanShow()) Hide();
}

void AchievementNotice::OnDestroy() {
    if (AchievementData::Instance) AchievementData::Instance->isShowing = false;
}

void AchievementNotice::BtnClaim_Click() {
    if (isDestroying) return;  // already leaving
    if (itemInfor) {
        // A refused claim plays no sound and refreshes nothing, yet the toast still leaves through
        // the Hide below.
        if (achievement_claim::Claim(*itemInfor, achievement_claim::Flight::NONE)) {
            SoundManager::Play(SoundKey::BUY);
            // The list and the home's claim mark show the claim at once.
            if (AchievementUI* list = AchievementUI::Instance.get(); list && list->isOpen())
                list->LoadContent(false);
            if (HomeController::Present()) HomeController::Instance->CheckHasAchivementClaim();
        }
    } else {
        AchievementUI::Open();
    }
    Hide();
}

// ---- template

void AchievementNotice::RegisterPrefab() {
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_ACHIEVEMENT_NOTICE;
    // A template already registered under this path is kept, so calling this again changes
    // nothing.
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](engine::GameObject& root) {
        using namespace run_layout;
        // The root takes no touches: the screen under the toast stays usable.
        auto& rt = UIBuild::RectOf(root);
        UIRectExtensions::SetAnchor(rt, AnchorPresets::StretchAll);
        // With stretched anchors sizeDelta is the difference from the parent's size, so zero makes
        // the root cover it exactly.
        rt.sizeDelta = {0, 0};
        // Init finds the parts by these child names. Renaming "Window" here alone would make Init
        // log and return before it wires the claim or starts the slide.
        auto& window = UIBuild::Panel(root, "Window", {860, 240}, UIBuild::kPanel, "bg_popup");
        window.type = Image::Type::Sliced;
        // Only the claim takes touches: the buttons under the toast stay usable.
        window.raycastTarget = false;
        engine::GameObject& w = window.gameObject();
        Localize(LabelAt(w, "Title", {0, 70}, {800, 70}, 44), "NEW_ACHIEVEMENTS");
        PanelAt(w, "EarnType", {-345, 0}, {110, 110}, engine::Color::White(), "icon_gold").raycastTarget =
            false;
        auto& name = LabelAt(w, "Name", {-80, 35}, {400, 100}, 40);
        name.alignment = engine::render::TextAnchor::MiddleLeft;
        auto& status = LabelAt(w, "Status", {-80, -55}, {400, 60}, 44);
        status.alignment = engine::render::TextAnchor::MiddleLeft;
        status.color = kGold;
        ButtonAt(w, "BtnClaim", {325, -17}, {200, 120}, "btn_bg_3", "CLAIM", kGreen);
        root.AddComponent<AchievementNotice>();
    });
}
