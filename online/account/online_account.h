#pragma once
// One online account: its kind (0 the first account, 1 the second), the
// session it owns, the account data of its sign-in and the remembered
// sign-in between runs (user name in the settings, password and account data
// in the desktop's keyring only).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "online/account/account_data_store.h"
#include "online/account/online_session.h"

class CQZ_MivoPublishProgress;

class CQZ_MivoOnlineAccount {
public:
    static constexpr std::size_t REPLY_BUFFER_SIZE = 2048;

    explicit CQZ_MivoOnlineAccount(int kind);
    virtual ~CQZ_MivoOnlineAccount();
    CQZ_MivoOnlineAccount(const CQZ_MivoOnlineAccount&) = delete;
    CQZ_MivoOnlineAccount& operator=(const CQZ_MivoOnlineAccount&) = delete;

    // Loads the remembered sign-in of this kind into the session; true when
    // its account data loads.
    virtual bool RestoreSignIn(const std::string& hostValue);
    // Forgets everything: reply, account data, the remembered sign-in, the
    // session's client and credentials, and the maker's key file.
    virtual bool SignOut();
    // Keeps a chunk only while the count after it stays below the buffer's
    // size; the count grows in every case.
    virtual std::size_t OnData(const void* bytes, std::size_t size, std::size_t count);
    virtual std::int32_t OnProgress(double total, double done);
    // The reply read as a positive decimal number equal to the check value
    // of the session's user name and password lengths.
    virtual bool CheckReply();

    // Remembers a successful sign-in; false when not even the name could be
    // stored.
    bool RememberSignIn(const std::u16string& user, const std::u16string& password,
                        const std::string& accountData);
    std::string GetServiceAddress() const;
    int GetKind() const { return kind; }
    CQZ_MivoOnlineAccountSession& GetSession() { return *session; }
    CQZ_MivoAccountDataStore& GetDataStore() { return dataStore; }
    // The remembered user name of this kind (shown by the sign-in window).
    std::u16string GetRememberedUserName() const;

    std::u16string accountText;
    CQZ_MivoPublishProgress* progress = nullptr;
    char replyBuffer[REPLY_BUFFER_SIZE] = {};
    std::size_t replyCount = 0;

private:
    const int kind;
    CQZ_MivoAccountDataStore dataStore;
    std::unique_ptr<CQZ_MivoOnlineAccountSession> session;
};
