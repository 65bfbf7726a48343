#pragma once
// Stateless crypto services over Crypto++: an authenticated AES container for
// byte blocks and files, PBKDF2 key derivation, a keyed 32-byte digest, RSA
// encryption of a short secret, and SHA-256 digests.
//
// Encrypted block: 16-byte vector, AES-256-CTR ciphertext of the plaintext's
// length, 32-byte tag (ComputeKeyedDigest of vector + ciphertext under the
// key). No header, no padding: the plaintext is the block's length minus 48.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CQZ_FilePath;

using CQZ_Bytes = std::unique_ptr<std::uint8_t[]>;
using CQZ_Text8 = std::unique_ptr<char[]>;

constexpr std::size_t AES_KEY_BYTES = 32;
constexpr std::size_t CIPHER_VECTOR_BYTES = 16;
constexpr std::size_t CIPHER_TAG_BYTES = 32;
constexpr std::size_t CIPHER_OVERHEAD_BYTES = CIPHER_VECTOR_BYTES + CIPHER_TAG_BYTES;

// RSA public key as big-endian magnitudes.
struct RSA_PUBLIC_KEY {
    std::vector<std::uint8_t> modulus;
    std::vector<std::uint8_t> exponent;
};

// Result of RsaEncryptPkcs1; release with FreeCipherBlock.
struct CIPHER_BLOCK {
    std::uint64_t count = 0;
    std::uint8_t* bytes = nullptr;
};

// PBKDF2-HMAC-SHA256 with the data as password and the key as salt, a fixed
// iteration count (KEYED_DIGEST_ITERATIONS), 32 bytes; answered as 33 bytes
// with a trailing zero.
constexpr unsigned KEYED_DIGEST_ITERATIONS = 16;
CQZ_Bytes ComputeKeyedDigest(const std::uint8_t* data, std::size_t count, const std::uint8_t* key,
                             std::size_t keyCount);

// Always true: `block` receives a new encrypted block of n + 48 bytes and
// `blockLength` (when given) its length.
bool EncryptAesCtr(const std::uint8_t* key, const std::uint8_t* plaintext, std::size_t n,
                   CQZ_Bytes* block, std::size_t* blockLength);

// The plaintext followed by 48 zero bytes (an array of the block's length), or
// null when the input is missing, shorter than a vector and a tag, or its tag
// does not match. With `base64` the data is Base64 text of `length` characters.
CQZ_Bytes DecryptAesCtr(const std::uint8_t* data, std::size_t length, const std::uint8_t* key,
                        bool base64);

// Encrypts a whole file into a block file; false for an empty or unreadable
// source, or a target that cannot be written.
bool EncryptToFile(const std::uint8_t* key, const CQZ_FilePath& source, const CQZ_FilePath& target);

// PBKDF2-HMAC-SHA256 of the texts' bytes, 32 bytes + a zero byte; null when
// the library refuses the arguments.
CQZ_Bytes DeriveKeyPbkdf2(const char* passPhrase, const char* salt, unsigned iterations);

// RSAES-PKCS1-v1_5; null when the message is longer than the modulus length
// minus 11 bytes or the key is unusable.
CIPHER_BLOCK* RsaEncryptPkcs1(const std::uint8_t* message, std::size_t count, RSA_PUBLIC_KEY key);
// Zeroes the bytes and frees them and the record.
void FreeCipherBlock(CIPHER_BLOCK* block);

CQZ_Bytes ComputeSha256(const std::uint8_t* data, std::size_t count);
// 64 upper-case hexadecimal digits, zero-terminated.
CQZ_Text8 Sha256HexOfString(const char* text);
// Of the text's UTF-8 form; null counts as the empty text.
CQZ_Text8 Sha256HexOfText(const char16_t* text);
