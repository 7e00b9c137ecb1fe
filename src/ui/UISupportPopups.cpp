// The popup factory and the direct creators of the notice and its kind.
#include <map>

#include "data/UIRectExtensions.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "run/GameController.h"
#include "ui/AchievementNotice.h"
#include "ui/HomeController.h"
#include "ui/NoticeMessage.h"
#include "ui/ReceiveCurrency.h"
#include "ui/ReceiveSpecial.h"
#include "ui/SystemMessage.h"
#include "ui/UISupport.h"

namespace {
// Makes popups from templates on the popup layer, in two ways. ShowPopup waits, asks PopupAllowed,
// copies the template and runs the init registered under the same name in this map. The typed
// creators go through CreateDirect, which skips the wait, the check and the map, and then set up
// their own component. The map is built on first use, so registration works however early it
// happens.
std::map<std::string, UISupport::PopupInit>& Inits() {
    static std::map<std::string, UISupport::PopupInit> inits;
    return inits;
}

// Anchors to all four sides with a sizeDelta of zero make the popup exactly as large as its
// parent, whatever the screen size. An object without a RectTransform is left alone.
void StretchOver(engine::GameObject& go) {
    if (auto* rt = dynamic_cast<engine::gui::RectTransform*>(&go.transform())) {
        UIRectExtensions::SetAnchor(*rt, AnchorPresets::StretchAll);
        rt->sizeDelta = {0, 0};
    }
}
}  // namespace

// Registering a name again replaces its earlier init.
void UISupport::RegisterPopupInit(const std::string& name, PopupInit init) {
    Inits()[name] = std::move(init);
}

// This alone is enough for CreateDirect, but ShowPopup also needs an init under the same name.
// Both sides must build the path from kPopupFolder and the name.
void UISupport::RegisterPopupTemplate(const std::string& name, PopupInit build) {
    engine::Resources::RegisterUIPrefab(kPopupFolder + name, std::move(build));
}

// A list of what ShowPopup may open: a name not mentioned here is refused. That includes the
// notice and receive popups, which have their own creators, so a new popup meant for ShowPopup has
// to be added.
bool UISupport::PopupAllowed(const std::string& name) const {
    if (name == POPUP_DELETE_SONG || name == POPUP_CHOOSE_LANGUAGE || name == POPUP_REMOVE_ADS ||
        name == POPUP_IMPORT_MUSIC)
        return HomeController::Present();
    // Blocks a second pause window while the first is up. The flag is only read here; this factory
    // does not set it.
    if (name == POPUP_PAUSE) return !isPausePopupShow;
    if (name == POPUP_CONTINUE_PLAY) return static_cast<bool>(GameController::Instance);
    return name == POPUP_NOTE_EVENT_UI || name == POPUP_NOTE_EVENT_TRY || name == POPUP_RATE_US ||
           name == POPUP_CREDIT || name == POPUP_UNLOCK_EVENT_SONG || name == POPUP_ACHIEVEMENT_UNLOCK ||
           name == POPUP_FORCE_UPDATE || name == POPUP_BOARD_MANAGER;
}

void UISupport::ShowPopup(const std::string& name, float delay) {
    StartCoroutine(_ShowPopup(name, delay));
}

