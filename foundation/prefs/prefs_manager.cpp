#include "foundation/prefs/prefs_manager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

using namespace platform;

namespace {

// Registry texts as units: at most size / 2 of them, up to the first NUL.
std::u16string_view UnitsOf(const std::vector<std::uint8_t>& bytes) {
    const auto* units = reinterpret_cast<const char16_t*>(bytes.data());
    return std::u16string_view(units, bytes.size() / 2);
}

// Appends each piece of a multi-string followed by CR LF.
void AppendMultiString(std::u16string& out, std::u16string_view units) {
    std::size_t i = 0;
    while (i < units.size()) {
        std::size_t end = units.find(u'\0', i);
        if (end == std::u16string_view::npos) end = units.size();
        if (end == i) break;  // the empty piece ends the list
        out.append(units.substr(i, end - i));
        out += u"\r\n";
        i = end + 1;
    }
}

std::u16string_view UpToNul(std::u16string_view units) {
    const std::size_t end = units.find(u'\0');
    return end == std::u16string_view::npos ? units : units.substr(0, end);
}

}  // namespace

CQZ_PrefsManager::~CQZ_PrefsManager() {
    if (key) {
        lastError = RegCloseKey(key);
        key = nullptr;
    }
}

bool CQZ_PrefsManager::OpenKey(const char16_t* subKey, PREFS_HIVE hive, PREFS_ACCESS access) {
    return Open(subKey, hive, access, true);
}

bool CQZ_PrefsManager::OpenExistingKey(const char16_t* subKey, PREFS_HIVE hive,
                                       PREFS_ACCESS access) {
    return Open(subKey, hive, access, false);
}

bool CQZ_PrefsManager::Open(const char16_t* subKey, PREFS_HIVE hive, PREFS_ACCESS access,
                            bool create) {
    HKEY root;
    if (hive == PREFS_HIVE_LOCAL_MACHINE)
        root = HKEY_LOCAL_MACHINE;
    else if (hive == PREFS_HIVE_CURRENT_USER)
        root = HKEY_CURRENT_USER;
    else
        return false;
    std::uint32_t rights = 0;
    switch (access) {
    case PREFS_ACCESS_READ: rights = KEY_READ; break;
    case PREFS_ACCESS_WRITE: rights = KEY_WRITE; break;
    case PREFS_ACCESS_READ_WRITE: rights = KEY_READ_WRITE; break;
    case PREFS_ACCESS_ALL: rights = KEY_ALL_ACCESS; break;
    default: break;
    }
    HKEY opened = nullptr;
    const std::int32_t status = create ? RegCreateKeyExW(root, subKey, rights, &opened)
                                       : RegOpenKeyExW(root, subKey, rights, &opened);
    if (status != REG_STATUS_SUCCESS) {
        lastError = status;
        return false;
    }
    if (key) RegCloseKey(key);  // a second open must not leak the first handle
    key = opened;
    return true;
}

bool CQZ_PrefsManager::CloseKey() {
    if (!key) return false;
    const std::int32_t status = RegCloseKey(key);
    key = nullptr;
    return Store(status);
}

bool CQZ_PrefsManager::DeleteValue(const char16_t* name) {
    return Store(RegDeleteValueW(key, name));
}

bool CQZ_PrefsManager::ValueExists(const char16_t* name) {
    std::uint32_t size = 0;
    return RegQueryValueExW(key, name, nullptr, nullptr, &size) == REG_STATUS_SUCCESS;
}

std::unique_ptr<std::uint8_t[]> CQZ_PrefsManager::ReadBinaryAlloc(const char16_t* name,
                                                                  std::uint32_t* size) {
    std::uint32_t needed = 0;
    if (!Store(RegQueryValueExW(key, name, nullptr, nullptr, &needed))) return nullptr;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[needed ? needed : 1]);
    std::uint32_t got = needed;
    if (!Store(RegQueryValueExW(key, name, nullptr, bytes.get(), &got))) return nullptr;
    if (size) *size = got;
    return bytes;
}

std::uint32_t CQZ_PrefsManager::ReadBinary(const char16_t* name, void* buffer,
                                           std::uint32_t capacity) {
    if (!buffer) return 0;
    std::uint32_t size = capacity;
    if (!Store(RegQueryValueExW(key, name, nullptr, static_cast<std::uint8_t*>(buffer), &size)))
        return 0;
    return size;
}

