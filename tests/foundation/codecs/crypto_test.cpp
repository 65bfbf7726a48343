#include "foundation/codecs/crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_dir.h"

using testing_support::TempDir;

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::vector<std::uint8_t> Unhex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Runs a shell command and answers its standard output; fails the test on a
// non-zero exit.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

// "AB:CD:..." or "abcd..." output of openssl to lower-case hex.
std::string CleanHex(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
    return out;
}

const std::uint8_t kKey[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

TEST(Crypto, EncryptedBlocksDecryptWithOpenssl) {
    TempDir dir;
    // 70 bytes: the counter runs over several blocks and ends mid-block.
    std::string plain;
    for (int i = 0; i < 70; ++i) plain += static_cast<char>('A' + i % 26);
    CQZ_Bytes block;
    std::size_t length = 0;
    ASSERT_TRUE(EncryptAesCtr(kKey, reinterpret_cast<const std::uint8_t*>(plain.data()),
                              plain.size(), &block, &length));
    ASSERT_EQ(length, plain.size() + 48);
    dir.write("ct.bin", std::string(reinterpret_cast<char*>(block.get()) + 16, plain.size()));
    const std::string decrypted =
        RunCommand("openssl enc -d -aes-256-ctr -K " + Hex(kKey, 32) + " -iv " +
                   Hex(block.get(), 16) + " -in " + (dir / "ct.bin").string());
    EXPECT_EQ(decrypted, plain);
    // The tag is the keyed digest of vector + ciphertext.
    CQZ_Bytes tag = ComputeKeyedDigest(block.get(), length - 32, kKey, 32);
    EXPECT_EQ(0, std::memcmp(tag.get(), block.get() + length - 32, 32));
}

TEST(Crypto, BlocksRoundTripAndRejectAnyChange) {
    const std::u16string text = u"wifi pässword";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size() * 2;
    CQZ_Bytes a, b;
    std::size_t length = 0;
    EncryptAesCtr(kKey, bytes, n, &a, &length);
    EncryptAesCtr(kKey, bytes, n, &b, nullptr);
    EXPECT_NE(0, std::memcmp(a.get(), b.get(), length));  // fresh vector every time

    CQZ_Bytes plain = DecryptAesCtr(a.get(), length, kKey, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(0, std::memcmp(plain.get(), bytes, n));
    // At least 24 zero characters follow the text.
    const auto* wide = reinterpret_cast<const char16_t*>(plain.get());
    for (std::size_t i = text.size(); i < text.size() + 24; ++i) EXPECT_EQ(wide[i], 0);

    for (std::size_t at :
         {std::size_t(0), std::size_t(15), std::size_t(16), n + 15, n + 16, length - 1}) {
        std::vector<std::uint8_t> damaged(a.get(), a.get() + length);
        damaged[at] ^= 1;
        EXPECT_FALSE(DecryptAesCtr(damaged.data(), length, kKey, false)) << "byte " << at;
    }
    std::uint8_t otherKey[32] = {};
    EXPECT_FALSE(DecryptAesCtr(a.get(), length, otherKey, false));
}

TEST(Crypto, EmptyAndShortInputs) {
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(kKey, nullptr, 0, &block, &length);
    ASSERT_EQ(length, 48u);
    CQZ_Bytes plain = DecryptAesCtr(block.get(), length, kKey, false);
    ASSERT_TRUE(plain);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(plain[i], 0);
    // Too short to hold a vector and a tag: refused, never read past the end.
    for (std::size_t shortLength : {0, 1, 16, 47}) {
        std::vector<std::uint8_t> data(block.get(), block.get() + shortLength);
        EXPECT_FALSE(DecryptAesCtr(data.data(), shortLength, kKey, false));
    }
    EXPECT_FALSE(DecryptAesCtr(nullptr, 48, kKey, false));
    EXPECT_FALSE(DecryptAesCtr(nullptr, 0, kKey, true));
}

TEST(Crypto, Pbkdf2MatchesPublishedVectorAndOpenssl) {
    // RFC 7914, section 11: PBKDF2-HMAC-SHA256 ("passwd", "salt", 1), first 32 bytes.
    CQZ_Bytes key = DeriveKeyPbkdf2("passwd", "salt", 1);
    ASSERT_TRUE(key);
    EXPECT_EQ(Hex(key.get(), 32),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    EXPECT_EQ(key[32], 0);

    for (unsigned iterations : {10u, 550u, 1500u}) {
        CQZ_Bytes derived = DeriveKeyPbkdf2("pass phrase", "4711", iterations);
        ASSERT_TRUE(derived);
        const std::string expected = CleanHex(
            RunCommand("openssl kdf -keylen 32 -kdfopt digest:SHA256 -kdfopt pass:'pass phrase' "
                       "-kdfopt salt:4711 -kdfopt iter:" +
                       std::to_string(iterations) + " PBKDF2"));
        EXPECT_EQ(Hex(derived.get(), 32), expected);
        CQZ_Bytes again = DeriveKeyPbkdf2("pass phrase", "4711", iterations);
        EXPECT_EQ(0, std::memcmp(derived.get(), again.get(), 33));
    }
}

TEST(Crypto, KeyedDigestIsPbkdf2WithDataAsPassword) {
    const std::uint8_t data[] = {1, 2, 3, 0, 5};
    CQZ_Bytes digest = ComputeKeyedDigest(data, sizeof data, kKey, 32);
    const std::string expected = CleanHex(RunCommand(
        "openssl kdf -keylen 32 -kdfopt digest:SHA256 -kdfopt hexpass:" + Hex(data, sizeof data) +
        " -kdfopt hexsalt:" + Hex(kKey, 32) +
        " -kdfopt iter:" + std::to_string(KEYED_DIGEST_ITERATIONS) + " PBKDF2"));
    EXPECT_EQ(Hex(digest.get(), 32), expected);
    EXPECT_EQ(digest[32], 0);
}

TEST(Crypto, Sha256MatchesFipsVectors) {
    struct Case {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Sha256HexOfString(c.text).get(), c.hex);
        const std::u16string wide(c.text, c.text + std::strlen(c.text));
        EXPECT_STREQ(Sha256HexOfText(wide.c_str()).get(), c.hex);
        CQZ_Bytes digest =
            ComputeSha256(reinterpret_cast<const std::uint8_t*>(c.text), std::strlen(c.text));
        std::string upper = Hex(digest.get(), 32);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
        EXPECT_EQ(upper, c.hex);
        EXPECT_EQ(digest[32], 0);
    }
    EXPECT_STREQ(Sha256HexOfText(nullptr).get(), Sha256HexOfString("").get());
    // Wide text hashes its UTF-8 form.
    EXPECT_STREQ(Sha256HexOfText(u"é").get(), Sha256HexOfString("\xC3\xA9").get());
}

TEST(Crypto, RsaOutputDecryptsWithThePrivateKey) {
    TempDir dir;
    const std::string pem = (dir / "key.pem").string();
    RunCommand("openssl genrsa -out " + pem + " 2048 2>/dev/null");
    const std::string modulusLine = RunCommand("openssl rsa -in " + pem + " -noout -modulus");
    RSA_PUBLIC_KEY key;
    key.modulus = Unhex(CleanHex(modulusLine.substr(modulusLine.find('=') + 1)));
    key.exponent = {0x01, 0x00, 0x01};
    ASSERT_EQ(key.modulus.size(), 256u);

    std::vector<std::uint8_t> message(245);
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<std::uint8_t>(i * 7 + 1);
    CIPHER_BLOCK* block = RsaEncryptPkcs1(message.data(), message.size(), key);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->count, 256u);
    dir.write("rsa.bin", std::string(reinterpret_cast<char*>(block->bytes), block->count));
    FreeCipherBlock(block);
    const std::string plain =
        RunCommand("openssl pkeyutl -decrypt -inkey " + pem +
                   " -pkeyopt rsa_padding_mode:pkcs1 -in " + (dir / "rsa.bin").string());
    EXPECT_EQ(plain, std::string(message.begin(), message.end()));

    message.push_back(0);
    EXPECT_EQ(RsaEncryptPkcs1(message.data(), message.size(), key), nullptr);  // 246 bytes
}

}  // namespace

