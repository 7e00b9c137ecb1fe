/*
 * Reads whole files into strings and replaces files through TempFile, reporting failure by the
 * return value and an optional message.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/TempFile.h"

namespace engine {

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file sets the failbit on ss, not on f, so it passes the check below and comes back
    // as an empty string, distinct from nothing.
    ss << f.rdbuf();
    if (f.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return ss.str();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string why;
    auto file = TempFile::Create(path, why);
    // The chain stops at the first failure, so Commit is reached only after Write has succeeded.
    bool ok = file && file->Write(bytes.data(), bytes.size(), why) && file->Commit(why);
    if (!ok && error) *error = why;
    return ok;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
