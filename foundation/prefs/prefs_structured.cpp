#include "foundation/prefs/prefs_structured.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "foundation/prefs/prefs_load_save.h"
#include "foundation/prefs/prefs_secret_values.h"
#include "foundation/prefs/prefs_secrets.h"
#include "foundation/prefs/prefs_services.h"
#include "foundation/prefs/prefs_values.h"
#include "platform/text/utf.h"
#include "platform/text/wide_format.h"

namespace {

// Counts read from the store bound loops that skip missing entries; a
// damaged count must not keep start-up busy for hours.
constexpr std::int32_t kMaxFavoriteFonts = 10000;
constexpr std::int32_t kMaxSplitEntries = 1000;

std::u16string Name(const char16_t* format, int a) {
    return platform::FormatWide(format, a);
}
std::u16string Name(const char16_t* format, int a, int b) {
    return platform::FormatWide(format, a, b);
}

const char16_t* SlotName(const char16_t* base, int slot, std::u16string& buffer) {
    buffer = base;
    if (slot == 2) buffer += u"2";
    return buffer.c_str();
}

// Deciphers a stored block into a text; false leaves the text alone. The
// key is derived only for a block that is there: the derivation is slow on
// purpose, and most starts have no stored secret.
template <typename DeriveKey>
bool DecipherText(CQZ_PrefsManager& manager, const char16_t* name, DeriveKey deriveKey,
                  CQZ_String& text) {
    std::uint32_t size = 0;
    auto block = ReadSecretValue(manager, name, &size);
    if (!block) return false;
    const CQZ_Bytes key = deriveKey();
    if (!key) return false;
    CQZ_Bytes plain = DecryptAesCtr(block.get(), size, key.get(), false);
    if (!plain) return false;
    const std::u16string wide = platform::WideTextOfBytes(plain.get(), size - CIPHER_OVERHEAD_BYTES);
    text.Assign(std::u16string_view(wide));
    return true;
}

void EncipherText(CQZ_PrefsManager& manager, const char16_t* name, const CQZ_Bytes& key,
                  const CQZ_String& text) {
    if (!key) return;
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(key.get(), reinterpret_cast<const std::uint8_t*>(text.c_str()),
                  text.Length() * 2u, &block, &length);
    WriteSecretValue(manager, name, block.get(), static_cast<std::uint32_t>(length));
}

// As EncipherText, into the desktop keyring only: false, and nothing in the
// settings file, when there is no keyring.
bool EncipherTextToKeyring(CQZ_PrefsManager& manager, const char16_t* name, const CQZ_Bytes& key,
                           const CQZ_String& text) {
    if (!key) return false;
    CQZ_Bytes block;
    std::size_t length = 0;
    EncryptAesCtr(key.get(), reinterpret_cast<const std::uint8_t*>(text.c_str()),
                  text.Length() * 2u, &block, &length);
    return WriteSecretValueToKeyring(manager, name, block.get(), static_cast<std::uint32_t>(length));
}

// A text value into a member, replacing it (multi-strings are joined).
void ReadText(CQZ_PrefsManager& manager, const char16_t* name, CQZ_String& member) {
    CQZ_String text;
    if (manager.ReadString(name, text)) member.AssignString(text);
}

// ---- window rectangles --------------------------------------------------

void ReadRect(CQZ_PrefsManager& manager, const char16_t* prefix, platform::SCREEN_RECT& rect) {
    const std::u16string p = prefix;
    manager.ReadInt((p + u"x").c_str(), rect.left);
    manager.ReadInt((p + u"y").c_str(), rect.top);
    // A missing width or height keeps the current one (sizes in 64 bits: a
    // damaged rectangle must not overflow).
    std::int32_t width =
        static_cast<std::int32_t>(static_cast<std::int64_t>(rect.right) - rect.left);
    std::int32_t height =
        static_cast<std::int32_t>(static_cast<std::int64_t>(rect.bottom) - rect.top);
    manager.ReadInt((p + u"w").c_str(), width);
    manager.ReadInt((p + u"h").c_str(), height);
    rect.right = static_cast<std::int32_t>(static_cast<std::int64_t>(rect.left) + width);
    rect.bottom = static_cast<std::int32_t>(static_cast<std::int64_t>(rect.top) + height);
}

void WriteRect(CQZ_PrefsManager& manager, const char16_t* prefix,
               const platform::SCREEN_RECT& rect) {
    const std::u16string p = prefix;
    manager.WriteInt((p + u"x").c_str(), rect.left);
    manager.WriteInt((p + u"y").c_str(), rect.top);
    manager.WriteInt((p + u"w").c_str(),
                     static_cast<std::int32_t>(static_cast<std::int64_t>(rect.right) - rect.left));
    manager.WriteInt((p + u"h").c_str(),
                     static_cast<std::int32_t>(static_cast<std::int64_t>(rect.bottom) - rect.top));
}

// ---- workspace layouts --------------------------------------------------

constexpr const char16_t* kPopNames[WORKSPACE_POP_COUNT] = {
    u"doc", u"pos", u"appearance", u"style", u"text", u"layers", u"hints"};
constexpr const char16_t* kUnits[] = {u"inch", u"mm", u"cm"};
constexpr const char16_t* kOrientations[] = {u"h", u"v"};

void ReadLayoutRect(CQZ_PrefsManager& manager, int n, const char16_t* x, const char16_t* y,
                    const char16_t* w, const char16_t* h, WORKSPACE_RECT& rect) {
    manager.ReadInt(Name(x, n).c_str(), rect.x);
    manager.ReadInt(Name(y, n).c_str(), rect.y);
    manager.ReadInt(Name(w, n).c_str(), rect.width);
    manager.ReadInt(Name(h, n).c_str(), rect.height);
}

void WriteLayoutRect(CQZ_PrefsManager& manager, int n, const char16_t* x, const char16_t* y,
                     const char16_t* w, const char16_t* h, const WORKSPACE_RECT& rect) {
    manager.WriteInt(Name(x, n).c_str(), rect.x);
    manager.WriteInt(Name(y, n).c_str(), rect.y);
    manager.WriteInt(Name(w, n).c_str(), rect.width);
    manager.WriteInt(Name(h, n).c_str(), rect.height);
}

void ReadCode(CQZ_PrefsManager& manager, const std::u16string& name,
              std::span<const char16_t* const> codes, std::int32_t& member) {
    CQZ_String text;
    if (!manager.ReadString(name.c_str(), text)) return;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (text.view() == codes[i]) member = static_cast<std::int32_t>(i);
}

bool Hundredths(double inches, std::int32_t& out) {
    const double t = std::trunc(inches * 100.0);
    if (!std::isfinite(t) || t < std::numeric_limits<std::int32_t>::min() ||
        t > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(t);
    return true;
}

void LoadLayout(CQZ_PrefsManager& manager, int n, WORKSPACE_LAYOUT& layout) {
    ReadText(manager, Name(u"w%d_name", n).c_str(), layout.name);
    ReadCode(manager, Name(u"w%d_matUnits", n), kUnits, layout.units);
    ReadCode(manager, Name(u"w%d_matOrientation", n), kOrientations, layout.orientation);
    double w = 0, h = 0;
    std::int32_t width = 0, height = 0;
    if (manager.ReadDouble(Name(u"w%d_matW", n).c_str(), w) &&
        manager.ReadDouble(Name(u"w%d_matH", n).c_str(), h) && Hundredths(w, width) &&
        Hundredths(h, height)) {
        layout.matWidth = width;
        layout.matHeight = height;
    }
    if (manager.ReadInt(Name(u"w%d_matWU", n).c_str(), width) &&
        manager.ReadInt(Name(u"w%d_matHU", n).c_str(), height)) {
        layout.matWidth = width;
        layout.matHeight = height;
    }
    ReadLayoutRect(manager, n, u"w%d_shapesx", u"w%d_shapesy", u"w%d_shapesw", u"w%d_shapesh",
                   layout.shapesWindow);
    manager.ReadBool(Name(u"w%d_shapesVisible", n).c_str(), layout.shapesVisible);
    ReadLayoutRect(manager, n, u"w%d_mainx", u"w%d_mainy", u"w%d_mainw", u"w%d_mainh",
                   layout.mainWindow);
    manager.ReadBool(Name(u"w%d_mainmax", n).c_str(), layout.mainMaximized);
    std::int32_t splits = 0;
    if (manager.ReadInt(Name(u"w%d_propsplits", n).c_str(), splits)) {
        layout.propSplits.clear();
        layout.propHeights.clear();
        for (int k = 0; k < std::min(splits, kMaxSplitEntries); ++k) {
            std::int32_t value = 0;
            if (manager.ReadInt(Name(u"w%d_propi%d", n, k).c_str(), value))
                layout.propSplits.push_back(value);
            if (manager.ReadInt(Name(u"w%d_proph%d", n, k).c_str(), value))
                layout.propHeights.push_back(value);
        }
    }
    for (int s = 0; s < WORKSPACE_POP_COUNT; ++s)
        manager.ReadBool(Name((u"w%d_pop_prop_" + std::u16string(kPopNames[s])).c_str(), n).c_str(),
                         layout.popOut[s]);
    for (int s = 0; s < WORKSPACE_POP_COUNT; ++s) {
        const std::u16string base = u"w%d_pop_prop_" + std::u16string(kPopNames[s]);
        ReadLayoutRect(manager, n, (base + u"x").c_str(), (base + u"y").c_str(),
                       (base + u"w").c_str(), (base + u"h").c_str(), layout.popOutRect[s]);
    }
}

void SaveLayout(CQZ_PrefsManager& manager, int n, const WORKSPACE_LAYOUT& layout) {
    manager.WriteInt(Name(u"w%d_id", n).c_str(), std::int32_t(n));
    manager.WriteString(Name(u"w%d_name", n).c_str(), layout.name.c_str());
    if (layout.units >= 0 && layout.units < 3)
        manager.WriteString(Name(u"w%d_matUnits", n).c_str(), kUnits[layout.units]);
    if (layout.orientation >= 0 && layout.orientation < 2)
        manager.WriteString(Name(u"w%d_matOrientation", n).c_str(),
                            kOrientations[layout.orientation]);
    manager.WriteInt(Name(u"w%d_matWU", n).c_str(), layout.matWidth);
    manager.WriteInt(Name(u"w%d_matHU", n).c_str(), layout.matHeight);
    WriteLayoutRect(manager, n, u"w%d_shapesx", u"w%d_shapesy", u"w%d_shapesw", u"w%d_shapesh",
                    layout.shapesWindow);
    manager.WriteBool(Name(u"w%d_shapesVisible", n).c_str(), layout.shapesVisible);
    WriteLayoutRect(manager, n, u"w%d_mainx", u"w%d_mainy", u"w%d_mainw", u"w%d_mainh",
                    layout.mainWindow);
    manager.WriteBool(Name(u"w%d_mainmax", n).c_str(), layout.mainMaximized);
    if (layout.propSplits.size() == layout.propHeights.size()) {
        manager.WriteInt(Name(u"w%d_propsplits", n).c_str(),
                         static_cast<std::int32_t>(layout.propSplits.size()));
        for (std::size_t k = 0; k < layout.propSplits.size(); ++k) {
            manager.WriteInt(Name(u"w%d_propi%d", n, static_cast<int>(k)).c_str(),
                             layout.propSplits[k]);
            manager.WriteInt(Name(u"w%d_proph%d", n, static_cast<int>(k)).c_str(),
                             layout.propHeights[k]);
        }
    }
    for (int s = 0; s < WORKSPACE_POP_COUNT; ++s)
        manager.WriteBool(
            Name((u"w%d_pop_prop_" + std::u16string(kPopNames[s])).c_str(), n).c_str(),
            layout.popOut[s]);
    for (int s = 0; s < WORKSPACE_POP_COUNT; ++s) {
        const std::u16string base = u"w%d_pop_prop_" + std::u16string(kPopNames[s]);
        WriteLayoutRect(manager, n, (base + u"x").c_str(), (base + u"y").c_str(),
                        (base + u"w").c_str(), (base + u"h").c_str(), layout.popOutRect[s]);
    }
}

}  // namespace

// ---- enciphered values --------------------------------------------------

void LoadWifiPassword(CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    DecipherText(manager, u"wi_val", DerivePasswordKey, prefs.wifiPassword);
}

void SaveWifiPassword(const CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    if (prefs.wifiPassword.IsEmpty()) return;  // an empty password leaves the stored value
    EncipherText(manager, u"wi_val", DerivePasswordKey(), prefs.wifiPassword);
}

void LoadAccountNames(CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    ReadText(manager, u"share_username", prefs.accounts[0].userName);
    ReadText(manager, u"share_username2", prefs.accounts[1].userName);
    std::u16string name;
    for (int slot = 1; slot <= 2; ++slot) {
        PREFS_ACCOUNT_SLOT& account = prefs.accounts[slot - 1];
        DecipherText(manager, SlotName(u"stoken", slot, name),
                     [&account] { return DeriveTokenKey(account.userName); }, account.token);
    }
}

void SaveAccountNames(const CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    manager.WriteString(u"share_username", prefs.accounts[0].userName.c_str());
    manager.WriteString(u"share_username2", prefs.accounts[1].userName.c_str());
    std::u16string name;
    for (int slot = 1; slot <= 2; ++slot) {
        const PREFS_ACCOUNT_SLOT& account = prefs.accounts[slot - 1];
        if (account.token.IsEmpty()) continue;
        // A sign-in secret never goes into the settings file: without a
        // keyring it is simply not remembered.
        EncipherTextToKeyring(manager, SlotName(u"stoken", slot, name),
                              DeriveTokenKey(account.userName), account.token);
    }
}

// ---- lists, windows, workspaces, colours, folders -----------------------

void LoadStructuredValues(CQZ_Preferences& prefs, CQZ_PrefsManager& manager,
                          PREFS_STORED_PATHS& stored) {
    if (CQZ_CutterListService* cutters = GetCutterListService())
        if (CQZ_MivoCutterList* list = cutters->FindCutterListByKey(0))
            cutters->LoadUserCutterList(list, manager);

    ClearFavoriteFonts(prefs);
    std::int32_t fonts = 0;
    manager.ReadInt(u"favorite_fonts", fonts);
    for (int k = 0; k < std::min(fonts, kMaxFavoriteFonts); ++k) {
        CQZ_String font;
        if (manager.ReadString(Name(u"favfont%d", k).c_str(), font))
            AddFavoriteFont(prefs, font.c_str());
    }

    manager.ReadBool(u"lstwnd_shape_sh", prefs.lstwnd_shape_sh);
    ReadRect(manager, u"lstwnd_shape_", prefs.shapesWindow);
    if (prefs.shapesWindow.right <= prefs.shapesWindow.left ||
        prefs.shapesWindow.bottom == prefs.shapesWindow.top)
        prefs.shapesWindow = platform::SCREEN_RECT{};
    manager.ReadBool(u"lastwnd_work_max", prefs.lastwnd_work_max);
    ReadRect(manager, u"lstwnd_work_", prefs.mainWindow);
    if (prefs.mainWindow.right < prefs.mainWindow.left) prefs.mainWindow = platform::SCREEN_RECT{};
    manager.ReadInt(u"lstwnd_scale", prefs.windowsScale);
    if (prefs.windowsScale < 0 || prefs.windowsScale > 8) prefs.windowsScale = 0;

    std::int32_t layouts = 0;
    manager.ReadInt(u"total_workspaces", layouts);
    for (int n = 0; n < layouts; ++n) {
        if (!manager.ValueExists(Name(u"w%d_id", n).c_str())) break;
        LoadLayout(manager, n,
                   *prefs.workspaceLayouts.emplace_back(std::make_unique<WORKSPACE_LAYOUT>()));
    }
    manager.ReadInt(u"current_workspace", prefs.current_workspace);

    for (int i = 0; i < PREFS_CUSTOM_COLOR_COUNT; ++i)
        manager.ReadInt(Name(u"custcol_%d", i).c_str(), prefs.customColors[i]);

    CQZ_String text;
    if (manager.ReadString(u"app_path", text)) stored.appPath.SetPath(text.ToWString());
    text.Assign(u"");
    if (manager.ReadString(u"import_path", text)) stored.importPath.SetPath(text.ToWString());
    text.Assign(u"");
    if (manager.ReadString(u"user_library_path", text))
        prefs.userLibraryFolder.SetPath(text.ToWString());
    text.Assign(u"");
    if (manager.ReadString(u"user_art_path", text)) prefs.userArtFolder.SetPath(text.ToWString());
}

void SaveStructuredValues(CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    if (CQZ_CutterListService* cutters = GetCutterListService())
        if (CQZ_MivoCutterList* list = cutters->FindCutterListByKey(0))
            cutters->SaveUserCutterList(list, manager);

    manager.WriteInt(u"favorite_fonts", static_cast<std::int32_t>(prefs.favoriteFonts.size()));
    for (std::size_t k = 0; k < prefs.favoriteFonts.size(); ++k)
        manager.WriteString(Name(u"favfont%d", static_cast<int>(k)).c_str(),
                            prefs.favoriteFonts[k]->c_str());

    manager.WriteBool(u"lstwnd_shape_sh", prefs.lstwnd_shape_sh);
    WriteRect(manager, u"lstwnd_shape_", prefs.shapesWindow);
    manager.WriteBool(u"lastwnd_work_max", prefs.lastwnd_work_max);
    WriteRect(manager, u"lstwnd_work_", prefs.mainWindow);
    manager.WriteInt(u"lstwnd_scale", prefs.windowsScale);

    manager.WriteInt(u"total_workspaces", static_cast<std::int32_t>(prefs.workspaceLayouts.size()));
    for (std::size_t n = 0; n < prefs.workspaceLayouts.size(); ++n) {
        WORKSPACE_LAYOUT& layout = *prefs.workspaceLayouts[n];
        if (!layout.modified) continue;
        layout.modified = false;
        SaveLayout(manager, static_cast<int>(n), layout);
    }
    manager.WriteInt(u"current_workspace", prefs.current_workspace);

    manager.WriteString(u"app_path", prefs.programFolder.GetPath().c_str());
    manager.WriteString(u"import_path", prefs.importFile.GetPath().c_str());
    manager.WriteString(u"user_library_path", prefs.userLibraryFolder.GetPath().c_str());
    manager.WriteString(u"user_art_path", prefs.userArtFolder.GetPath().c_str());
    for (int i = 0; i < PREFS_CUSTOM_COLOR_COUNT; ++i)
        manager.WriteInt(Name(u"custcol_%d", i).c_str(), prefs.customColors[i]);
}

// ---- stand-alone operations ---------------------------------------------

bool LoadLanguageCode(CQZ_Preferences& prefs) {
    CQZ_PrefsManager manager;
    // Read before anything else at start-up: on a first start the key comes
    // with the first values written, not as a write of its own.
    if (!manager.OpenExistingKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ))
        return manager.lastError == platform::REG_STATUS_NOT_FOUND;
    CQZ_String text;
    if (manager.ReadString(u"lang_code", text)) prefs.lang_code.AssignString(text);
    return true;
}

