/*
 * Encrypts and decrypts byte blocks, derives keys and computes digests, keeping no state between
 * calls. Encryption draws a random vector, runs AES in counter mode and closes the block with a
 * tag over both; decryption recomputes that tag and decrypts only if it matches. The tag and the
 * passphrase keys share one PBKDF2 helper, and one 32-byte AES key serves both the cipher and the
 * tag. File encryption wraps the block encryption, while the RSA and SHA-256 functions stand apart
 * from it.
 */
#include "foundation/codecs/crypto.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/hmac.h>
#include <cryptopp/integer.h>
#include <cryptopp/misc.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/rsa.h>
#include <cryptopp/secblock.h>
#include <cryptopp/sha.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/codecs/base64.h"
#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

namespace {

// 32 bytes and a zero byte, as the digest and key results are handed out.
CQZ_Bytes ThirtyThree(const std::uint8_t* bytes) {
    CQZ_Bytes out(new std::uint8_t[33]);
    std::memcpy(out.get(), bytes, 32);
    out[32] = 0;
    return out;
}

bool Pbkdf2(const std::uint8_t* password, std::size_t passwordLength, const std::uint8_t* salt,
            std::size_t saltLength, unsigned iterations, CryptoPP::SecByteBlock& out) {
    try {
        CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
        // CleanNew sets the size that DeriveKey is then asked to fill. 32 bytes is exactly one
        // SHA-256 output, and also the length of an AES key here.
        out.CleanNew(32);
        kdf.DeriveKey(out, out.size(), 0, password, passwordLength, salt, saltLength, iterations);
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

CQZ_Text8 HexOfDigest(const std::uint8_t* data, std::size_t count) {
    std::uint8_t digest[CryptoPP::SHA256::DIGESTSIZE];
    CryptoPP::SHA256().CalculateDigest(digest, data, count);
    std::string hex;
    // The source owns the encoder and the encoder owns the sink, so nothing is deleted here. The
    // flag true pumps all input through at once, which leaves hex complete when the statement
    // ends.
    CryptoPP::StringSource(digest, sizeof digest, true,
                           new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true));
    CQZ_Text8 out(new char[hex.size() + 1]);
    std::memcpy(out.get(), hex.c_str(), hex.size() + 1);
    return out;
}

}  // namespace

CQZ_Bytes ComputeKeyedDigest(const std::uint8_t* data, std::size_t count, const std::uint8_t* key,
                             std::size_t keyCount) {
    CryptoPP::SecByteBlock digest;
    // Stands in for a null pointer, so that missing data or a missing key counts as empty input
    // with a valid address and length 0.
    static const std::uint8_t none = 0;
    if (!Pbkdf2(data ? data : &none, data ? count : 0, key ? key : &none, key ? keyCount : 0,
                KEYED_DIGEST_ITERATIONS, digest))
        return nullptr;
    return ThirtyThree(digest.data());
}

bool EncryptAesCtr(const std::uint8_t* key, const std::uint8_t* plaintext, std::size_t n,
                   CQZ_Bytes* block, std::size_t* blockLength) {
    const CryptoPP::SecByteBlock keyCopy(key, AES_KEY_BYTES);
    std::uint8_t vector[CIPHER_VECTOR_BYTES];
    // The vector must be new for each block: counter mode with the same key and vector repeats its
    // key stream, and two such ciphertexts would reveal the XOR of their plaintexts.
    CryptoPP::AutoSeededRandomPool().GenerateBlock(vector, sizeof vector);

    // For n = 100 the block has 148 bytes: the vector at 0 to 15, the ciphertext at 16 to 115 and
    // the tag at 116 to 147. An empty plaintext gives 48 bytes.
    const std::size_t total = n + CIPHER_OVERHEAD_BYTES;
    CQZ_Bytes out(new std::uint8_t[total]);
    std::memcpy(out.get(), vector, CIPHER_VECTOR_BYTES);
    CryptoPP::CTR_Mode<CryptoPP::AES>::Encryption cipher(keyCopy, keyCopy.size(), vector);
    if (n) cipher.ProcessData(out.get() + CIPHER_VECTOR_BYTES, plaintext, n);

    // The tag covers the vector as well as the ciphertext, so it must be computed after both are
    // in place.
    CQZ_Bytes tag =
        ComputeKeyedDigest(out.get(), n + CIPHER_VECTOR_BYTES, keyCopy.data(), keyCopy.size());
    std::memcpy(out.get() + CIPHER_VECTOR_BYTES + n, tag.get(), CIPHER_TAG_BYTES);
    CryptoPP::SecureWipeArray(tag.get(), 33);
    if (blockLength) *blockLength = total;
    if (block) *block = std::move(out);
    return true;
}

static CQZ_Bytes DecryptBlock(const std::uint8_t* data, std::size_t length,
                              const std::uint8_t* key) {
    // Without room for a vector and a tag there is nothing to check.
    if (!data || !key || length < CIPHER_OVERHEAD_BYTES) return nullptr;
    const CryptoPP::SecByteBlock keyCopy(key, AES_KEY_BYTES);
    // Cannot wrap below zero, because the length check above ensures at least 48 bytes.
    const std::size_t n = length - CIPHER_OVERHEAD_BYTES;
    CQZ_Bytes tag =
        ComputeKeyedDigest(data, CIPHER_VECTOR_BYTES + n, keyCopy.data(), keyCopy.size());
    // Constant time: the comparison must not tell how many bytes matched.
    if (!tag ||
        !CryptoPP::VerifyBufsEqual(tag.get(), data + CIPHER_VECTOR_BYTES + n, CIPHER_TAG_BYTES))
        return nullptr;
    // The array has the block's full length and starts zeroed, so the plaintext is followed by 48
    // zero bytes. The plaintext's size is not handed back; the caller takes the block's length
    // minus 48.
    CQZ_Bytes out(new std::uint8_t[length]());
    CryptoPP::CTR_Mode<CryptoPP::AES>::Decryption cipher(keyCopy, keyCopy.size(), data);
    if (n) cipher.ProcessData(out.get(), data + CIPHER_VECTOR_BYTES, n);
    return out;
}

CQZ_Bytes DecryptAesCtr(const std::uint8_t* data, std::size_t length, const std::uint8_t* key,
                        bool base64) {
    if (!base64) return DecryptBlock(data, length, key);
    if (!data) return nullptr;
    CQZ_ByteVector decoded;
    // Here length counts characters, so the size of the result follows from the decoded bytes
    // instead. Whatever the decoding yields must still pass DecryptBlock's length and tag checks.
    Base64DecodeCounted(reinterpret_cast<const char*>(data), length, decoded);
    CQZ_Bytes plain = DecryptBlock(decoded.data(), decoded.size(), key);
    CryptoPP::SecureWipeBuffer(decoded.data(), decoded.size());
    return plain;
}

CQZ_Bytes DeriveKeyPbkdf2(const char* passPhrase, const char* salt, unsigned iterations) {
    if (!passPhrase || !salt) return nullptr;
    CryptoPP::SecByteBlock key;
    // Both texts end at their first zero byte, which is not part of the derivation. An empty text
    // is passed on with length 0, unlike a null one.
    if (!Pbkdf2(reinterpret_cast<const std::uint8_t*>(passPhrase), std::strlen(passPhrase),
                reinterpret_cast<const std::uint8_t*>(salt), std::strlen(salt), iterations, key))
        return nullptr;
    return ThirtyThree(key.data());
}

CIPHER_BLOCK* RsaEncryptPkcs1(const std::uint8_t* message, std::size_t count, RSA_PUBLIC_KEY key) {
    try {
        CryptoPP::RSA::PublicKey publicKey;
        publicKey.Initialize(CryptoPP::Integer(key.modulus.data(), key.modulus.size()),
                             CryptoPP::Integer(key.exponent.data(), key.exponent.size()));
        CryptoPP::AutoSeededRandomPool random;
        // A key from outside may be nonsense (empty, even, too short for
        // the padding); the library would crash on it rather than refuse.
        if (!publicKey.Validate(random, 0)) return nullptr;
        CryptoPP::RSAES_PKCS1v15_Encryptor encryptor(publicKey);
        // The padding takes at least 11 bytes, so a 256-byte modulus leaves room for a message of
        // at most 245.
        if (encryptor.FixedMaxPlaintextLength() == 0 || count > encryptor.FixedMaxPlaintextLength())
            return nullptr;
        if (count && !message) return nullptr;
        auto* block = new CIPHER_BLOCK;
        // The ciphertext is as long as the modulus, whatever the message's length.
        block->count = encryptor.CiphertextLength(count);
        block->bytes = new std::uint8_t[block->count];
        encryptor.Encrypt(random, message, count, block->bytes);
        return block;
    } catch (const CryptoPP::Exception&) {
        return nullptr;
    }
}

void FreeCipherBlock(CIPHER_BLOCK* block) {
    if (!block) return;
    if (block->bytes) {
        // The wipe relies on count still being the allocated size, so a caller must not change it.
        CryptoPP::SecureWipeArray(block->bytes, block->count);
        delete[] block->bytes;
    }
    delete block;
}

CQZ_Bytes ComputeSha256(const std::uint8_t* data, std::size_t count) {
    std::uint8_t digest[CryptoPP::SHA256::DIGESTSIZE];
    static const std::uint8_t none = 0;
    CryptoPP::SHA256().CalculateDigest(digest, data ? data : &none, data ? count : 0);
    return ThirtyThree(digest);
}

CQZ_Text8 Sha256HexOfString(const char* text) {
    if (!text) text = "";
    return HexOfDigest(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

CQZ_Text8 Sha256HexOfText(const char16_t* text) {
    // Hashes the UTF-8 bytes, so a plain ASCII text gives the same digits here as in
    // Sha256HexOfString.
    const std::string utf8 = CQZ_String::InitFromWide(text).ToUtf8String();
    return HexOfDigest(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
}

bool EncryptToFile(const std::uint8_t* key, const CQZ_FilePath& source,
                   const CQZ_FilePath& target) {
    if (source.IsEmpty() || target.IsEmpty()) return false;
    std::vector<std::uint8_t> plain;
    if (!source.ReadDataVector(plain)) return false;
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(key, plain.data(), plain.size(), &block, &length);
    CryptoPP::SecureWipeBuffer(plain.data(), plain.size());
    // A block past the writer's 32-bit size would be cut short silently.
    if (length > UINT32_MAX) return false;
    // Written whole or not at all: an old target survives a failed write.
    return target.WriteData(block.get(), static_cast<std::uint32_t>(length), true);
}
