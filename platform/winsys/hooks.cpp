/*
 * Keeps one process-wide list of hooks, each bound to a thread, and runs those of the calling
 * thread newest first. RunChain calls only the first; each procedure decides, by calling
 * CallNextHookEx, whether the next one runs. Two thread-local pointers, to the running chain and
 * the running hook, tell CallNextHookEx where to go on.
 */
#include "platform/winsys/hooks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/message_queue.h"

namespace platform {

namespace winsys {

namespace {

struct Hook {
    HHOOK handle = nullptr;
    int kind = 0;
    HOOKPROC proc = nullptr;
    DWORD thread = 0;
};

struct Hooks {
    std::vector<Hook> all;  // newest last
    std::uintptr_t nextHandle = 0x50010;
};

Hooks& TheHooks() {
    static Hooks* hooks = new Hooks();
    return *hooks;
}

// The hook running on this thread, so that CallNextHookEx finds its place in
// the chain (the handle it is given is not needed for that).
thread_local const Hook* runningHook = nullptr;

// Hooks of the kind for the calling thread, newest first.
std::vector<Hook> ChainFor(int kind) {
    WindowGuard guard(WindowLock());
    std::vector<Hook> chain;
    const DWORD thread = GetCurrentThreadId();
    for (const Hook& hook : TheHooks().all) {
        // Inserting at the front reverses the list: hooks installed as A, then B, run as B, A.
        if (hook.kind == kind && hook.thread == thread) chain.insert(chain.begin(), hook);
    }
    return chain;
}

LRESULT CallFrom(const std::vector<Hook>& chain, std::size_t index, int code, WPARAM wParam,
                 LPARAM lParam) {
    if (index >= chain.size()) return 0;
    // Saved and put back because a procedure can set off another hook run on this thread, or call
    // the next hook and then carry on itself.
    const Hook* previous = runningHook;
    runningHook = &chain[index];
    const LRESULT result = chain[index].proc(code, wParam, lParam);
    runningHook = previous;
    return result;
}

// Points at a local of RunChain, so it is set only while that call runs.
thread_local const std::vector<Hook>* runningChain = nullptr;

LRESULT RunChain(int kind, int code, WPARAM wParam, LPARAM lParam) {
    // A copy, so procedures may install or remove hooks during the run. A hook removed meanwhile
    // is still called if its turn comes.
    const std::vector<Hook> chain = ChainFor(kind);
    if (chain.empty()) return 0;
    const std::vector<Hook>* previous = runningChain;
    runningChain = &chain;
    const LRESULT result = CallFrom(chain, 0, code, wParam, lParam);
    runningChain = previous;
    return result;
}

}  // namespace

void RunGetMessageHooks(MSG* message) {
    RunChain(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(message));
}

LRESULT RunCbtHooks(int code, WPARAM wParam, LPARAM lParam) {
    return RunChain(WH_CBT, code, wParam, lParam);
}

}  // namespace winsys

using namespace winsys;

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE /*module*/, DWORD threadId) {
    if (proc == nullptr || (kind != WH_GETMESSAGE && kind != WH_CBT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    WindowGuard guard(WindowLock());
    Hook hook;
    hook.handle = reinterpret_cast<HHOOK>(TheHooks().nextHandle);
    // Handles are not reused, so one already removed matches no later hook: 0x50010 is followed by
    // 0x50014.
    TheHooks().nextHandle += 4;
    hook.kind = kind;
    hook.proc = proc;
    // A thread id of 0 is stored as the calling thread, not as all threads.
    hook.thread = threadId != 0 ? threadId : GetCurrentThreadId();
    TheHooks().all.push_back(hook);
    return hook.handle;
}

BOOL UnhookWindowsHookEx(HHOOK handle) {
    WindowGuard guard(WindowLock());
    auto& all = TheHooks().all;
    auto found = std::find_if(all.begin(), all.end(),
                              [&](const Hook& hook) { return hook.handle == handle; });
    if (found == all.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return false;
    }
    all.erase(found);
    return true;
}

LRESULT CallNextHookEx(HHOOK /*hook*/, int code, WPARAM wParam, LPARAM lParam) {
    if (runningChain == nullptr || runningHook == nullptr) return 0;
    const std::vector<Hook>& chain = *runningChain;
    // The running hook is an element of this chain, so the difference is its index: the second
    // hook gives 1 and the call goes on at 2. Past the last one CallFrom returns 0.
    const std::size_t index = static_cast<std::size_t>(runningHook - chain.data());
    return CallFrom(chain, index + 1, code, wParam, lParam);
}

}  // namespace platform
