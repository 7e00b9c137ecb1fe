/*
 * Holds the push state of one world and brings messages and the token to the handlers registered
 * there. Messages come in two ways, posted by Deliver or read from the inbox file by Poll, and
 * both end in Receive, which calls the message handlers or stores the message while there are
 * none. Registering a handler posts a follow-up job to the world's queue: a token handler then
 * gets the token, and a message handler lets the stored messages out. Handler ids link these jobs
 * to the lists, so a handler removed in between is passed over.
 */
#include "engine/sdk/Push.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/PerWorld.h"

namespace engine::sdk {

namespace {

// Four random draws, each padded to eight hex digits, give 32 characters: a draw of 42 becomes
// "0000002a". The ninth char of the buffer is for the terminating zero.
std::string MakeToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char piece[9];
        std::snprintf(piece, sizeof piece, "%08x", static_cast<unsigned>(device()));
        token += piece;
    }
    return token;
}

// The id is what removal goes by, since two std::function objects cannot be compared with each
// other.
template <class Handler>
struct Registered {
    Messaging::HandlerId id;
    Handler handler;
};

// Runs one handler; a failing handler must not keep the message from the others.
template <class Fn>
void CallGuarded(const Fn& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log("Push handler failed: " + std::string(e.what()));
    }
}

}  // namespace

// The push state of one world.
class PushCenter {
public:
    static constexpr FramePhase kPhase = FramePhase::BeforeUpdate;
    static constexpr double kInboxSeconds = 1;

    static PushCenter& Get() { return PerWorld<PushCenter>::Get(); }

    Messaging::HandlerId Add(Messaging::TokenHandler handler) {
        auto id = nextId_++;
        tokenHandlers_.push_back({id, std::move(handler)});
        return id;
    }
    Messaging::HandlerId Add(Messaging::MessageHandler handler) {
        auto id = nextId_++;
        messageHandlers_.push_back({id, std::move(handler)});
        return id;
    }
    // Both Add overloads draw from one counter, so an id is in at most one of the lists and
    // erasing from both cannot hit a wrong handler.
    void Remove(Messaging::HandlerId id) {
        std::erase_if(tokenHandlers_, [id](const auto& r) { return r.id == id; });
        std::erase_if(messageHandlers_, [id](const auto& r) { return r.id == id; });
    }

    // The token is made at the first request and then kept, so later handlers of this world get
    // the same one. If the handler was removed before this job ran, the loop finds no match and
    // nothing is called.
    void GiveToken(Messaging::HandlerId id) {
        if (token_.empty()) token_ = MakeToken();
        for (const auto& r : tokenHandlers_)
            if (r.id == id) {
                auto handler = r.handler;  // the handler may remove itself
                CallGuarded([&] { handler(token_); });
                // Leaving at once matters: the handler may have changed tokenHandlers_, which
                // would make the loop's iterators invalid.
                return;
            }
    }

    void Receive(const PushMessage& message) {
        if (messageHandlers_.empty()) {
            pending_.push_back(message);
            return;
        }
        // A copy: handlers may add or remove handlers; one removed meanwhile is not called.
        auto handlers = messageHandlers_;
        for (const auto& r : handlers) {
            if (!IsRegistered(r.id)) continue;
            CallGuarded([&] { r.handler(message); });
        }
    }

    // The list is moved out first because Receive can append to pending_ again. With three
    // messages waiting and a sole handler that removes itself on the first, the second and third
    // go back to pending_ in order and wait for the next handler.
    void FlushPending() {
        if (messageHandlers_.empty()) return;
        auto pending = std::move(pending_);
        pending_.clear();
        for (const auto& m : pending) Receive(m);
    }

    std::vector<std::string> topics;

    void Poll() {
        if (inboxBroken_ || Time::realtimeAsDouble() < nextInboxCheck_) return;
        // Counted from now rather than from the last due time, so a long stall is followed by one
        // read, not by several to catch up.
        nextInboxCheck_ = Time::realtimeAsDouble() + kInboxSeconds;
        ReadInbox();
    }

private:
    bool IsRegistered(Messaging::HandlerId id) const {
        return std::any_of(messageHandlers_.begin(), messageHandlers_.end(),
                           [id](const auto& r) { return r.id == id; });
    }

