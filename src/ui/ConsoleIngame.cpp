/*
 * Collects the engine's log lines and shows them in a scrolling window with three buttons. A log
 * sink puts each line into a shared queue under a mutex; Update moves the queue into entries_ and
 * rebuilds the text only when something changed. The queue is the only part other threads touch,
 * so entries_ and the widgets need no lock. Build creates the widgets and links them to the
 * component.
 */
#include "ui/ConsoleIngame.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "ui/UIBuild.h"

void ConsoleIngame::Awake() {
    // The sink holds the queue, not the console, so a line logged while it goes is harmless.
    std::weak_ptr<Pending> queue = pending_;
    sinkId_ = engine::LogSinks::Add([queue](std::string_view line) {
        if (auto q = queue.lock()) {
            std::lock_guard lock(q->mutex);
            // The line is copied into a string here, since the view is not to be relied on after
            // the sink returns.
            q->lines.emplace_back(line);
        }
    });
}

void ConsoleIngame::OnDestroy() {
    if (sinkId_ >= 0) engine::LogSinks::Remove(sinkId_);
    sinkId_ = -1;
}

void ConsoleIngame::Update() {
    TakePending();
    if (dirty_) Refresh();
}

// The swap empties the queue in one short step, so logging threads do not wait while the entries
// are moved and trimmed.
void ConsoleIngame::TakePending() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(pending_->mutex);
        lines.swap(pending_->lines);
    }
    if (lines.empty()) return;
    for (auto& line : lines) entries_.push_back({std::move(line), 1});
    // With 2003 entries the first three are dropped, which leaves the newest 2000.
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
    dirty_ = true;
}

void ConsoleIngame::Clear() {
    {
        // The queue is emptied too, or lines logged just before the click would reappear at the
        // next Update.
        std::lock_guard lock(pending_->mutex);
        pending_->lines.clear();
    }
    entries_.clear();
    dirty_ = true;
}

std::vector<std::string> ConsoleIngame::VisibleLines() const {
    std::vector<std::string> shown;
    if (!collapse) {
        for (const auto& e : entries_) shown.push_back(e.line);
        return shown;
    }
    // Merges equal lines even when others stand between them, in order of first appearance: A, B,
    // A gives "A (2)", "B". The keys are views into entries_, which does not change here; views
    // into shown would break as it grows.
    std::map<std::string_view, std::size_t> firstAt;
    std::vector<int> counts;
    for (const auto& e : entries_) {
        auto [it, fresh] = firstAt.try_emplace(e.line, shown.size());
        if (fresh) {
            shown.push_back(e.line);
            counts.push_back(0);
        }
        counts[it->second] += e.count;
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (counts[i] > 1) shown[i] += " (" + std::to_string(counts[i]) + ")";
    return shown;
}

std::string ConsoleIngame::SavePath() const {
    return engine::Application::persistentDataPath() + "/logs.ini";
}

bool ConsoleIngame::Save() {
    // Brings in lines logged since the last Update, so the file includes them.
    TakePending();
    std::string text;
    for (const auto& e : entries_) text += e.line + "\n";
    std::string error;
    if (engine::WriteFileAtomically(SavePath(), text, &error)) return true;
    engine::Log("Console: cannot save " + SavePath() + ": " + error);
    return false;
}

void ConsoleIngame::Refresh() {
    dirty_ = false;
    if (!logText) return;
    std::string text;
    auto lines = VisibleLines();
    for (const auto& line : lines) text += line + "\n";
    logText->text = std::move(text);
    auto& rect = UIBuild::RectOf(logText->gameObject());
    // Ten lines make the text 340 high. The height is set before scrolling because the position is
    // a fraction of it, with 0 at the bottom.
    rect.sizeDelta.y = kLineHeight * static_cast<float>(lines.size());
    if (autoBottom && scroll) scroll->SetVerticalNormalizedPosition(0);
}

ConsoleIngame& ConsoleIngame::Build(engine::GameObject& parent) {
    auto& window = UIBuild::Panel(parent, "Console", {1000, 1400}, {0, 0, 0, 0.8f});
    auto& view = UIBuild::Rect(window.gameObject(), "View", {960, 1200});
    view.transform().SetLocalPosition({0, 60, 0});
    auto& scroll = view.gameObject().AddComponent<engine::gui::ScrollRect>();
    scroll.horizontal = false;
    auto& text = UIBuild::Label(view.gameObject(), "Log", {960, 0}, 26);
    auto& textRect = UIBuild::RectOf(text.gameObject());
    // With the pivot at the top edge the text grows downwards as lines are added.
    textRect.pivot = {0.5f, 1};
    scroll.content = engine::Ref<engine::gui::RectTransform>(&textRect);
    auto& console = window.gameObject().AddComponent<ConsoleIngame>();
    console.logText = engine::Ref<engine::gui::Text>(&text);
    console.scroll = engine::Ref<engine::gui::ScrollRect>(&scroll);
    const char* captions[] = {"Clear", "Collapse", "Auto Bottom"};
    for (int i = 0; i < 3; ++i) {
        auto& button =
            UIBuild::ButtonBox(window.gameObject(), captions[i], {300, 120}, "btn_bg_0", captions[i]);
        button.transform().SetLocalPosition({-320.0f + 320.0f * static_cast<float>(i), -620, 0});
        engine::Ref<ConsoleIngame> self(&console);
        button.onClick.AddListener([self, i] {
            if (!self) return;
            if (i == 0) self->Clear();
            if (i == 1) self->Collapse();
            if (i == 2) self->AutoBottom();
        });
    }
    return console;
}
