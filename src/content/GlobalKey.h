#pragma once
// The content key (passphrase and salt) of the song note files, read from a settings file
// so that the values ship with the build rather than with the code.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Qorvane::Content {

// A failure to derive a key or to decrypt; the caller treats the file as unreadable.
class CryptoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentKey {
    std::string passphrase;  // 22 printable ASCII characters
    std::array<std::uint8_t, 8> salt{};
};

class GlobalKey {
public:
    static constexpr std::size_t kPassphraseLength = 22;
    static constexpr const char* kSettingsFile = "content.settings";

    // The content passphrase of the settings file.
    static std::string GetMidiKey() { return Load().passphrase; }
    // The key from "content.settings" in the assets folder. Throws CryptoException (and logs)
    // when the file is missing or malformed.
    static ContentKey Load();
    static ContentKey LoadFrom(const std::string& path);
    // Lines "passphrase=..." and "salt=<16 hex digits>"; '#' starts a comment line.
    static ContentKey Parse(std::string_view text);
    static std::string SettingsPath();
};

}  // namespace Qorvane::Content
