/*
 * Shows a won road, song or ball and lets the player use it at once or close the popup. Init picks
 * the picture and the button caption by reward type, while GrowIn brings the prize in.
 * BtnSelect_Click stores the choice and informs the shop, or starts the song; BtnCloseSub_Click
 * leaves the current selection alone. Both share done_, so only the first press of either counts,
 * and both show the header that Init hid.
 */
#include "ui/ReceiveSpecial.h"

#include <algorithm>
#include <string>

#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/PrefabSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/RotateObject.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/ReceivePopup.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreenSupport.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"
#include "ui/View3DBall.h"

using engine::GameObject;
using engine::Transform;
using namespace run_screens;

namespace {

// The shop's ball preview shows again once this popup is gone.
void RestoreBallPreview() {
    if (View3DBall::Instance) View3DBall::Instance->Show3DBall();
}

}  // namespace

ReceiveSpecial::ReceiveSpecial() {
    receive_popup::Configure(*this);
}

void ReceiveSpecial::Init(Currency earnType, int earnId) {
    // 1. Set-up.
    if (!instance) instance = this;
    SettingWindow();
    UISupport::SetHeaderShown(false);
    EarnType = earnType;
    EarnId = earnId;
    if (!window) return;
    Transform& w = *window;
    receive_popup::KeepBackdropDim(w, aniFade.get());
    transEffect = w.Find("Effect");
    // Zero from the start, because GrowIn leaves the scale alone until its wait has passed.
    if (transEffect) transEffect->SetLocalScale({0, 0, 0});
    sprEarnType = ImageAt(w, "Effect/EarnType");
    btnSelect = ButtonAt(w, "BtnSelect");
    btnCloseSub = ButtonAt(w, "0.BtnClose");
    if (btnSelect) btnSelect->onClick.AddListener([this] { BtnSelect_Click(); });
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    // Can start before the prize is chosen: the routine first waits moveTime, and the rest of Init
    // is done by then.
    Load();

    // 2. What was won.
    std::string label, sprite;
    switch (earnType) {
        case Currency::ROAD:
            label = "SELECT";
            // Road pictures are numbered one below the road's id, ball pictures by the id itself:
            // id 3 gives "road_buy_2" for a road and "ball_3" for a ball.
            sprite = "road_buy_" + std::to_string(earnId - 1);
            break;
        case Currency::SONG:
            label = "PLAY";
            sprite = "icon_earn_song";
            break;
        case Currency::BALL:
            label = "SELECT";
            sprite = "ball_" + std::to_string(earnId);
            break;
        default:
            engine::Log("ReceiveSpecial: nothing to show for this reward");
            break;
    }
    if (sprEarnType) {
        sprEarnType->gameObject().SetActive(!sprite.empty());
        // If the named sprite is not found, the image keeps what it had.
        if (auto s = sprite.empty() ? nullptr : UISprite(sprite)) sprEarnType->sprite = s;
    }
    // Nothing to select: only the close button is left.
    if (btnSelect) btnSelect->gameObject().SetActive(!label.empty());
    if (btnSelect && !label.empty())
        SetText(TextAt(btnSelect->transform(), "Lb"), LocalizationManager::GetString(label));
    earnSprite = sprite;

    // 3. Entrance.
    ShowPopup();
}

// Hangs a turning copy of the ball model under the effect, so it scales together with the star.
// The checks come first, so a failed call leaves the model already shown in place.
void ReceiveSpecial::LoadBall(int) {
    PrefabSupport* support = PrefabSupport::Instance.get();
    if (!support || !support->ballPrefab || !transEffect) {
        engine::Log("ReceiveSpecial: no ball model to show");
        return;
    }
    // At most one model is kept: the former copy goes before ball points to the new one.
    if (ball) engine::Destroy(ball);
    engine::GameObject& copy = engine::Instantiate(*support->ballPrefab, transEffect.get());
    engine::Transform& t = copy.transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({30, 55, 0});
    t.SetLocalScale({100, 100, 100});
    copy.SetLayer(8);
    auto& spin = copy.AddComponent<RotateObject>();
    spin.axisType = AxisType::X;
    spin.rotateType = RotateType::LEFT;
    spin.rotateSpeed = 300;
    ball = &copy;
}

