/*
 * Builds and runs the credits popup, from its layout to its closing slide. RegisterPrefab stores
 * the layout and an init callback; on a copy, Awake wires the two hidden buttons and the callback
 * runs Init, which parks the container above the screen, slides it in and shows the popup. A tap
 * on the window starts the slide out, and Close follows when that is done. Object names tie the
 * steps together: Awake and Init find their parts by the names the layout gives them.
 */
#include "ui/Credit.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/HomeStyle.h"
#include "ui/SettingManager.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::GameObject;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Text;

void Credit::Awake() {
    engine::Transform* w = transform().Find("Window");
    engine::Transform* c = w ? w->Find("Container") : nullptr;
    // Nulls pass straight through, so when Window, Container or a button is absent its listener is
    // simply not added.
    auto button = [c](const char* name) -> Button* {
        engine::Transform* t = c ? c->Find(name) : nullptr;
        return t ? t->gameObject().GetComponent<Button>() : nullptr;
    };
    btnShowFirebaseId = button("BtnShowFirebaseId");
    btnSwitchContentMode = button("BtnSwitchContentMode");
    // The listeners hold a Ref and test it before use, because a Ref turns empty once its object
    // is gone.
    engine::Ref<Credit> self(this);
    if (btnShowFirebaseId)
        btnShowFirebaseId->onClick.AddListener([self] {
            if (self) self->BtnShowFirebaseId_Click();
        });
    if (btnSwitchContentMode)
        btnSwitchContentMode->onClick.AddListener([self] {
            if (self) self->BtnSwitchContentMode_Click();
        });
}

void Credit::Init() {
    animate = PopUpAnimate::NONE;  // the container slides; the window stays
    hasBtnClose = false;
    SettingWindow();
    if (!window) return;
    window->SetLocalPosition({0, 0, 0});
    container = window->Find("Container");
    // Moved off screen before the slide starts, so the page is not seen in its resting place
    // first.
    ui_parts::SetLocalY(container, UITween::kAboveScreenY);
    btnCloseSub = window->gameObject().GetComponent<Button>();
    engine::Ref<Credit> self(this);
    if (btnCloseSub)
        btnCloseSub->onClick.AddListener([self] {
            if (self) self->BtnCloseSub_Click();
        });
    if (engine::Transform* v = container ? container->Find("Version") : nullptr)
        lbVersion = v->gameObject().GetComponent<Text>();
    if (lbVersion) lbVersion->text = "V" + engine::Application::version();
    StartCoroutine(animationIn(moveTime));
    ShowPopup();
}

void Credit::BtnCloseSub_Click() {
    SoundManager::Play(SoundKey::CLICK);
    StartCoroutine(animationOut(moveTime));
}

void Credit::BtnShowFirebaseId_Click() {
    if (countShowFirebaseId <= 4) {
        engine::Log("count: " + std::to_string(countShowFirebaseId));
        ++countShowFirebaseId;
    } else {
        countShowFirebaseId = 0;
    }
}

void Credit::BtnSwitchContentMode_Click() {
    // Taps have no effect until CountTap, fed this popup's own counter, returns true. The mode is
    // then switched first and the home button's handler run after it; with no home controller only
    // the switch happens.
    if (!SettingManager::CountTap(countSwitchContentMode)) return;
    SwitchContentMode();
    if (HomeController::Instance) HomeController::Instance->BtnHome_Click();
}

bool Credit::SwitchContentMode() {
    return SettingManager::SwitchContentMode();
}

engine::Routine Credit::animationIn(float timer) {
    return UITween::SlideIn(container, timer);
}

engine::Routine Credit::animationOut(float timer) {
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    engine::Routine slide = UITween::SlideOut(container, timer);
    co_await std::move(slide);
    // Reached only when the awaited slide has ended, so the page leaves the screen before the
    // popup closes.
    Close();
}

void Credit::RegisterPrefab() {
    using namespace home_style;
    const std::string path = UISupport::kPopupFolder + UISupport::POPUP_CREDIT;
    UISupport::RegisterPopupInit(UISupport::POPUP_CREDIT, [](GameObject& go) {
        if (auto* p = go.GetComponent<Credit>()) p->Init();
    });
    // The init callback above is registered on every call, the layout only while its path is still
    // free.
    if (engine::Resources::HasPrefab(path)) return;
    engine::Resources::RegisterUIPrefab(path, [](GameObject& root) {
        auto& dim = Fill(root, "Dim");
        dim.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.88f};  // the page reads alone
        // The window itself is the close button: a tap anywhere closes the page.
        auto& window = Fill(root, "Window");
        window.gameObject().AddComponent<Image>().color = {0, 0, 0, 0};
        window.gameObject().AddComponent<Button>();
        auto& container = Rect(window.gameObject(), "Container", {0, 0}, {880, 1240});
        ShadowFor(container.gameObject(), {0, 0}, {880, 1240}, SharedAtlas(), "popup_bg");
        // The card takes no raycasts, so a tap on it still reaches the window's button.
        Box(container.gameObject(), "Card", {0, 0}, {880, 1240}, kCard, SharedAtlas(), "popup_bg")
            .raycastTarget = false;
        // Stands in for the missing sprite: a strip centred at 614 and 12 high ends at 620, the
        // top edge of the 1240 high card.
        if (!SpriteOf(SharedAtlas(), "popup_bg"))
            Box(container.gameObject(), "Accent", {0, 614}, {880, 12}, kPink).raycastTarget = false;
        Label(container.gameObject(), "Title", {0, 510}, {700, 110}, 66, "CREDITS");
        struct Line {
            const char* role;
            const char* names;
        };
        const Line lines[] = {{"Game design", "The BeatRoll team"},
                              {"Programming", "The BeatRoll team"},
                              {"Music", "Composed in-house"},
                              {"Art and sound", "Made in-house"},
                              {"Fonts", "DejaVu Sans, WenQuanYi Micro Hei"}};
        // Five entries, 160 apart: roles at 330, 170, 10, -150 and -310, each with its names 56
        // lower. The last names sit at -366, clear of the version at -480.
        float y = 330;
        for (const Line& l : lines) {
            auto& role = Label(container.gameObject(), "Role", {0, y}, {800, 50}, 34, "");
            role.text = l.role;
            role.color = kTextDim;
            Label(container.gameObject(), "Names", {0, y - 56}, {800, 64}, 46, "").text = l.names;
            y -= 160;
        }
        auto& version = Label(container.gameObject(), "Version", {0, -480}, {600, 60}, 36, "");
        version.color = kTextDim;
        // The hidden buttons lie over the version and the title, at the same centres.
        HiddenButton(container.gameObject(), "BtnShowFirebaseId", {0, -480}, {300, 90});
        HiddenButton(container.gameObject(), "BtnSwitchContentMode", {0, 510}, {400, 110});
        root.AddComponent<Credit>();
    });
}
