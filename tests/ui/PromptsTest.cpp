/*
 * Drives the rating, update and system-message prompts and checks what they leave behind: the
 * saved rating counter, the opened URLs, the copied text and the header's visibility. The counter
 * lives in PlayerPrefs and the play count and score in the achievement store, so the fixture
 * clears the first and creates the second before each test. Opened URLs and clipboard text are
 * read from the captured log.
 */
#include <string>
#include <vector>

#include "ScreensPresent.h"
#include "UiFixture.h"
#include "data/AchievementData.h"
#include "data/RemoteCfg.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/ForceUpdate.h"
#include "ui/RateUs.h"
#include "ui/SystemMessage.h"

namespace uitest {
namespace {

class Prompts : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Cleared before the store is created, so that it cannot pick up values from an earlier
        // test.
        engine::PlayerPrefs::DeleteAll();
        engine::GameObject::Create("Achievements").AddComponent<AchievementData>();
        Step();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        UiFixture::TearDown();
    }
    // Finds the first popup of the given type, passing over those already marked for destruction,
    // or returns null. The popup's object owns the result, so the pointer is good only while that
    // popup lives.
    template <class T>
    T* Shown() {
        for (engine::Transform* t : ui->popupParent->children())
            if (auto* p = t->gameObject().GetComponent<T>(); p && !t->gameObject().IsDestroying()) return p;
        return nullptr;
    }
    void ClearPopups() {
        for (engine::Transform* t : ui->popupParent->children()) engine::Destroy(t->gameObject());
        Step();
    }
    std::vector<std::string> Opened() const { return screens_test::OpenedUrls(log); }
    engine::LogCapture log;
};

TEST_F(Prompts, RateOpensAfterEnoughPlaysAndAGoodScoreAtMostTwice) {
    if (!AchievementData::Instance) GTEST_SKIP() << "no achievement store";
    const int plays = RemoteCfg::GetInt(RemoteKey::RateAtPlayCount);
    const int first = RemoteCfg::GetInt(RemoteKey::RateAtScore);
    const int second = RemoteCfg::GetInt(RemoteKey::RateAtSecondScore);
    // Each limit is tried on both sides. The play count is inclusive, so plays - 1 refuses and
    // plays allows; the scores are strict, so first refuses and first + 1 allows while r is 0.
    // With r at 1 the second score applies, and 2 or 99 never opens the prompt.
    for (int r : {0, 1, 2, 99})
        for (int p : {plays - 1, plays})
            for (int s : {first, first + 1, second, second + 1}) {
                ClearPopups();
                engine::PlayerPrefs::SetInt(RateUs::kRateLaterKey, r);
                AchievementData::SetInt(AchievementType::PLAY_COUNT, p);
                AchievementData::SetInt(AchievementType::GET_SCORE, s);
                RateUs::CheckAndOpenRate();
                Step();
                const bool expected = p >= plays && ((r == 0 && s > first) || (r == 1 && s > second));
                EXPECT_EQ(Shown<RateUs>() != nullptr, expected)
                    << "r " << r << " plays " << p << " score " << s;
            }
}

TEST_F(Prompts, EveryRateExitBringsTheHeaderBack) {
    struct Case {
        const char* button;
        int before, after;
        bool opensStore;
    };
    // BtnNo adds one to the counter, so the prompt can return once at the higher score. BtnYes and
    // DontAsk store 99, which ends it, and the close button leaves the counter unchanged.
    const Case cases[] = {{"BtnNo", 0, 1, false},
                          {"BtnNo", 1, 2, false},
                          {"BtnYes", 1, 99, true},
                          {"DontAsk", 0, 99, false},
                          {"0.BtnClose", 0, 0, false}};
    for (const Case& c : cases) {
        ClearPopups();
        log.Clear();
        engine::PlayerPrefs::SetInt(RateUs::kRateLaterKey, c.before);
        // Switched on for each case, so that finding it hidden below is this popup's doing.
        ui->header->gameObject().SetActive(true);
        ui->ShowPopup(UISupport::POPUP_RATE_US, 0);
        Step();
        RateUs* rate = Shown<RateUs>();
        ASSERT_NE(rate, nullptr);
        EXPECT_FALSE(ui->header->gameObject().activeSelf()) << "hidden while it shows";
        EXPECT_NE(rate->lbMessage->text.find('\n'), std::string::npos);
        rate->window->Find(c.button)->gameObject().GetComponent<engine::gui::Button>()->onClick.Invoke();
        // Checked without a Step: the header returns within the click itself, before the popup has
        // finished closing.
        EXPECT_TRUE(ui->header->gameObject().activeSelf()) << c.button;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(RateUs::kRateLaterKey), c.after) << c.button;
        EXPECT_EQ(Opened().size(), c.opensStore ? 1u : 0u) << c.button;
        Steps(20);
        EXPECT_EQ(Shown<RateUs>(), nullptr) << c.button << ": closed";
    }
}

TEST_F(Prompts, UpdatePromptCloseButtonFollowsTheConfiguration) {
    ui->ShowPopup(UISupport::POPUP_FORCE_UPDATE, 0);
    Step();
    ForceUpdate* update = Shown<ForceUpdate>();
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(ui->header->gameObject().activeSelf());
    update->BtnUpdate_Click();
    EXPECT_EQ(Opened().size(), 1u);
    Steps(20);
    // Comparing with the same pointer shows that the popup stayed, not that another one took its
    // place.
    EXPECT_EQ(Shown<ForceUpdate>(), update) << "the update button leaves it open";
    update->BtnCloseSub_Click();
    Steps(20);
    EXPECT_EQ(Shown<ForceUpdate>(), nullptr);
    EXPECT_TRUE(ui->header->gameObject().activeSelf());
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(Prompts, SystemMessageCopiesOnceAndCloses) {
    ui->ShowSystemMessage("code 42");
    SystemMessage* msg = Shown<SystemMessage>();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->lbMessage->text, "code 42");
    msg->btnCopy->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Clipboard: code 42")) << "no clipboard on the desktop: the log has it";
    // The copy button hides itself after one use, while the message stays open until it is closed.
    EXPECT_FALSE(msg->btnCopy->gameObject().activeSelf());
    msg->btnCloseSub->onClick.Invoke();
    Steps(20);
    EXPECT_EQ(Shown<SystemMessage>(), nullptr);
}

}  // namespace
}  // namespace uitest
