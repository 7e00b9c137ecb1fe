/*
 * Keeps one interface text in step with the language table: waking, a new key, a new writer and a
 * language change all lead to Refresh.
 */
#include "data/LocalizedText.h"

#include <utility>

#include "engine/core/GameObject.h"

void LocalizedText::Awake() {
    if (LocalizationManager::instance) {
        subscribedTo_ = LocalizationManager::instance;
        engine::Ref<LocalizedText> self(this);
        handler_ = subscribedTo_->OnLanguageChange.Add([self] {
            if (self) self->Refresh();
        });
    }
    Refresh();
}

void LocalizedText::OnDestroy() {
    // Goes to the manager subscribed to, since handler_ is an id in that manager's list.
    if (subscribedTo_) subscribedTo_->OnLanguageChange.Remove(handler_);
    subscribedTo_.reset();
}

void LocalizedText::ChangeKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void LocalizedText::SetTextWriter(TextWriter writer) {
    text = std::move(writer);
    Refresh();
}

void LocalizedText::Refresh() {
    // Without a writer nothing is shown yet; SetTextWriter refreshes once there is one.
    if (text) text(gameObject(), LocalizationManager::GetString(key));
}
