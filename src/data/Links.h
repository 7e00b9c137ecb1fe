#pragma once
// A link is a slot through which a lower layer reaches a higher one (the save reaching the
// header bar, a download reaching the home list). The composition root fills every link once,
// and checks them all when a scene has been built: an empty link is a wiring fault, reported
// by name, never a quiet default.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace links {

// Logs "link not connected: <name>" (once per name).
void ReportMissing(const std::string& name);

// Calls a link; an empty one is reported and gives fallback.
template <class R, class... Params, class... Args>
R Call(const std::function<R(Params...)>& link, const char* name, R fallback, Args&&... args) {
    if (link) return link(std::forward<Args>(args)...);
    ReportMissing(name);
    return fallback;
}

template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& link, const char* name, Args&&... args) {
    if (link) return link(std::forward<Args>(args)...);
    ReportMissing(name);
}

// Collects the empty links of the structs it is shown (each struct's CheckLinks lists its
// links by name).
class LinkCheck {
public:
    template <class F>
    void operator()(const char* name, const std::function<F>& link) {
        if (!link) Missing(name);
    }
    const std::vector<std::string>& missing() const { return missing_; }

private:
    void Missing(const char* name);
    std::vector<std::string> missing_;
};

}  // namespace links
