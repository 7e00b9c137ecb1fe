#pragma once
// Which other apps the device has, by package name. This desktop has none of them: the
// stand-in answers with the packages a test installed and keeps the questions asked.

#include <set>
#include <string>
#include <vector>

namespace engine::platform {

class InstalledApps {
public:
    static bool IsInstalled(const std::string& packageName);

    static void Install(const std::string& packageName) { installed_.insert(packageName); }
    // The package names asked about, in order.
    static const std::vector<std::string>& questions() { return questions_; }
    // Back to the default: nothing installed, no questions asked yet.
    static void Reset();

private:
    static inline std::set<std::string> installed_;
    static inline std::vector<std::string> questions_;
};

}  // namespace engine::platform
