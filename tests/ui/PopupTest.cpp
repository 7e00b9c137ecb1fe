/*
 * Follows popups from request to removal. A popup is registered as a prefab builder plus an init
 * callback; ShowPopup checks the current screen and flags, and a permitted copy appears under
 * popupParent one frame later. The tests register a plain window under the names they need, so
 * conditions and timings are checked without the real popups' content. PopupCount tells how many
 * copies exist and a shared counter tells how often init ran. A Step is 0.02 s, which is how the
 * frame counts below relate to moveTime.
 */
#include <map>
#include <string>

#include "ScreensPresent.h"
#include "UiFixture.h"
#include "data/GSetting.h"
#include "engine/assets/Resources.h"
#include "run/GameController.h"
#include "ui/NoticeMessage.h"
#include "ui/PopupUI.h"
#include "ui/UIBuild.h"

namespace uitest {
namespace {

// A popup as the screens build them: a window with a close button.
class TestPopup : public PopupUI {
public:
    void Init() {
        SettingWindow();
        ShowPopup();
    }
};

// Shared by all registered init callbacks, so it must be set to 0 before each measurement.
int inits = 0;

// Registers both halves under one name: the builder that makes a copy and the callback that starts
// it. The settings are captured by value because the builder runs long after this call returns.
// Registering a name again replaces its settings, which ExitsByModeAndButton relies on for
// "Credit".
void RegisterTestPopup(const std::string& name, PopUpAnimate animate, float moveTime = 0.3f) {
    engine::Resources::RegisterUIPrefab(
        UISupport::kPopupFolder + name, [animate, moveTime](engine::GameObject& root) {
            UIBuild::PopupRoot(root);
            auto& window = UIBuild::Panel(root, "Window", {800, 600}, UIBuild::kPanel);
            // The slide test taps this button by position: the canvas centre (540, 960) with this
            // offset gives (540, 760).
            UIBuild::ButtonBox(window.gameObject(), "0.BtnClose", {300, 140}, "btn_close", "X")
                .transform()
                .SetLocalPosition({0, -200, 0});
            auto& p = root.AddComponent<TestPopup>();
            p.animate = animate;
            p.moveTime = moveTime;
        });
    UISupport::RegisterPopupInit(name, [](engine::GameObject& go) {
        ++inits;
        go.GetComponent<TestPopup>()->Init();
    });
}

class PopupFactory : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        inits = 0;
        for (const char* n : {"PauseGame", "ChooseLanguage", "ContinuePlay", "RateUs", "DeleteSong"})
            RegisterTestPopup(n, PopUpAnimate::SLIDEDOWN);
        Show("home");
    }
    // The screen that says which scene shows: a home screen, a run, or neither.
    void Show(const std::string& scene) {
        if (screen) engine::Destroy(*screen);
        screen = nullptr;
        // Clearing both instances by hand makes the old screen stop counting at once, without
        // waiting for its object to be removed. A name such as "loading" matches neither branch
        // below and leaves both empty.
        HomeController::Instance.reset();
        GameController::Instance.reset();
        if (scene == "home") screen = &screens_test::QuietHome().gameObject();
        if (scene == "game")
            screen =
                &engine::GameObject::Create("GameController").AddComponent<GameController>().gameObject();
    }
    engine::GameObject* screen = nullptr;
};

TEST_F(PopupFactory, ConditionsDecideBeforeAnyCopyIsMade) {
    struct Case {
        const char* name;
        const char* scene;
        bool pauseShown;
        bool shown;
    };
    // ContinuePlay needs a run, ChooseLanguage is refused in one, and PauseGame is refused while a
    // pause popup already shows. The last two names are not among those SetUp registers.
    const Case cases[] = {
        {"ChooseLanguage", "home", false, true}, {"ChooseLanguage", "game", false, false},
        {"DeleteSong", "loading", false, false}, {"ContinuePlay", "game", false, true},
        {"ContinuePlay", "home", false, false},  {"PauseGame", "home", false, true},
        {"PauseGame", "game", true, false},      {"RateUs", "loading", false, true},
        {"ChooseBtnMode", "home", false, false}, {"NoSuchPopup", "home", false, false},
    };
    for (const Case& c : cases) {
        // The Step after the loop completes the removal, so the count of 0 checked below belongs
        // to this case alone.
        for (engine::Transform* t : ui->popupParent->children()) engine::Destroy(t->gameObject());
        Step();
        inits = 0;
        Show(c.scene);
        ui->isPausePopupShow = c.pauseShown;
        ui->ShowPopup(c.name, 0);
        EXPECT_EQ(PopupCount(), 0u) << c.name << ": waits at least one frame";
        Step();
        EXPECT_EQ(inits, c.shown ? 1 : 0) << c.name << " on " << c.scene;
        EXPECT_EQ(PopupCount(), c.shown ? 1u : 0u)
            << c.name << " on " << c.scene << ": a refusal leaves nothing";
        if (c.shown) {
            auto& copy = ui->popupParent->children().front()->gameObject();
            EXPECT_FLOAT_EQ(copy.transform().localScale().x, 1) << c.name;
        }
    }
}

