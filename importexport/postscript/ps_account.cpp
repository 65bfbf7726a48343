#include "importexport/postscript/ps_account.h"

#include <atomic>

namespace {
thread_local CQZ_PostscriptVM_Account* t_activePsAccount = nullptr;
std::atomic<uint32_t> g_loosePsDictSerial{1};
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

void CQZ_PostscriptVM_Account::PointsMade(int64_t count) {
    liveObjects += count;
    if (liveObjects > liveLimit) exceeded = true;
}

void CQZ_PostscriptVM_Account::ObjectDestroyed() {
    if (--liveObjects <= 0 && abandoned) delete this;
}

void CQZ_PostscriptVM_Account::Abandon() {
    abandoned = true;
    if (liveObjects <= 0) delete this;
}

CQZ_PostscriptVM_Account* ActivePostscriptAccount() {
    return t_activePsAccount;
}

CQZ_PostscriptAccountScope::CQZ_PostscriptAccountScope(CQZ_PostscriptVM_Account* account)
    : previous(t_activePsAccount) {
    t_activePsAccount = account;
}

CQZ_PostscriptAccountScope::~CQZ_PostscriptAccountScope() {
    t_activePsAccount = previous;
}

uint32_t NextPostscriptDictSerial() {
    if (CQZ_PostscriptVM_Account* account = t_activePsAccount) return account->nextDictSerial++;
    return g_loosePsDictSerial.fetch_add(1, std::memory_order_relaxed);
}

void ResetPostscriptDictSerial() {
    g_loosePsDictSerial.store(1, std::memory_order_relaxed);
}
