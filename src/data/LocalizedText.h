#pragma once
// Binds an interface text to a language-table key and refreshes it on every language change.
//
// The text itself is written through a callback given the owning object, so a cloned object
// writes into its own text; whoever builds the object sets it.

#include <functional>
#include <string>

#include "data/LocalizationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LocalizedText : public engine::Component {
public:
    using TextWriter = std::function<void(engine::GameObject& owner, const std::string& text)>;

    std::string key;
    TextWriter text;

    LocalizedText() = default;
    // A copy has its own subscription, made when it wakes.
    LocalizedText(const LocalizedText& o) : Component(o), key(o.key), text(o.text) {}

    // Sets the key and shows its text at once.
    void ChangeKey(std::string newKey);
    // Sets where the text goes and shows the current text there at once.
    void SetTextWriter(TextWriter writer);
    // Shows the text of key now.
    void Refresh();

protected:
    // Subscribes to the manager's language changes when a manager exists, and shows the text.
    void Awake() override;
    // Drops the subscription while the manager still exists.
    void OnDestroy() override;

private:
    engine::Ref<LocalizationManager> subscribedTo_;
    int handler_ = 0;
};
