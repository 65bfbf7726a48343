#pragma once
// What the program and the account service agree on, in one place that the
// tests' stand-in service shares: the service origins (a setting), the host
// value, the sign-in payload with its fixed length offsets, the reply check
// value, the account-data format, the offset of the user number in download
// requests, and the cipher of store orders.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Set once at start-up (or by a test) before any request; read by every
// session.
struct ONLINE_SERVICE_SETTINGS {
    // One HTTPS origin per account kind, without a trailing '/'.
    std::string origins[2] = {"https://account.zevadezode.com", "https://designs.zevadezode.com"};
    // Certificate authorities to trust instead of the system's; empty for
    // the system's (ca-certificates).
    std::string caFile;
    // The program's own value sent as s3 of the sign-in; the account data
    // store refuses an empty one.
    std::string hostValue = "zevadezode-desktop-1";
    // Pass phrase of the store-order key; the account's user id is its salt.
    std::string orderPassPhrase = "zevadezode-store-order-1";
    // The whole time each kind of request may take: the account's small
    // requests (sign-in, sync, checks), uploads and downloads.
    std::int32_t accountRequestSeconds = 120;
    std::int32_t uploadRequestSeconds = 3600;
    std::int32_t downloadRequestSeconds = 3600;
    // The largest download when the order gives no size.
    std::uint64_t downloadSizeCap = 512ull << 20;
};
ONLINE_SERVICE_SETTINGS& OnlineServiceSettings();

// Offsets added to the lengths sent as s4 (password, UTF-16 units), s5 (user
// name, UTF-16 units) and s6 (s3 value, bytes).
constexpr int SIGN_IN_PASSWORD_LENGTH_OFFSET = 3;
constexpr int SIGN_IN_USER_LENGTH_OFFSET = 7;
constexpr int SIGN_IN_HOST_LENGTH_OFFSET = 11;
// Added to the account's user number in download requests (v1).
constexpr std::uint32_t DOWNLOAD_USER_NUMBER_OFFSET = 1000;
constexpr unsigned ORDER_KEY_ITERATIONS = 1000;

// The sign-in payload "s1@user:s2@password:s3@host:s4@..:s5@..:s6@..:s7@text"
// (texts in UTF-8, numbers in decimal), before its Base64 encoding.
std::string BuildSignInPayload(std::u16string_view user, std::u16string_view password,
                               std::string_view hostValue, std::u16string_view accountText);
// Standard Base64 of the payload, no line breaks.
std::string BuildSignInPayloadBase64(std::u16string_view user, std::u16string_view password,
                                     std::string_view hostValue, std::u16string_view accountText);

// The value a positive numeric account reply must equal (CheckReply).
int ComputeReplyCheckValue(std::size_t userLength, std::size_t passwordLength);

// Account data, as the sign-in reply carries it: the first line
// "ZVACCOUNT1", then "name=value" lines ("number", "id", "key_modulus" and
// "key_exponent" in hexadecimal), one per line. Unknown names are skipped.
struct ONLINE_ACCOUNT_DATA {
    std::uint32_t userNumber = 0;
    std::string userId;
    std::vector<std::uint8_t> keyModulus;
    std::vector<std::uint8_t> keyExponent;
};
constexpr std::string_view ACCOUNT_DATA_HEADER = "ZVACCOUNT1";
// Nothing for data without the header line, a user number or a user id.
std::optional<ONLINE_ACCOUNT_DATA> ParseAccountData(std::string_view text);
std::string FormatAccountData(const ONLINE_ACCOUNT_DATA& data);

// Store orders: "<length>;<payload>", the payload the Base64 text of an
// AES-CTR block with its keyed digest (codecs/crypto.h) under the key that
// the order pass phrase and the user id give.
std::string EncipherOrder(std::string_view xml, std::string_view userId);
// The XML text; nothing when the payload is not Base64 or its digest fails.
std::optional<std::string> DecipherOrderPayload(std::string_view payload, std::string_view userId);
