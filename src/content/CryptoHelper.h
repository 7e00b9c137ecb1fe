#pragma once
// Song note files (.bin) are whole Standard MIDI Files encrypted with AES-256-CBC and PKCS7
// padding; key and IV come from PBKDF2-HMAC-SHA1 over the SHA-256 of the content passphrase.
// There is no header and no stored IV. Every failure throws CryptoException.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "content/GlobalKey.h"

namespace Qorvane::Content {

using Bytes = std::vector<std::uint8_t>;

class CryptoHelper {
public:
    static constexpr int kIterations = 1000;

    struct KeyAndIv {
        std::array<std::uint8_t, 32> key{};
        std::array<std::uint8_t, 16> iv{};
    };

    // SHA-256 of the passphrase's bytes: the PBKDF2 password.
    static std::array<std::uint8_t, 32> PasswordBytes(std::string_view passphrase);
    // The first 48 bytes of PBKDF2-HMAC-SHA1(password, salt, 1000): key, then IV.
    static KeyAndIv DeriveKeyAndIv(std::span<const std::uint8_t> password,
                                   std::span<const std::uint8_t, 8> salt);

    // Decrypts with the key of the settings file.
    static Bytes DeCryptContentFile(std::span<const std::uint8_t> bytes);
    static Bytes DeCryptContentFile(std::span<const std::uint8_t> bytes, const ContentKey& key);
    // The password is the 32-byte digest; the salt is the settings file's.
    static Bytes AES_Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                             std::span<const std::uint8_t> passwordBytes);
    static Bytes AES_Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                             std::span<const std::uint8_t> passwordBytes,
                             std::span<const std::uint8_t, 8> salt);

    // The inverse, for the tools that make content.
    static Bytes EnCryptContentFile(std::span<const std::uint8_t> plain, const ContentKey& key);
};

}  // namespace Qorvane::Content