bool WriteProgramPaths(const CQZ_Preferences& prefs) {
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE)) return false;
    manager.WriteString(u"app_path", prefs.programFolder.GetPath().c_str());
    manager.WriteString(u"import_path", prefs.importFile.GetPath().c_str());
    return manager.CloseKey();
}

CQZ_Bytes LoadAccountSlot(CQZ_Preferences& prefs, int slot, std::uint32_t* size) {
    if (slot != 1 && slot != 2) return nullptr;
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ))
        return nullptr;
    PREFS_ACCOUNT_SLOT& account = prefs.accounts[slot - 1];
    std::u16string name;

    // The response is kept enciphered with the password key; one that does
    // not decipher counts as absent.
    CQZ_Bytes response;
    std::uint32_t responseSize = 0;
    std::uint32_t blockSize = 0;
    if (auto block = ReadSecretValue(manager, SlotName(u"user_ds", slot, name), &blockSize)) {
        if (CQZ_Bytes key = DerivePasswordKey()) {
            response = DecryptAesCtr(block.get(), blockSize, key.get(), false);
            if (response)
                responseSize = blockSize - static_cast<std::uint32_t>(CIPHER_OVERHEAD_BYTES);
        }
    }

    account.userName.Assign(u"");
    ReadText(manager, SlotName(u"share_username", slot, name), account.userName);
    account.token.Assign(u"");
    DecipherText(manager, SlotName(u"stoken", slot, name),
                 [&account] { return DeriveTokenKey(account.userName); }, account.token);

    if (!response) return nullptr;
    if (account.userName.IsEmpty() || account.token.IsEmpty()) {
        if (size) *size = 0;
        return nullptr;
    }
    if (size) *size = responseSize;
    return response;
}

