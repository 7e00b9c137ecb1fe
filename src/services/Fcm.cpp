/*
 * Registers token and message handlers with the messaging service, subscribes to one topic, and
 * routes the link of an arriving message to ServiceLinks.
 */
#include "services/Fcm.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "services/ServiceLinks.h"

using engine::sdk::Messaging;

void Fcm::Start() {
    // The handlers test this reference before each call, since a message may arrive when the
    // component is gone.
    engine::Ref<Fcm> self(this);
    handlers_.push_back(Messaging::AddTokenReceived([self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
    }));
    handlers_.push_back(Messaging::AddMessageReceived([self](const engine::sdk::PushMessage& message) {
        if (self) self->OnMessageReceived(message);
    }));
    Subscribe();
}

void Fcm::OnDestroy() {
    // The ids kept by Start are what allow each handler to be removed.
    for (auto id : handlers_) Messaging::RemoveHandler(id);
    handlers_.clear();
}

void Fcm::Subscribe() {
    Messaging::SubscribeAsync(kTopic);
}

void Fcm::OnTokenReceived(const std::string&) {
    engine::Log("Received a registration token");
}

void Fcm::OnMessageReceived(const engine::sdk::PushMessage& message) {
    engine::Log("Received a new message from: " + ServiceLinks::Printable(message.From));
    // Data is optional and must be tested before the lookup.
    if (!message.Data) return;
    auto link = message.Data->find(kLinkKey);
    if (link == message.Data->end() || link->second.empty()) return;
    ServiceLinks::Open(link->second);
}