void ReceiveSpecial::Load() {
    StartCoroutine(_Load());
}

engine::Routine ReceiveSpecial::_Load() {
    return receive_popup::GrowIn(moveTime, {transEffect});
}

void ReceiveSpecial::BtnSelect_Click() {
    // After a choice the close button does nothing either, so the header and the ball preview are
    // restored once.
    if (done_) return;
    done_ = true;
    SoundManager::Play(SoundKey::CLICK);
    if (btnSelect) btnSelect->gameObject().SetActive(false);
    PlayerData* save = PlayerData::Instance.get();
    ShopManager* shop = ShopManager::Instance.get();
    switch (EarnType) {
        case Currency::ROAD:
            // The save comes before the shop is told. The two are checked separately, so the
            // choice is stored even when no shop exists.
            if (save) save->SetCurrRoad(EarnId);
            if (shop) shop->OnSelectedElsewhere(Currency::ROAD, EarnId);
            break;
        case Currency::BALL:
            if (save) save->SetCurrBall(EarnId);
            if (shop) shop->OnSelectedElsewhere(Currency::BALL, EarnId);
            RestoreBallPreview();
            break;
        // The braces are needed: song is initialised in this case, and C++ does not allow the jump
        // to default to pass over it in the same scope.
        case Currency::SONG: {
            // One song, one life: the first song of that level is played.
            auto song = std::find_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                                     [this](const Song& s) { return s.Level == EarnId; });
            // Without a matching song or a home screen only a log line is written, and the popup
            // still closes below.
            if (song == GSetting::ListSong.end())
                engine::Log("ReceiveSpecial: no song of level " + std::to_string(EarnId));
            else if (HomeController::Instance)
                HomeController::Instance->PlaySong(song->Path, true);
            else
                engine::Log("ReceiveSpecial: no home screen to play " + song->Path);
            break;
        }
        default:
            break;
    }
    UISupport::SetHeaderShown(true);
    Close();
}

void ReceiveSpecial::BtnCloseSub_Click() {
    if (done_) return;
    done_ = true;
    SoundManager::Play(SoundKey::CLICK);
    // Only a ball reward touches the preview, the same condition as in BtnSelect_Click.
    if (EarnType == Currency::BALL) RestoreBallPreview();
    UISupport::SetHeaderShown(true);
    Close();
}

void ReceiveSpecial::RegisterPrefab() {
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_RECEIVE_SPECIAL;
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        using namespace run_layout;
        GameObject& w = receive_popup::Template(root, {820, 1040}, 400, {0, 40});
        // Dereferenced without a check because Template has just created this child.
        auto& effect = *w.transform().Find("Effect");
        // A child of the effect, which gives the path "Effect/EarnType" used by Init and makes the
        // picture grow with the star.
        auto& won = PanelAt(effect.gameObject(), "EarnType", {0, 0}, {380, 380}, engine::Color::White());
        won.raycastTarget = false;
        // One 380 by 380 box serves roads, songs and balls, so pictures of other proportions are
        // fitted and not stretched.
        won.preserveAspect = true;
        auto& select =
            ButtonAt(w, "BtnSelect", {0, -380}, {480, 160}, "btn_bg_3", "", engine::Color::White());
        // Left without text here; Init writes the caption, since it depends on the reward.
        LabelAt(select.gameObject(), "Lb", {0, 0}, {440, 140}, 56);
        ButtonAt(w, "0.BtnClose", {330, 450}, {120, 120}, "icon_close", "", engine::Color::White());
        root.AddComponent<ReceiveSpecial>();
    });
}