bool SaveAccountSlot(CQZ_Preferences& prefs, int slot, const char16_t* userName,
                     const char16_t* token, const std::uint8_t* response, std::uint32_t size) {
    if (slot != 1 && slot != 2) return false;
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE)) return false;
    PREFS_ACCOUNT_SLOT& account = prefs.accounts[slot - 1];
    std::u16string name;
    if (!response || !userName || !userName[0] || !token || !token[0]) {
        account.userName.Assign(u"");
        account.token.Assign(u"");
        DeleteSecretValue(manager, SlotName(u"user_ds", slot, name));
        DeleteSecretValue(manager, SlotName(u"stoken", slot, name));
        manager.DeleteValue(SlotName(u"share_username", slot, name));
        return manager.CloseKey();
    }
    CQZ_Bytes passwordKey = DerivePasswordKey();
    if (passwordKey) {
        CQZ_Bytes block;
        std::size_t length = 0;
        EncryptAesCtr(passwordKey.get(), response, size, &block, &length);
        WriteSecretValue(manager, SlotName(u"user_ds", slot, name), block.get(),
                         static_cast<std::uint32_t>(length));
    }
    account.userName.Assign(userName);
    account.token.Assign(token);
    manager.WriteString(SlotName(u"share_username", slot, name), userName);
    EncipherText(manager, SlotName(u"stoken", slot, name), DeriveTokenKey(account.userName),
                 account.token);
    return manager.CloseKey();
}

