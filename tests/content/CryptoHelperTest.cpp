/*
 * Pins the content encryption to known answers and checks how keys are read from settings text. A
 * passphrase is first turned into password bytes, which together with the salt give the AES key
 * and IV; the fixtures fix each stage, so a failure shows which stage changed. The same ContentKey
 * type comes out of the settings parser, whose tests cover accepted spellings, rejected ones, a
 * missing file and the file in the assets folder.
 */
#include "content/CryptoHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using namespace Qorvane::Content;

namespace {

// Reads two digits per byte; an odd last digit is dropped, so "abc" gives the single byte ab.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Writes lower case with the high half of each byte first, which must match the spelling of the
// expected strings since they are compared as text.
std::string ToHex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A key for tests only; the values below were computed once with Python's hashlib and the
// openssl command line tool (enc -aes-256-cbc -K .. -iv ..).
ContentKey TestKey() {
    return ContentKey{"TestOnlyPassphrase0001", {1, 2, 3, 4, 5, 6, 7, 8}};
}

const char* kFixtureMidi =
    "4d546864000000060000000101e04d54726b0000001400ff510307a12000904a648360804a0000ff2f00";
// 48 bytes, three cipher blocks: the 42 plain bytes above plus 6 bytes of padding.
const char* kFixtureBin =
    "c57dd5aa0b47c6036c4d13867568876f595157577c8e69badb566efc1a3f27a61de2bf440bc93d4d40bef1296708c8f5";
// 01..0f 00 encrypted with -nopad: its last plain byte, 0x00, is no PKCS7 padding.
const char* kBadPaddingBin = "2711ad13e522f22f2071f5d4e44e0add";

}  // namespace

// Password and key are 32 bytes and the IV 16. Changing any of these values would make content
// files that are already encrypted unreadable.
TEST(CryptoHelper, DerivesPasswordKeyAndIvOfKnownAnswer) {
    ContentKey k = TestKey();
    auto password = CryptoHelper::PasswordBytes(k.passphrase);
    EXPECT_EQ(ToHex(password), "de8da507dd9ee7fc9c0e2f780ea68566730cab3c8a55caaf34c5c15a875a040b");
    auto derived = CryptoHelper::DeriveKeyAndIv(password, k.salt);
    EXPECT_EQ(ToHex(derived.key), "61c66873f693b0962f9ace02b18adaea6ef6e6db52151d035c582d278c99db3c");
    EXPECT_EQ(ToHex(derived.iv), "624c1988ba5d429be5481be1e8aaca7c");
}

TEST(CryptoHelper, FileFromStandardToolDecryptsToExactBytes) {
    Bytes plain = CryptoHelper::DeCryptContentFile(FromHex(kFixtureBin), TestKey());
    EXPECT_EQ(ToHex(plain), kFixtureMidi);
    // Encryption has no random part, since the IV comes from passphrase and salt. Equal input and
    // key therefore give equal bytes.
    EXPECT_EQ(CryptoHelper::EnCryptContentFile(plain, TestKey()), FromHex(kFixtureBin));
}

TEST(CryptoHelper, UnreadableInputsFail) {
    Bytes good = FromHex(kFixtureBin);
    // One whole block and one byte more, so the length check has to catch it.
    Bytes seventeen(good.begin(), good.begin() + 17);
    Bytes wrongKeyBin = CryptoHelper::EnCryptContentFile(FromHex(kFixtureMidi), TestKey());
    ContentKey other = TestKey();
    // A single changed salt bit alters the derived key material. All inputs are fixed, so the
    // outcome does not vary between runs.
    other.salt[0] ^= 1;
    struct Case {
        const char* name;
        Bytes input;
        ContentKey key;
    } cases[] = {
        {"17 bytes", seventeen, TestKey()},
        {"bad padding", FromHex(kBadPaddingBin), TestKey()},
        {"empty", {}, TestKey()},
        {"other salt", wrongKeyBin, other},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(CryptoHelper::DeCryptContentFile(c.input, c.key), CryptoException) << c.name;
    }
}

TEST(GlobalKey, ParsesSettingsAndRejectsBadOnes) {
    // Mixes the spellings the parser must accept: a comment line, a CRLF line end that must not
    // become part of the passphrase, and spaces around the equals sign.
    ContentKey k =
        GlobalKey::Parse("# comment\npassphrase=TestOnlyPassphrase0001\r\nsalt = 0102030405060708\n");
    EXPECT_EQ(k.passphrase, "TestOnlyPassphrase0001");
    EXPECT_EQ(k.salt, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

    // In order: passphrase too short, salt of seven bytes, salt with digits that are not hex, no
    // salt, no passphrase, a space inside the passphrase, and a line without an equals sign.
    const char* bad[] = {
        "passphrase=short\nsalt=0102030405060708\n",
        "passphrase=TestOnlyPassphrase0001\nsalt=01020304050607\n",
        "passphrase=TestOnlyPassphrase0001\nsalt=01020304050607zz\n",
        "passphrase=TestOnlyPassphrase0001\n",
        "salt=0102030405060708\n",
        "passphrase=TestOnly Passphrase0001\nsalt=0102030405060708\n",
        "passphrase\n",
    };
    for (const char* text : bad) EXPECT_THROW(GlobalKey::Parse(text), CryptoException) << text;
}

TEST(GlobalKey, MissingSettingsFileIsLoggedAndFails) {
    engine::LogCapture log;
    // The directory itself does not exist, so no leftover file in the temp folder can make the
    // load succeed.
    auto path =
        (std::filesystem::temp_directory_path() / "no-such-dir-beatroll" / "content.settings").string();
    EXPECT_THROW(GlobalKey::LoadFrom(path), CryptoException);
    EXPECT_TRUE(log.Contains("Content settings missing: " + path));
}

TEST(GlobalKey, ShippedSettingsFileIsValid) {
    ContentKey k = GlobalKey::LoadFrom(std::string(BEATROLL_SOURCE_DIR) + "/assets/content.settings");
    EXPECT_EQ(k.passphrase.size(), GlobalKey::kPassphraseLength);
}
