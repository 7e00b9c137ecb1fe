#include "engine/prefs/MoveAside.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// What a copy needs to open with the original's last commits.
constexpr const char* kCopiedCompanions[] = {"-wal", "-journal"};
constexpr int kMaxTries = 1000;

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as taken.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFree(const std::string& name) {
    if (Exists(name)) return false;
    for (const char* suffix : kCompanions)
        if (Exists(name + suffix)) return false;
    return true;
}

// The first free "<path>.broken-<now>[-n]", or empty.
std::string FreeName(const std::string& path, std::time_t now) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(now));
    for (int i = 1; i <= kMaxTries; ++i) {
        std::string name = i == 1 ? base : base + "-" + std::to_string(i);
        if (IsFree(name)) return name;
    }
    return "";
}

}  // namespace

std::string MoveAside(const std::string& path, std::time_t now, std::string& error) {
    std::string target = FreeName(path, now);
    if (target.empty()) {
        error = "no free name beside it";
        return "";
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A companion left behind would be read as part of the fresh store.
    for (const char* suffix : kCompanions) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    return target;
}

std::string CopyAside(const std::string& path, std::time_t now, std::string& error) {
    std::string target = FreeName(path, now);
    if (target.empty()) {
        error = "no free name beside it";
        return "";
    }
    std::error_code ec;
    fs::copy_file(path, target, ec);
    for (const char* suffix : kCopiedCompanions) {
        if (ec || !Exists(path + suffix)) continue;
        fs::copy_file(path + suffix, target + suffix, ec);
    }
    if (!ec) return target;
    // Half a copy would open as a store that never existed.
    error = ec.message();
    std::error_code ignored;
    fs::remove(target, ignored);
    for (const char* suffix : kCopiedCompanions) fs::remove(target + suffix, ignored);
    return "";
}

}  // namespace engine
