#pragma once
// Whole-file reads and safe writes. A write goes to a temporary name beside the target, is
// flushed to disk and then renamed into place, so a crash never leaves half a file.

#include <optional>
#include <string>

namespace engine {

// The file's bytes; nothing when it is absent (error stays empty) or unreadable (error says why).
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
// False with the reason when the file could not be written; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);
bool FileExists(const std::string& path);

}  // namespace engine