std::uint32_t CQZ_PrefsManager::ReadBinarySized(const char16_t* name, void* buffer,
                                                std::uint32_t capacity) {
    std::uint32_t size = 0;
    if (!buffer || !Store(RegQueryValueExW(key, name, nullptr, nullptr, &size))) return 0;
    if (size > capacity) return 0;
    if (!Store(RegQueryValueExW(key, name, nullptr, static_cast<std::uint8_t*>(buffer), &size)))
        return 0;
    return size;
}

bool CQZ_PrefsManager::WriteBinary(const char16_t* name, const void* bytes, std::uint32_t size) {
    return Store(
        RegSetValueExW(key, name, REG_BINARY, static_cast<const std::uint8_t*>(bytes), size));
}

bool CQZ_PrefsManager::ReadFixed(const char16_t* name, void* out, std::uint32_t size) {
    // A shorter value fills the low bytes; the rest reads as zero.
    std::uint8_t scratch[8] = {};
    std::uint32_t got = size;
    if (!Store(RegQueryValueExW(key, name, nullptr, scratch, &got))) return false;
    std::memcpy(out, scratch, size);
    return true;
}

bool CQZ_PrefsManager::ReadInt(const char16_t* name, std::int32_t& out) {
    return ReadFixed(name, &out, 4);
}
bool CQZ_PrefsManager::ReadInt(const char16_t* name, std::uint32_t& out) {
    return ReadFixed(name, &out, 4);
}

bool CQZ_PrefsManager::WriteInt(const char16_t* name, std::int32_t value) {
    return Store(
        RegSetValueExW(key, name, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&value), 4));
}
bool CQZ_PrefsManager::WriteInt(const char16_t* name, std::uint32_t value) {
    return Store(
        RegSetValueExW(key, name, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&value), 4));
}

bool CQZ_PrefsManager::ReadFloat(const char16_t* name, float& out) {
    return ReadFixed(name, &out, 4);
}
bool CQZ_PrefsManager::WriteFloat(const char16_t* name, float value) {
    return Store(
        RegSetValueExW(key, name, REG_BINARY, reinterpret_cast<const std::uint8_t*>(&value), 4));
}
bool CQZ_PrefsManager::ReadDouble(const char16_t* name, double& out) {
    return ReadFixed(name, &out, 8);
}
bool CQZ_PrefsManager::WriteDouble(const char16_t* name, double value) {
    return Store(
        RegSetValueExW(key, name, REG_BINARY, reinterpret_cast<const std::uint8_t*>(&value), 8));
}

bool CQZ_PrefsManager::ReadBool(const char16_t* name, bool& out) {
    std::uint32_t scratch = 0;
    if (!ReadInt(name, scratch)) return false;
    out = scratch != 0;
    return true;
}
bool CQZ_PrefsManager::WriteBool(const char16_t* name, bool value) {
    return WriteInt(name, static_cast<std::int32_t>(value ? 1 : 0));
}

bool CQZ_PrefsManager::ReadString(const char16_t* name, CQZ_String& text) {
    std::uint32_t size = 0;
    if (!Store(RegQueryValueExW(key, name, nullptr, nullptr, &size)) || size == 0) return false;
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t type = REG_NONE;
    if (!Store(RegQueryValueExW(key, name, &type, bytes.data(), &size))) return true;
    bytes.resize(size);
    if (type == REG_MULTI_SZ) {
        std::u16string joined(text.view());
        AppendMultiString(joined, UnitsOf(bytes));
        text.Assign(std::u16string_view(joined));
    } else {
        const std::u16string_view stored = UpToNul(UnitsOf(bytes));
        text.Reserve(static_cast<std::uint32_t>(stored.size() + 1));
        text.Assign(stored);
    }
    return true;
}

bool CQZ_PrefsManager::ReadStringToBuffer(const char16_t* name, char16_t* buffer,
                                          std::uint32_t capacity) {
    if (!buffer || capacity == 0) return false;
    buffer[0] = 0;
    CQZ_String text;
    if (!ReadString(name, text)) return false;
    const std::uint32_t n = std::min(text.Length(), capacity - 1);
    std::memcpy(buffer, text.c_str(), n * sizeof(char16_t));
    buffer[n] = 0;
    return true;
}