#include "foundation/codecs/base64.h"
#include "foundation/files/file_path.h"

namespace {

TEST(Crypto, Base64BlocksDecryptLikeRawOnes) {
    const std::string plain = "base64 please";
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(kKey, reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), &block,
                  &length);
    CQZ_ByteVector text;
    Base64Encode(block.get(), length, text);
    text.insert(text.begin() + 10, '\n');  // line breaks are skipped
    CQZ_Bytes decoded = DecryptAesCtr(text.data(), text.size(), kKey, true);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get())), plain);
    const std::string tooShort = "AAAA";
    EXPECT_FALSE(DecryptAesCtr(reinterpret_cast<const std::uint8_t*>(tooShort.data()),
                               tooShort.size(), kKey, true));
}

TEST(Crypto, FilesEncryptIntoBlocks) {
    TempDir dir;
    const std::string content(1000, 'z');
    const CQZ_FilePath source(
        CQZ_String::FromUtf8(dir.write("in.bin", content).string()).ToWString());
    const CQZ_FilePath target(CQZ_String::FromUtf8((dir / "out.bin").string()).ToWString());
    ASSERT_TRUE(EncryptToFile(kKey, source, target));
    const std::string block = dir.read("out.bin");
    ASSERT_EQ(block.size(), content.size() + 48);
    CQZ_Bytes plain = DecryptAesCtr(reinterpret_cast<const std::uint8_t*>(block.data()),
                                    block.size(), kKey, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.get()), content.size()), content);

    EXPECT_FALSE(EncryptToFile(kKey, CQZ_FilePath(), target));
    EXPECT_FALSE(EncryptToFile(kKey, CQZ_FilePath(u"/nowhere/in.bin"), target));
    EXPECT_FALSE(EncryptToFile(kKey, source, CQZ_FilePath()));
    EXPECT_FALSE(EncryptToFile(kKey, source, CQZ_FilePath(u"/nowhere/out.bin")));
}

}  // namespace

namespace {

TEST(Crypto, RsaRefusesUnusableKeys) {
    const std::uint8_t message[4] = {1, 2, 3, 4};
    const RSA_PUBLIC_KEY keys[] = {
        {},                                            // nothing at all
        {{0x00}, {0x01, 0x00, 0x01}},                  // zero modulus
        {std::vector<std::uint8_t>(8, 0xFF), {0x03}},  // too small for any padding
        {std::vector<std::uint8_t>(128, 0xFF), {}},    // no exponent
    };
    for (const RSA_PUBLIC_KEY& key : keys)
        EXPECT_EQ(RsaEncryptPkcs1(message, sizeof message, key), nullptr);
    EXPECT_EQ(RsaEncryptPkcs1(nullptr, 0, RSA_PUBLIC_KEY{}), nullptr);
}

}  // namespace