// The name is taken by value because the coroutine outlives the call, and a reference could be
// dead after the wait.
engine::Routine UISupport::_ShowPopup(std::string name, float delay) {
    // Permission is judged after the delay, by the screen then present: a home popup asked for
    // just before leaving home is refused.
    co_await engine::WaitForSeconds(delay);
    // Decide first: a refused request leaves nothing behind on the popup layer.
    if (!PopupAllowed(name)) {
        engine::Log("ShowPopup: " + name + " not shown here");
        co_return;
    }
    auto init = Inits().find(name);
    engine::GameObject* tpl = engine::Resources::LoadPrefab(kPopupFolder + name);
    // Template, init and layer are all tested before copying, so a half-registered popup leaves no
    // uninitialised copy behind.
    if (init == Inits().end() || !tpl || !popupParent) {
        engine::Log("ShowPopup: no popup " + name);
        co_return;
    }
    engine::GameObject& copy = engine::Instantiate(*tpl, popupParent.get(), false);
    // The copy starts at zero scale and so cannot be seen. Nothing here scales it up again; that
    // is left to the popup's init.
    copy.transform().SetLocalScale({0, 0, 0});
    copy.transform().SetLocalPosition({0, 0, 0});
    StretchOver(copy);
    // The window waits at topPos, 1920 above the centre. A popup without a "Window" child skips
    // this.
    if (engine::Transform* w = copy.transform().Find("Window")) w->SetLocalPosition(topPos);
    // The init runs last, when the copy is already in its starting place, so an opening animation
    // can begin from there.
    init->second(copy);
}

// Gives a full-size copy at once, or null after logging. It runs no registered init, so each
// caller must call its component's Init itself.
engine::GameObject* UISupport::CreateDirect(const std::string& name) {
    engine::GameObject* tpl = engine::Resources::LoadPrefab(kPopupFolder + name);
    if (!tpl || !popupParent) {
        engine::Log("ShowPopup: no popup " + name);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*tpl, popupParent.get(), false);
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    StretchOver(copy);
    return &copy;
}

NoticeMessage* UISupport::ShowNoticeMessage(const std::string& message) {
    engine::GameObject* go = CreateDirect(POPUP_NOTICE);
    NoticeMessage* notice = go ? go->GetComponent<NoticeMessage>() : nullptr;
    if (!notice) return nullptr;
    // Init comes before the message, so its setup cannot overwrite the text.
    notice->Init();
    notice->ShowMessage(message);
    return notice;
}

// The id's text replaces the blank one; the id is kept for the close button.
NoticeMessage* UISupport::ShowNoticeMessage(NoticeMessageId messageId) {
    NoticeMessage* notice = ShowNoticeMessage(std::string());
    if (notice) notice->ShowMessage(messageId);
    return notice;
}

void UISupport::ShowSystemMessage(const std::string& message) {
    engine::GameObject* go = CreateDirect(POPUP_SYSTEM_NOTICE);
    // With no layer, template or component the message is dropped, and the caller gets no sign of
    // it.
    if (auto* popup = go ? go->GetComponent<SystemMessage>() : nullptr) popup->Init(message);
}

ReceiveCurrency* UISupport::ShowReceiveCurrency(Currency earnType1, int earn1, int count1, Currency earnType2,
                                                int earn2, int count2) {
    engine::GameObject* go = CreateDirect(POPUP_RECEIVE_CURRENCY);
    auto* popup = go ? go->GetComponent<ReceiveCurrency>() : nullptr;
    // Null is returned if the copy could not be made or lacks the component, so callers test the
    // result before using it.
    if (popup) popup->Init(earnType1, earn1, count1, earnType2, earn2, count2);
    return popup;
}

ReceiveSpecial* UISupport::ShowReceiveSpecial(Currency earnType, int earnId) {
    engine::GameObject* go = CreateDirect(POPUP_RECEIVE_SPECIAL);
    auto* popup = go ? go->GetComponent<ReceiveSpecial>() : nullptr;
    if (popup) popup->Init(earnType, earnId);
    return popup;
}

AchievementNotice* UISupport::ShowAchievementNotice(const Achievement* achievement) {
    engine::GameObject* go = CreateDirect(POPUP_ACHIEVEMENT_NOTICE);
    auto* notice = go ? go->GetComponent<AchievementNotice>() : nullptr;
    if (!notice) return nullptr;
    // The achievement is copied, so the caller's object need not outlive the toast. It is set
    // before Init, which can then tell one achievement from several, the empty value.
    notice->itemInfor = achievement ? std::optional<Achievement>(*achievement) : std::nullopt;
    notice->Init();
    return notice;
}