bool SaveAccountSlotInKeyring(CQZ_Preferences& prefs, int slot, const char16_t* userName,
                              const char16_t* password, const std::uint8_t* response,
                              std::uint32_t size, bool* secretsKept) {
    if (secretsKept) *secretsKept = false;
    if (slot != 1 && slot != 2) return false;
    if (!response || !userName || !userName[0] || !password || !password[0]) {
        SaveAccountSlot(prefs, slot, nullptr, nullptr, nullptr, 0);  // nothing to keep
        return false;
    }
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE)) return false;
    PREFS_ACCOUNT_SLOT& account = prefs.accounts[slot - 1];
    std::u16string name;
    account.userName.Assign(userName);
    account.token.Assign(u"");
    manager.WriteString(SlotName(u"share_username", slot, name), userName);

    bool kept = false;
    CQZ_Bytes passwordKey = DerivePasswordKey();
    CQZ_String secret;
    secret.Assign(password);
    CQZ_Bytes tokenKey = DeriveTokenKey(account.userName);
    if (passwordKey && tokenKey) {
        CQZ_Bytes block;
        std::size_t length = 0;
        EncryptAesCtr(passwordKey.get(), response, size, &block, &length);
        kept = WriteSecretValueToKeyring(manager, SlotName(u"user_ds", slot, name), block.get(),
                                         static_cast<std::uint32_t>(length));
        if (kept) {
            EncryptAesCtr(tokenKey.get(), reinterpret_cast<const std::uint8_t*>(secret.c_str()),
                          secret.Length() * 2u, &block, &length);
            kept = WriteSecretValueToKeyring(manager, SlotName(u"stoken", slot, name), block.get(),
                                             static_cast<std::uint32_t>(length));
        }
    }
    if (kept) {
        account.token.Assign(password);
    } else {
        DeleteSecretValue(manager, SlotName(u"user_ds", slot, name));
        DeleteSecretValue(manager, SlotName(u"stoken", slot, name));
    }
    if (secretsKept) *secretsKept = kept;
    return manager.CloseKey();
}
