/*
 * Keeps one random identifier in the preference store. UniqueIdentifier reads the stored text,
 * accepts it only if IsUuid passes, and otherwise has NewUuid build a value that it writes back
 * for later calls to read. The advertising request is separate: it keeps nothing and answers with
 * an empty string.
 */
#include "engine/platform/DeviceIdentity.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {
constexpr const char* kDeviceUidKey = "device_uid";
}

void DeviceIdentity::RequestAdvertisingIdentifier(std::function<void(const std::string&)> answer) {
    if (!answer) return;
    // With a world, the answer is posted to it rather than given inside this call.
    if (World::Exists())
        World::Current().Post([answer = std::move(answer)] { answer(""); });
    else
        answer("");
}

std::string DeviceIdentity::UniqueIdentifier() {
    std::string stored = PlayerPrefs::GetString(kDeviceUidKey);
    if (IsUuid(stored)) return stored;
    if (!stored.empty()) Log("The stored device identifier is not a UUID; a new one is made");
    std::string made = NewUuid();
    PlayerPrefs::SetString(kDeviceUidKey, made);
    return made;
}

std::string DeviceIdentity::NewUuid() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = device();
        // Each 32-bit word fills four bytes, lowest first, so four words make all sixteen.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits a byte put these dashes at text positions 8, 13, 18 and 23, where IsUuid
        // looks for them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

bool DeviceIdentity::IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
