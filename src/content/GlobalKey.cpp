/*
 * Reads the passphrase and salt from a small text file of name=value lines. Load finds the path
 * and hands it to LoadFrom, which reads the whole file and passes the text to Parse, where the
 * format is checked. Nothing is cached, so each Load opens the file again and sees its current
 * content.
 */
#include "content/GlobalKey.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Qorvane::Content {

namespace {

// Drops '\r' at the end because the file is opened in binary mode, where Windows line ends keep
// it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Returns -1 for a character that is not a hex digit; ParseSalt relies on this to reject the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length test comes first and keeps both indices in range. Each pair gives one byte, high
// digit first: "1f" is 1 * 16 + 15 = 31.
std::optional<std::array<std::uint8_t, 8>> ParseSalt(std::string_view hex) {
    std::array<std::uint8_t, 8> salt{};
    if (hex.size() != salt.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        int hi = HexValue(hex[2 * i]);
        int lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        salt[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return salt;
}

// The range starts at 0x21, so a space fails. Bytes from 0x80 up fail whether char is signed
// (below 0x21) or unsigned (above 0x7E).
bool IsPrintableAscii(std::string_view s) {
    for (char c : s) {
        if (c < 0x21 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace

// Cuts one line at a time off the front of text. A repeated name overwrites the earlier value, and
// unknown names are ignored.
ContentKey GlobalKey::Parse(std::string_view text) {
    std::optional<std::string> passphrase;
    std::optional<std::array<std::uint8_t, 8>> salt;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; text then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first '=', so a value may itself contain '='.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) throw CryptoException("Content settings: line without '='");
        std::string_view name = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (name == "passphrase") {
            passphrase = std::string(value);
        } else if (name == "salt") {
            salt = ParseSalt(value);
            if (!salt) throw CryptoException("Content settings: salt must be 16 hex digits");
        }
    }
    // The passphrase is checked after the loop, so the last one given counts, while a bad salt
    // already fails at its own line.
    if (!passphrase || passphrase->size() != kPassphraseLength || !IsPrintableAscii(*passphrase)) {
        throw CryptoException("Content settings: passphrase must be 22 printable ASCII characters");
    }
    if (!salt) throw CryptoException("Content settings: salt missing");
    return ContentKey{*passphrase, *salt};
}

ContentKey GlobalKey::LoadFrom(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test and fails in Parse with the passphrase message.
    if (!in) {
        std::string message = "Content settings missing: " + path;
        engine::Log(message);
        throw CryptoException(message);
    }
    try {
        return Parse(text.str());
    } catch (const CryptoException& e) {
        // The path goes into the log alone; the rethrown exception keeps its type and message.
        engine::Log(std::string(e.what()) + " in " + path);
        throw;
    }
}

ContentKey GlobalKey::Load() {
    return LoadFrom(SettingsPath());
}

// The default folder is used when assetsPath() is empty.
std::string GlobalKey::SettingsPath() {
    std::string assets = engine::Application::assetsPath();
    if (assets.empty()) assets = engine::Application::DefaultAssetsPath();
    return engine::PathCombine(assets, kSettingsFile);
}

}  // namespace Qorvane::Content
