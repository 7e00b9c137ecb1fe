#pragma once
// Receives push messages and opens the link a message carries. It rides on the configuration
// hook's object (FirebaseSDK::Create), so it lives as long as that and exists once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/Push.h"

class Fcm : public engine::Component {
public:
    static constexpr const char* kTopic = "/topics/global";
    static constexpr const char* kLinkKey = "link";

    // The topic subscription; its outcome is not awaited.
    void Subscribe();
    // The token is neither logged nor kept.
    void OnTokenReceived(const std::string& token);
    // Logs the sender; opens the message's "link" when it has one that is not empty.
    void OnMessageReceived(const engine::sdk::PushMessage& message);

protected:
    // First frame: the handlers are registered, then the topic is subscribed.
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::sdk::Messaging::HandlerId> handlers_;
};
