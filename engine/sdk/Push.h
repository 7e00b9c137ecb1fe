#pragma once
// The push-messaging stand-in. It offers what a push SDK offers (a registration-token event, a
// message event and topic subscription) with no service behind it: the token is made up on
// this machine, subscriptions are only recorded, and messages come from tests (Deliver) or
// from an inbox file in the data folder that a person can drop in while the game runs.
//
// Every event reaches its handlers on the main thread, at the start of a frame: Deliver may be
// called from any thread and goes through the world's main-thread queue. A message that arrives
// before any message handler is registered waits for the first one, as a real SDK keeps it.
// Handlers, the token and the topics belong to the current world.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

struct PushMessage {
    std::string From;  // the sender id
    // Absent when the message carries no data at all.
    std::optional<std::map<std::string, std::string>> Data;
};

class Messaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using HandlerId = std::uint64_t;

    // Main thread. A new token handler is given the device's token on the next frame.
    static HandlerId AddTokenReceived(TokenHandler handler);
    static HandlerId AddMessageReceived(MessageHandler handler);
    // Main thread; an unknown id does nothing.
    static void RemoveHandler(HandlerId id);

    // Main thread. Recorded at once; the outcome is never reported (nobody awaits it).
    static void SubscribeAsync(const std::string& topic);
    static std::vector<std::string> subscribedTopics();

    // Any thread, while the world lives: the message reaches the handlers at the start of the
    // next frame.
    static void Deliver(PushMessage message);

    // The inbox in the data folder, read about once a second of real time and deleted once
    // read. One message a line: the sender id, then data pairs "key=value" (a value runs to the
    // next space); a sender alone is a message without data; '#' starts a comment line.
    static constexpr const char* kInboxFile = "push_inbox.txt";
    // The messages of an inbox text. A bad line is skipped and reported in errors
    // ("line N: why"); the others are kept.
    static std::vector<PushMessage> ParseInbox(const std::string& text, std::vector<std::string>* errors);
};

}  // namespace engine::sdk
