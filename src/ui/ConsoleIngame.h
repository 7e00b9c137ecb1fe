#pragma once
// Development aid: the log in a window with "Clear", "Collapse" and "Auto Bottom" buttons, and a
// save of the lines to "/logs.ini" under the persistent folder. Nothing in the shipped game
// creates it. Lines may be logged from any thread; they are taken in on the main thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"

class ConsoleIngame : public engine::Component {
public:
    struct Entry {
        std::string line;
        int count = 1;  // repeats of the line, shown when collapsed
    };
    static constexpr std::size_t kMaxEntries = 2000;  // the oldest go first
    static constexpr float kLineHeight = 34;

    bool collapse = false;
    bool autoBottom = true;
    engine::Ref<engine::gui::Text> logText;
    engine::Ref<engine::gui::ScrollRect> scroll;

    void Clear();
    void Collapse() { collapse = !collapse, dirty_ = true; }
    void AutoBottom() { autoBottom = !autoBottom, dirty_ = true; }
    // Writes every kept line (not collapsed); false, logged, when it cannot be written.
    bool Save();
    std::string SavePath() const;
    // The lines as the window shows them: repeats merged with their count when collapsed.
    std::vector<std::string> VisibleLines() const;
    const std::vector<Entry>& entries() const { return entries_; }

    // A console window under a canvas object: the scrolled log and the three buttons.
    static ConsoleIngame& Build(engine::GameObject& parent);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    void TakePending();
    void Refresh();

    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    std::vector<Entry> entries_;
    int sinkId_ = -1;
    bool dirty_ = false;
};
