#include "importexport/postscript/ps_account.h"

#include <atomic>

namespace {
thread_local CQZ_PostscriptVM_Account* t_activeAccount = nullptr;
std::atomic<uint32_t> g_looseDictSerial{1};
}  // namespace

bool CQZ_PostscriptVM_Account::Reserve(int64_t count) {
    if (count < 0 || liveObjects + count > liveLimit) {
        exceeded = true;
        return false;
    }
    return true;
}

void CQZ_PostscriptVM_Account::ObjectMade() {
    if (++liveObjects > liveLimit) exceeded = true;
}

void CQZ_PostscriptVM_Account::ObjectDestroyed() {
    if (--liveObjects <= 0 && abandoned) delete this;
}

void CQZ_PostscriptVM_Account::Abandon() {
    abandoned = true;
    if (liveObjects <= 0) delete this;
}

CQZ_PostscriptVM_Account* ActivePostscriptAccount() {
    return t_activeAccount;
}

CQZ_PostscriptAccountScope::CQZ_PostscriptAccountScope(CQZ_PostscriptVM_Account* account)
    : previous(t_activeAccount) {
    t_activeAccount = account;
}

CQZ_PostscriptAccountScope::~CQZ_PostscriptAccountScope() {
    t_activeAccount = previous;
}

uint32_t NextPostscriptDictSerial() {
    if (CQZ_PostscriptVM_Account* account = t_activeAccount) return account->nextDictSerial++;
    return g_looseDictSerial.fetch_add(1, std::memory_order_relaxed);
}

void ResetPostscriptDictSerial() {
    g_looseDictSerial.store(1, std::memory_order_relaxed);
}