TEST_F(PopupFactory, RepeatedBackPressesOverTheQuitDialogAddNothing) {
    world.LoadSceneNow("1.Home");
    Step();
    Back();
    Step();
    ASSERT_EQ(PopupCount(), 1u);
    // Set by hand because TestPopup, which stands in for the pause popup here, does not touch the
    // flag.
    ui->isPausePopupShow = true;  // the pause popup says so when it opens
    for (int i = 0; i < 5; ++i) {
        Back();
        Step();
    }
    EXPECT_EQ(PopupCount(), 1u);
}

TEST_F(PopupFactory, SlideDownEntranceAndExitTimings) {
    ui->ShowPopup("RateUs", 0);
    Step();
    auto* popup = ui->popupParent->children().front()->gameObject().GetComponent<TestPopup>();
    ASSERT_NE(popup, nullptr);
    // Only one frame of the 0.3 s slide has passed, so the window is still far above its resting
    // place at 0.
    EXPECT_GT(popup->window->localPosition().y, 1000) << "starts near the top";
    Steps(20);  // 0.4 s > moveTime
    EXPECT_FLOAT_EQ(popup->window->localPosition().y, 0);
    EXPECT_FLOAT_EQ(popup->background->color.a, 1);

    // Tap the close button: (0,-200) from the centre of the 1080x1920 canvas.
    Tap(540, 960 - 200);
    EXPECT_EQ(PopupCount(), 1u);
    Steps(12);  // 0.24 s: still closing
    EXPECT_EQ(PopupCount(), 1u);
    // 22 frames after the tap make 0.44 s, past the 0.3 s exit.
    Steps(10);
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(PopupFactory, ExitsByModeAndButton) {
    struct Case {
        PopUpAnimate mode;
        bool viaButton;
        int framesToGone;  // after the close call
    };
    // At 0.02 s a frame, 0.3 s takes 15 frames, and one more for the removal gives 16. The
    // comparison allows one frame either way.
    const Case cases[] = {
        {PopUpAnimate::NONE, false, 1},     // destroyed on the next frame
        {PopUpAnimate::NONE, true, 16},     // the button waits moveTime (0.3 s)
        {PopUpAnimate::FADEIN, false, 16},  // the fade takes moveTime
        {PopUpAnimate::SLIDEDOWN, true, 16},
    };
    screens_test::Clicks clicks;
    for (const Case& c : cases) {
        // The same name is registered again so that the next copy takes this case's mode.
        RegisterTestPopup("Credit", c.mode);
        ui->ShowPopup("Credit", 0);
        Steps(20);
        ASSERT_EQ(PopupCount(), 1u);
        auto* popup = ui->popupParent->children().front()->gameObject().GetComponent<TestPopup>();
        if (c.mode == PopUpAnimate::FADEIN) {
            EXPECT_FLOAT_EQ(popup->background->color.a, 1);
            EXPECT_FLOAT_EQ(popup->window->localPosition().y, 0);
        }
        // Take returns the clicks counted so far and resets the counter, so the check below sees
        // only those of the close calls.
        clicks.Take();
        if (c.viaButton)
            popup->BtnClose_Click();
        else
            popup->Close();
        // It must neither restart the exit, which would raise the frame count, nor add a click.
        popup->Close();  // a second press while closing changes nothing
        EXPECT_EQ(clicks.Take(), c.viaButton ? 1 : 0);
        int frames = 0;
        // The limit of 60 frames turns a popup that never closes into a failed comparison instead
        // of an endless loop.
        while (PopupCount() > 0 && frames < 60) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToGone, 1) << static_cast<int>(c.mode) << " button " << c.viaButton;
    }
}

TEST_F(PopupFactory, FadeInWithZeroTimeIsOpaqueAtOnceAndGoneOneFrameAfterClose) {
    RegisterTestPopup("Credit", PopUpAnimate::FADEIN, 0);
    ui->ShowPopup("Credit", 0);
    Step();
    auto* popup = ui->popupParent->children().front()->gameObject().GetComponent<TestPopup>();
    EXPECT_FLOAT_EQ(popup->background->color.a, 1);
    popup->Close();
    Step();
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(PopupFactory, NoticeIsCreatedAtOnceWithItsMessage) {
    // Unlike ShowPopup, this returns the finished notice without waiting a frame, so no Step is
    // needed before the checks. A notice given as plain text keeps the id NONE.
    NoticeMessage* notice = ui->ShowNoticeMessage(std::string("Hello"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(PopupCount(), 1u);
    EXPECT_EQ(notice->lbMessage->text, "Hello");
    EXPECT_EQ(notice->messageId, NoticeMessageId::NONE);
    EXPECT_EQ(NoticeMessage::instance.get(), notice);
    NoticeMessage* second = ui->ShowNoticeMessage(NoticeMessageId::NOT_ENOUGH_GOLD);
    EXPECT_EQ(second->lbMessage->text, "NOT_ENOUGH_GOLD");  // the key itself without a language table
    EXPECT_EQ(NoticeMessage::instance.get(), notice) << "the first notice keeps the slot";
}

}  // namespace
}  // namespace uitest