bool CQZ_PrefsManager::WriteString(const char16_t* name, const char16_t* text) {
    const std::size_t length = WideLength(text);
    if (!text || length == 0) {
        static const char16_t empty[1] = {0};
        return Store(
            RegSetValueExW(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(empty), 2));
    }
    return Store(RegSetValueExW(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(text),
                                static_cast<std::uint32_t>((length + 1) * 2)));
}

CQZ_String FormatPrefsColor(const CQZ_Color& color) {
    std::string out;
    auto number = [&out](double v) { out += FormatC("%f;", v); };
    switch (color.model) {
    case COLOR_MODEL_CMYK:
        out = "c;";
        number(color.cyan);
        number(color.magenta);
        number(color.yellow);
        number(color.black);
        break;
    case COLOR_MODEL_RGB:
        out = "r;";
        number(color.red);
        number(color.green);
        number(color.blue);
        break;
    case COLOR_MODEL_HSV: {
        const double r = color.red, g = color.green, b = color.blue;
        const double max = std::max({r, g, b});
        const double min = std::min({r, g, b});
        double hue = 0.0, saturation = 0.0;
        if (max != 0.0) {
            saturation = (max - min) / max;
            if (saturation != 0.0) {
                if (r == max)
                    hue = (g - b) / (max - min);
                else if (g == max)
                    hue = (b - r) / (max - min) + 2.0;
                else
                    hue = (r - g) / (max - min) + 4.0;
                hue *= 60.0;
                if (hue < 0.0) hue += 360.0;
            }
        }
        out = "h;";
        number(hue);
        number(saturation);
        number(max);
        break;
    }
    case COLOR_MODEL_GREY:
        out = "g;";
        number(color.red);
        break;
    default: break;
    }
    number(color.alpha);
    return CQZ_String::FromUtf8(out);
}

bool ParsePrefsColor(const char16_t* text, CQZ_Color& color) {
    // Tokens as a tokenizer over ";" gives them: empty pieces are skipped.
    std::vector<std::u16string_view> tokens;
    const std::u16string_view all = text ? std::u16string_view(text) : std::u16string_view();
    std::size_t i = 0;
    while (i < all.size()) {
        std::size_t end = all.find(u';', i);
        if (end == std::u16string_view::npos) end = all.size();
        if (end > i) tokens.push_back(all.substr(i, end - i));
        i = end + 1;
    }
    if (tokens.empty()) return false;
    std::vector<double> n;
    for (std::size_t k = 1; k < tokens.size(); ++k)
        n.push_back(ParseDoubleC(Utf16ToUtf8(tokens[k])));
    auto has = [&n](std::size_t count) { return n.size() >= count; };
    switch (tokens[0][0]) {
    case u'r':
        color.model = COLOR_MODEL_RGB;
        if (has(3)) color.SetRgb(n[0], n[1], n[2]);
        if (has(4)) color.alpha = n[3];
        return true;
    case u'c':
        color.model = COLOR_MODEL_CMYK;
        if (has(4)) color.SetCmyk(n[0], n[1], n[2], n[3]);
        if (has(5)) color.alpha = n[4];
        return true;
    case u'h':
        color.model = COLOR_MODEL_HSV;
        if (has(3)) color.SetHsv(n[0], n[1], n[2]);
        if (has(4)) color.alpha = n[3];
        return true;
    case u'g':
        color.model = COLOR_MODEL_GREY;
        if (has(1)) color.SetRgb(n[0], n[0], n[0]);
        if (has(2)) color.alpha = n[1];
        return true;
    default: return false;
    }
}

bool CQZ_PrefsManager::ReadColor(const char16_t* name, CQZ_Color& color) {
    CQZ_String text;
    if (!ReadString(name, text)) return false;
    return ParsePrefsColor(text.c_str(), color);
}

bool CQZ_PrefsManager::WriteColor(const char16_t* name, const CQZ_Color& color) {
    return WriteString(name, FormatPrefsColor(color).c_str());
}