    void ReadInbox() {
        const std::string& folder = Application::persistentDataPath();
        if (folder.empty()) return;
        const std::string path = PathCombine(folder, Messaging::kInboxFile);
        if (!FileExists(path)) return;
        std::string error;
        auto text = ReadFile(path, &error);
        // Deleted before delivery, so a message is never delivered twice; when it cannot be
        // deleted the inbox is no longer read in this run.
        if (std::remove(path.c_str()) != 0) {
            Log("Push inbox " + path + " cannot be removed; it is not read again");
            inboxBroken_ = true;
            return;
        }
        // Checked after the removal, so an unreadable inbox is logged once and not again at every
        // poll.
        if (!text) {
            Log("Push inbox " + path + " cannot be read: " + error);
            return;
        }
        std::vector<std::string> errors;
        auto messages = Messaging::ParseInbox(*text, &errors);
        for (const auto& e : errors) Log("Push inbox " + path + ": " + e);
        for (auto& m : messages) Receive(m);
    }

    std::vector<Registered<Messaging::TokenHandler>> tokenHandlers_;
    std::vector<Registered<Messaging::MessageHandler>> messageHandlers_;
    // Messages that came while no message handler was registered, oldest first.
    std::vector<PushMessage> pending_;
    std::string token_;
    Messaging::HandlerId nextId_ = 1;
    double nextInboxCheck_ = 0;
    // Once set it stays set, and Poll returns early from then on.
    bool inboxBroken_ = false;
};

Messaging::HandlerId Messaging::AddTokenReceived(TokenHandler handler) {
    auto id = PushCenter::Get().Add(std::move(handler));
    // Posting lets the caller have the id before its handler runs. The job carries the id, not the
    // handler, so a removal made in the meantime still counts.
    World::Current().Post([id] { PushCenter::Get().GiveToken(id); });
    return id;
}

Messaging::HandlerId Messaging::AddMessageReceived(MessageHandler handler) {
    auto id = PushCenter::Get().Add(std::move(handler));
    World::Current().Post([] { PushCenter::Get().FlushPending(); });
    return id;
}

void Messaging::RemoveHandler(HandlerId id) {
    if (auto* center = PerWorld<PushCenter>::Find()) center->Remove(id);
}

void Messaging::SubscribeAsync(const std::string& topic) {
    auto& topics = PushCenter::Get().topics;
    // A topic subscribed to twice is listed once, at its first place.
    if (std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
}

std::vector<std::string> Messaging::subscribedTopics() {
    auto* center = PerWorld<PushCenter>::Find();
    return center ? center->topics : std::vector<std::string>{};
}

void Messaging::Deliver(PushMessage message) {
    if (!World::Exists()) {
        Log("Push message from " + message.From + " dropped: nothing is running");
        return;
    }
    World::Current().Post([m = std::move(message)] { PushCenter::Get().Receive(m); });
}

// The line "shop a=1 b=x=y" gives From "shop" and Data with a as "1" and b as "x=y". The first bad
// pair ends its line, and the pairs already read from it are dropped too.
std::vector<PushMessage> Messaging::ParseInbox(const std::string& text, std::vector<std::string>* errors) {
    std::vector<PushMessage> messages;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted as well, so the number in an error matches the line
        // in the file.
        ++number;
        std::istringstream words(line);
        std::string from;
        if (!(words >> from) || from[0] == '#') continue;
        PushMessage message{from, std::nullopt};
        bool ok = true;
        for (std::string pair; ok && words >> pair;) {
            // The first '=' splits the pair, so a value may contain more of them or be empty
            // ("a="), but a key may not be empty.
            auto eq = pair.find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("\"" + pair + "\" is not key=value");
                ok = false;
                continue;
            }
            // Created at the first pair, so that a sender alone leaves Data absent rather than
            // empty.
            if (!message.Data) message.Data.emplace();
            // emplace does not overwrite: for a key already present it returns false, which is how
            // a repeat is noticed.
            if (!message.Data->emplace(pair.substr(0, eq), pair.substr(eq + 1)).second) {
                fail("the key \"" + pair.substr(0, eq) + "\" is given twice");
                ok = false;
            }
        }
        if (ok) messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace engine::sdk
