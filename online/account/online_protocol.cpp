#include "online/account/online_protocol.h"

#include <charconv>

#include "foundation/codecs/base64.h"
#include "foundation/codecs/crypto.h"
#include "platform/text/utf.h"

namespace {

std::string Base64Of(const void* bytes, std::size_t length) {
    CQZ_ByteVector text;
    Base64Encode(bytes, length, text);
    return std::string(text.begin(), text.end());
}

CQZ_Bytes OrderKey(std::string_view userId) {
    const std::string salt(userId);
    return DeriveKeyPbkdf2(OnlineServiceSettings().orderPassPhrase.c_str(), salt.c_str(),
                           ORDER_KEY_ITERATIONS);
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

bool FromHex(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

}  // namespace

ONLINE_SERVICE_SETTINGS& OnlineServiceSettings() {
    static ONLINE_SERVICE_SETTINGS settings;
    return settings;
}

std::string BuildSignInPayload(std::u16string_view user, std::u16string_view password,
                               std::string_view hostValue, std::u16string_view accountText) {
    std::string payload = "s1@" + platform::Utf16ToUtf8(user);
    payload += ":s2@" + platform::Utf16ToUtf8(password);
    payload += ":s3@";
    payload += hostValue;
    payload += ":s4@" + std::to_string(password.size() + SIGN_IN_PASSWORD_LENGTH_OFFSET);
    payload += ":s5@" + std::to_string(user.size() + SIGN_IN_USER_LENGTH_OFFSET);
    payload += ":s6@" + std::to_string(hostValue.size() + SIGN_IN_HOST_LENGTH_OFFSET);
    payload += ":s7@" + platform::Utf16ToUtf8(accountText);
    return payload;
}

std::string BuildSignInPayloadBase64(std::u16string_view user, std::u16string_view password,
                                     std::string_view hostValue, std::u16string_view accountText) {
    const std::string payload = BuildSignInPayload(user, password, hostValue, accountText);
    return Base64Of(payload.data(), payload.size());
}

int ComputeReplyCheckValue(std::size_t userLength, std::size_t passwordLength) {
    return static_cast<int>((userLength % 1000) * 31 + (passwordLength % 1000) * 7 + 5);
}

std::optional<ONLINE_ACCOUNT_DATA> ParseAccountData(std::string_view text) {
    std::size_t end = text.find('\n');
    std::string_view first = text.substr(0, end);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (first != ACCOUNT_DATA_HEADER) return std::nullopt;
    ONLINE_ACCOUNT_DATA data;
    bool numbered = false;
    while (end != std::string_view::npos) {
        const std::size_t start = end + 1;
        end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (name == "number") {
            const auto [at, error] =
                std::from_chars(value.data(), value.data() + value.size(), data.userNumber);
            numbered = error == std::errc() && at == value.data() + value.size();
        } else if (name == "id") {
            data.userId = std::string(value);
        } else if (name == "key_modulus") {
            if (!FromHex(value, data.keyModulus)) return std::nullopt;
        } else if (name == "key_exponent") {
            if (!FromHex(value, data.keyExponent)) return std::nullopt;
        }
    }
    if (!numbered || data.userId.empty()) return std::nullopt;
    return data;
}

std::string FormatAccountData(const ONLINE_ACCOUNT_DATA& data) {
    std::string text(ACCOUNT_DATA_HEADER);
    text += "\nnumber=" + std::to_string(data.userNumber);
    text += "\nid=" + data.userId;
    if (!data.keyModulus.empty()) text += "\nkey_modulus=" + Hex(data.keyModulus);
    if (!data.keyExponent.empty()) text += "\nkey_exponent=" + Hex(data.keyExponent);
    text += "\n";
    return text;
}

std::string EncipherOrder(std::string_view xml, std::string_view userId) {
    const CQZ_Bytes key = OrderKey(userId);
    if (!key) return {};
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(key.get(), reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size(), &block,
                  &length);
    const std::string payload = Base64Of(block.get(), length);
    return std::to_string(payload.size()) + ";" + payload;
}

std::optional<std::string> DecipherOrderPayload(std::string_view payload, std::string_view userId) {
    CQZ_ByteVector block;
    if (!Base64DecodeCounted(payload.data(), payload.size(), block)) return std::nullopt;
    if (block.size() < CIPHER_OVERHEAD_BYTES) return std::nullopt;
    const CQZ_Bytes key = OrderKey(userId);
    if (!key) return std::nullopt;
    const CQZ_Bytes plain = DecryptAesCtr(block.data(), block.size(), key.get(), false);
    if (!plain) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(plain.get()),
                       block.size() - CIPHER_OVERHEAD_BYTES);
}
