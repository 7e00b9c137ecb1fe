/*
 * Encrypts and decrypts whole content files in memory. The passphrase is hashed to a 32-byte
 * password, the password and salt are stretched into key and IV, and RunCipher makes one pass in
 * the chosen direction. Both directions share these steps, so a change to the hash, the iteration
 * count or the split of the derived bytes makes existing files unreadable.
 */
#include "content/CryptoHelper.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>

namespace Qorvane::Content {

namespace {

constexpr std::size_t kBlock = 16;

// Frees the context on each way out of RunCipher, the throws included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One pass of AES-256-CBC with PKCS7 padding in either direction.
Bytes RunCipher(std::span<const std::uint8_t> input, const CryptoHelper::KeyAndIv& k, bool encrypt) {
    // OpenSSL takes and returns lengths as int. Keeping one block in reserve lets the padded
    // output length, at most input + 16, fit in an int too.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - kBlock) {
        throw CryptoException("Content file too large");
    }
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoException("Cipher context unavailable");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(),
                          encrypt ? 1 : 0) != 1) {
        throw CryptoException("Cipher setup failed");
    }
    // Padding adds 1 to 16 bytes, so 20 plain bytes become 32 and 16 also become 32. One spare
    // block is enough in either direction.
    Bytes out(input.size() + kBlock);
    int written = 0;
    // Empty input skips the update; when encrypting, the final step then still writes one full
    // block of padding.
    if (!input.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1) {
        throw CryptoException("Cipher failed");
    }
    // The final step writes the last padded block when encrypting and checks and strips the
    // padding when decrypting. A wrong key usually shows here as bad padding.
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CryptoException(encrypt ? "Cipher failed" : "Bad padding or length in content file");
    }
    // Cuts the buffer to the bytes really produced: decrypting 32 bytes that hold 20 starts with a
    // buffer of 48 and ends at 20.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

// Hashes exactly size() bytes, so no terminating zero takes part.
std::array<std::uint8_t, 32> CryptoHelper::PasswordBytes(std::string_view passphrase) {
    std::array<std::uint8_t, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), digest.data());
    return digest;
}

// Key and IV come from one 48-byte stream: bytes 0 to 31 are the key, 32 to 47 the IV. The same
// password and salt therefore give the same pair each time.
CryptoHelper::KeyAndIv CryptoHelper::DeriveKeyAndIv(std::span<const std::uint8_t> password,
                                                    std::span<const std::uint8_t, 8> salt) {
    std::array<std::uint8_t, 48> stream{};
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()),
                               static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                               kIterations, static_cast<int>(stream.size()), stream.data()) != 1) {
        throw CryptoException("Key derivation failed");
    }
    KeyAndIv k;
    std::copy(stream.begin(), stream.begin() + 32, k.key.begin());
    std::copy(stream.begin() + 32, stream.end(), k.iv.begin());
    return k;
}

Bytes CryptoHelper::DeCryptContentFile(std::span<const std::uint8_t> bytes) {
    return DeCryptContentFile(bytes, GlobalKey::Load());
}

Bytes CryptoHelper::DeCryptContentFile(std::span<const std::uint8_t> bytes, const ContentKey& key) {
    return AES_Decrypt(bytes, PasswordBytes(key.passphrase), key.salt);
}

// Takes just the salt from the settings, but Load checks the whole file, so a bad passphrase line
// there fails this call too.
Bytes CryptoHelper::AES_Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                                std::span<const std::uint8_t> passwordBytes) {
    return AES_Decrypt(bytesToBeDecrypted, passwordBytes, GlobalKey::Load().salt);
}

Bytes CryptoHelper::AES_Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted,
                                std::span<const std::uint8_t> passwordBytes,
                                std::span<const std::uint8_t, 8> salt) {
    // Checked before the cipher runs so the message says what is wrong.
    if (bytesToBeDecrypted.empty()) throw CryptoException("Content file is empty");
    // Padded output is a multiple of 16 bytes, so a file of 40 bytes (remainder 8) cannot be
    // complete.
    if (bytesToBeDecrypted.size() % kBlock != 0) {
        throw CryptoException("Content file is not a whole number of cipher blocks");
    }
    return RunCipher(bytesToBeDecrypted, DeriveKeyAndIv(passwordBytes, salt), false);
}

// Empty input is allowed: it gives 16 bytes that decrypt back to an empty result.
Bytes CryptoHelper::EnCryptContentFile(std::span<const std::uint8_t> plain, const ContentKey& key) {
    auto password = PasswordBytes(key.passphrase);
    return RunCipher(plain, DeriveKeyAndIv(password, key.salt), true);
}

}  // namespace Qorvane::Content
