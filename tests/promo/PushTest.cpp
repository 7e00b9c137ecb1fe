/*
 * Follows push messages from the messaging queue to an opened link. Messaging::Deliver or the
 * inbox file brings a message in, a stepped frame hands it to the registered handlers, and the Fcm
 * component logs the sender and opens a fitting link. Some tests register handlers of their own;
 * others go through the receiver and read the outcome from opened() and a log capture. Delivery
 * waits for a frame, so the tests step the world before they look for a message's effects.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PromoFixture.h"
#include "engine/core/Application.h"
#include "engine/sdk/Push.h"
#include "services/Fcm.h"
#include "services/FirebaseSDK.h"

namespace promotest {
namespace {

using engine::sdk::Messaging;
using engine::sdk::PushMessage;
using Data = std::map<std::string, std::string>;

class PushTest : public PromoFixture {
protected:
    // The receiver after its first frame (handlers registered, topic subscribed).
    Fcm& MakeReceiver() {
        auto& fcm = engine::GameObject::Create("Fcm").AddComponent<Fcm>();
        Step();
        return fcm;
    }
};

TEST_F(PushTest, MessagesFromAnotherThreadArriveOnTheMainThreadInOrder) {
    std::vector<std::string> senders;
    const auto mainThread = std::this_thread::get_id();
    bool offThread = false;
    Messaging::AddMessageReceived([&](const PushMessage& m) {
        offThread |= std::this_thread::get_id() != mainThread;
        senders.push_back(m.From);
    });
    Step();
    std::thread sdk([] {
        for (const char* from : {"a", "b", "c"}) Messaging::Deliver({from, std::nullopt});
    });
    // Joining first means all three messages are queued and the reads of senders below cannot race
    // with the sending thread.
    sdk.join();
    EXPECT_TRUE(senders.empty()) << "delivered before the frame";
    Step();
    EXPECT_EQ(senders, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(offThread);
}

TEST_F(PushTest, AMessageBeforeAnyHandlerWaitsForTheFirstOne) {
    Messaging::Deliver({"early", Data{{"k", "v"}}});
    // Three frames without a handler must not drop the message; it stays queued, data included,
    // until one registers.
    Steps(3);
    std::vector<PushMessage> got;
    Messaging::AddMessageReceived([&](const PushMessage& m) { got.push_back(m); });
    Step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].From, "early");
    EXPECT_EQ(got[0].Data, (Data{{"k", "v"}}));
}

TEST_F(PushTest, ARemovedHandlerHearsNothingMore) {
    int calls = 0;
    auto id = Messaging::AddMessageReceived([&](const PushMessage&) { ++calls; });
    Messaging::Deliver({"one", std::nullopt});
    Step();
    Messaging::RemoveHandler(id);
    Messaging::Deliver({"two", std::nullopt});
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(PushTest, InboxLinesBecomeMessagesAndBadLinesAreReported) {
    std::vector<std::string> errors;
    auto messages = Messaging::ParseInbox(
        "# test messages\n"
        "111 link=https://example.com/a title=Hi\r\n"
        "\n"
        "222\n"
        "333 link\n"
        "444 a=1 a=2\n"
        "555 =x\n"
        "666 link=\n",
        &errors);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].From, "111");
    EXPECT_EQ(messages[0].Data, (Data{{"link", "https://example.com/a"}, {"title", "Hi"}}));
    EXPECT_EQ(messages[1].From, "222");
    EXPECT_FALSE(messages[1].Data.has_value());
    EXPECT_EQ(messages[2].Data, (Data{{"link", ""}}));
    ASSERT_EQ(errors.size(), 3u);
    // Searching from position 0 with rfind can match only at the very start, so this tests the
    // prefix and leaves the rest of the wording free.
    EXPECT_EQ(errors[0].rfind("line 5: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 6: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("line 7: ", 0), 0u) << errors[2];
}

TEST_F(PushTest, TheInboxFileIsDeliveredOnceAndRemoved) {
    // The data path is shared by the whole process, so the old value is kept and put back before
    // the checks.
    const std::string before = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir.string());
    MakeReceiver();
    engine::LogCapture log;
    const auto inbox = dir / Messaging::kInboxFile;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // frame can read it.
    std::ofstream(inbox) << "777 link=https://example.com/news\nbroken a=1 a=1\n";
    for (int i = 0; i < 80; ++i) Step();  // the inbox is looked at about once a second
    engine::Application::SetPersistentDataPath(before);
    EXPECT_FALSE(std::filesystem::exists(inbox));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://example.com/news"}));
    EXPECT_EQ(log.Count("Received a new message from: 777"), 1);
    EXPECT_TRUE(log.Contains("line 2: ")) << "the bad line is reported";
}

TEST_F(PushTest, TheReceiverSubscribesToTheGlobalTopicAndNeverShowsTheToken) {
    engine::LogCapture log;
    std::string token;
    Messaging::AddTokenReceived([&](const std::string& t) { token = t; });
    MakeReceiver();
    Step();
    EXPECT_EQ(Messaging::subscribedTopics(), (std::vector<std::string>{"/topics/global"}));
    // An empty token would be found at position 0 of every line, so the search below needs a real
    // one.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(log.Count("Received a registration token"), 1);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(PushTest, OnlyANonEmptyWebLinkOpensAndItOpensOnce) {
    struct Case {
        const char* name;
        std::optional<Data> data;
        std::vector<std::string> opens;
    };
    const std::vector<Case> cases = {
        {"no data", std::nullopt, {}},
        {"no link", Data{{"title", "x"}}, {}},
        {"empty link", Data{{"link", ""}}, {}},
        {"web link", Data{{"link", "https://example.com/song"}}, {"https://example.com/song"}},
        {"upper-case scheme", Data{{"link", "HTTP://example.com"}}, {"HTTP://example.com"}},
        {"local file", Data{{"link", "file:///etc/passwd"}}, {}},
        {"script", Data{{"link", "javascript:alert(1)"}}, {}},
        {"no host", Data{{"link", "https:///path"}}, {}},
        {"space inside", Data{{"link", "https://example.com/a b"}}, {}},
    };
    MakeReceiver();
    for (const Case& c : cases) {
        openLog.Clear();
        // A capture per case makes the count of 1 belong to this message alone. The sender is
        // logged even when the link is refused.
        engine::LogCapture log;
        Messaging::Deliver({"sender", c.data});
        Steps(2);
        EXPECT_EQ(opened(), c.opens) << c.name;
        EXPECT_EQ(log.Count("Received a new message from: sender"), 1) << c.name;
    }
}

TEST_F(PushTest, TheSenderIsLoggedOnOneLine) {
    MakeReceiver();
    engine::LogCapture log;
    Messaging::Deliver({"evil\nFAKE LINE", std::nullopt});
    Step();
    EXPECT_TRUE(log.Contains("Received a new message from: evil?FAKE LINE"));
}

TEST_F(PushTest, ASecondHookObjectBringsNoSecondReceiver) {
    // The frame between the two calls lets the first receiver settle in. Two live receivers would
    // each handle the message and open the link twice.
    FirebaseSDK::Create();
    Step();
    FirebaseSDK::Create();
    Steps(2);
    EXPECT_EQ(engine::FindObjectsOfType<Fcm>().size(), 1u);
    Messaging::Deliver({"sender", Data{{"link", "https://example.com/x"}}});
    Step();
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://example.com/x"}));
}

}  // namespace
}  // namespace promotest
