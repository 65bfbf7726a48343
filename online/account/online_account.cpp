#include "online/account/online_account.h"

#include <charconv>
#include <cstring>

#include "foundation/files/program_folders.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/prefs/prefs_values.h"
#include "online/account/online_protocol.h"
#include "ui/progress/progress_reports.h"

namespace {

int SlotOf(int kind) {
    return kind == 1 ? 2 : 1;
}

}  // namespace

CQZ_MivoOnlineAccount::CQZ_MivoOnlineAccount(int accountKind)
    : kind(accountKind == 1 ? 1 : 0),
      session(std::make_unique<CQZ_MivoOnlineAccountSession>(this)) {}

CQZ_MivoOnlineAccount::~CQZ_MivoOnlineAccount() = default;

bool CQZ_MivoOnlineAccount::RestoreSignIn(const std::string& hostValue) {
    if (!dataStore.SetHostValue(hostValue)) {
        session->Reset();
        return false;
    }
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    std::uint32_t size = 0;
    CQZ_Bytes data = LoadAccountSlot(prefs, SlotOf(kind), &size);
    const PREFS_ACCOUNT_SLOT& slot = prefs.accounts[SlotOf(kind) - 1];
    session->SetCredentials(std::u16string(slot.userName.view()),
                            std::u16string(slot.token.view()), hostValue);
    if (!data) return false;
    return dataStore.Load(data.get(), size);
}

bool CQZ_MivoOnlineAccount::SignOut() {
    replyCount = 0;
    std::memset(replyBuffer, 0, sizeof replyBuffer);
    dataStore.Reset();
    SaveAccountSlot(CQZ_Preferences::Global(), SlotOf(kind), nullptr, nullptr, nullptr, 0);
    session->Reset();
    CQZ_FilePath folder;
    if (GetMakerAppDataFolder(folder)) {
        CQZ_FilePath keyFile;
        if (BuildFilePathInFolder(keyFile, u"drusk_d.key", folder) && keyFile.Exists())
            keyFile.DeleteFile();
    }
    return true;
}

std::size_t CQZ_MivoOnlineAccount::OnData(const void* bytes, std::size_t size, std::size_t count) {
    const std::size_t total = size * count;
    if (replyCount + total < REPLY_BUFFER_SIZE)
        std::memcpy(replyBuffer + replyCount, bytes, total);
    replyCount += total;
    return total;
}

std::int32_t CQZ_MivoOnlineAccount::OnProgress(double total, double done) {
    if (progress) progress->SetPosition(TransferPercent(total, done));
    return 0;
}

bool CQZ_MivoOnlineAccount::CheckReply() {
    const std::size_t kept = replyCount < REPLY_BUFFER_SIZE ? replyCount : 0;
    int value = 0;
    const auto [end, error] = std::from_chars(replyBuffer, replyBuffer + kept, value);
    if (error != std::errc() || end != replyBuffer + kept || value <= 0) return false;
    return value == ComputeReplyCheckValue(session->GetUserName().size(),
                                           session->GetPassword().size());
}

bool CQZ_MivoOnlineAccount::RememberSignIn(const std::u16string& user,
                                           const std::u16string& password,
                                           const std::string& accountData) {
    bool secretsKept = false;
    return SaveAccountSlotInKeyring(CQZ_Preferences::Global(), SlotOf(kind), user.c_str(),
                                    password.c_str(),
                                    reinterpret_cast<const std::uint8_t*>(accountData.data()),
                                    static_cast<std::uint32_t>(accountData.size()), &secretsKept);
}

std::string CQZ_MivoOnlineAccount::GetServiceAddress() const {
    return OnlineServiceSettings().origins[kind];
}

std::u16string CQZ_MivoOnlineAccount::GetRememberedUserName() const {
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ)) return {};
    CQZ_String name;
    if (!manager.ReadString(kind == 1 ? u"share_username2" : u"share_username", name)) return {};
    return std::u16string(name.view());
}
