#include "data/Ultilities.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

std::vector<std::string> Ultilities::GetAndroidExternalStoragePath() {
    return {};
}

std::string Ultilities::GetParentFolder(const std::string& folder) {
    if (folder.empty()) {
        engine::Log("GetParentFolder: empty path");
        return {};
    }
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(folder), ec);
    if (ec) {
        engine::Log("GetParentFolder: " + folder + ": " + ec.message());
        return {};
    }
    full = full.lexically_normal();
    // "/a/b/" names the folder b, so its trailing separator must not count as a level.
    if (!full.has_filename() && full != full.root_path()) full = full.parent_path();
    if (full == full.root_path()) return {};
    return full.parent_path().string();
}

bool Ultilities::CanReadDirectory(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec) || ec) return false;
    fs::directory_iterator it(path, ec);
    if (ec) return false;
    // Walk the whole listing: a folder can fail part way through.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return false;
    }
    return !ec;
}
