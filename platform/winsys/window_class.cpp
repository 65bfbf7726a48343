#include "platform/winsys/window_class.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/internal/class_table.h"

namespace platform {

namespace winsys {

namespace {

enum class Scope { Module, Global, System };

struct ClassEntry {
    std::shared_ptr<WindowClass> windowClass;
    Scope scope;
};

struct Classes {
    std::vector<ClassEntry> entries;
    ATOM nextAtom = 0xC000;
};

Classes& TheClasses() {
    static Classes* classes = new Classes();
    return *classes;
}

std::u16string Fold(const char16_t* name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = WideToLower(c);
    return folded;
}

bool Matches(const ClassEntry& entry, const char16_t* name, const std::u16string& key) {
    if (IS_INTRESOURCE(name)) {
        return entry.windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    }
    return entry.windowClass->key == key;
}

ClassEntry* FindEntryLocked(const char16_t* name, HINSTANCE instance, bool exactModule) {
    if (name == nullptr) return nullptr;
    const std::u16string key = IS_INTRESOURCE(name) ? std::u16string() : Fold(name);
    auto& entries = TheClasses().entries;
    for (Scope scope : {Scope::Module, Scope::Global, Scope::System}) {
        for (ClassEntry& entry : entries) {
            if (entry.scope != scope || !Matches(entry, name, key)) continue;
            if (scope == Scope::Module && entry.windowClass->instance != instance) continue;
            return &entry;
        }
        if (exactModule) break;
    }
    return nullptr;
}

ATOM RegisterLocked(const WNDCLASSEXW* source, Scope scope) {
    if (source == nullptr || source->lpszClassName == nullptr ||
        IS_INTRESOURCE(source->lpszClassName) || source->lpfnWndProc == nullptr ||
        source->cbWndExtra < 0 || source->cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const HINSTANCE instance = source->hInstance != nullptr ? source->hInstance : ProgramModule();
    const std::u16string key = Fold(source->lpszClassName);
    for (const ClassEntry& entry : TheClasses().entries) {
        const bool sameModule = scope != Scope::Module || entry.windowClass->instance == instance;
        if (entry.scope == scope && entry.windowClass->key == key && sameModule) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = source->lpszClassName;
    windowClass->key = key;
    windowClass->style = source->style;
    windowClass->proc = source->lpfnWndProc;
    windowClass->system = scope == Scope::System;
    windowClass->classExtra = source->cbClsExtra;
    windowClass->windowExtra = source->cbWndExtra;
    windowClass->instance = instance;
    windowClass->icon = source->hIcon;
    windowClass->smallIcon = source->hIconSm;
    windowClass->cursor = source->hCursor;
    windowClass->background = source->hbrBackground;
    windowClass->atom = TheClasses().nextAtom++;
    TheClasses().entries.push_back(ClassEntry{windowClass, scope});
    return windowClass->atom;
}

}  // namespace

HINSTANCE ProgramModule() {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
}

std::shared_ptr<WindowClass> FindClassLocked(const char16_t* name, HINSTANCE instance) {
    ClassEntry* entry =
        FindEntryLocked(name, instance != nullptr ? instance : ProgramModule(), false);
    return entry != nullptr ? entry->windowClass : nullptr;
}

}  // namespace winsys

using namespace winsys;

HMODULE GetModuleHandleW(const char16_t* moduleName) {
    return moduleName == nullptr ? winsys::ProgramModule() : nullptr;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    WindowGuard guard(WindowLock());
    const bool global = windowClass != nullptr && (windowClass->style & CS_GLOBALCLASS) != 0;
    return RegisterLocked(windowClass, global ? Scope::Global : Scope::Module);
}

ATOM RegisterSystemClassW(const WNDCLASSEXW* windowClass) {
    WindowGuard guard(WindowLock());
    return RegisterLocked(windowClass, Scope::System);
}

BOOL UnregisterClassW(const char16_t* className, HINSTANCE instance) {
    WindowGuard guard(WindowLock());
    ClassEntry* entry =
        FindEntryLocked(className, instance != nullptr ? instance : winsys::ProgramModule(), false);
    if (entry == nullptr || entry->scope == Scope::System) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (entry->windowClass->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    auto& entries = TheClasses().entries;
    const WindowClass* target = entry->windowClass.get();
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [&](const ClassEntry& e) { return e.windowClass.get() == target; }),
        entries.end());
    return true;
}

BOOL GetClassInfoExW(HINSTANCE instance, const char16_t* className, WNDCLASSEXW* info) {
    if (info == nullptr) return false;
    EnsureStandardControls();
    WindowGuard guard(WindowLock());
    auto windowClass = FindClassLocked(className, instance);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    info->style = windowClass->style;
    info->lpfnWndProc = windowClass->proc;
    info->cbClsExtra = windowClass->classExtra;
    info->cbWndExtra = windowClass->windowExtra;
    info->hInstance = windowClass->instance;
    info->hIcon = windowClass->icon;
    info->hIconSm = windowClass->smallIcon;
    info->hCursor = windowClass->cursor;
    info->hbrBackground = windowClass->background;
    info->lpszMenuName = nullptr;
    info->lpszClassName = className;
    return true;
}

int GetClassNameW(HWND window, char16_t* buffer, int bufferCount) {
    if (buffer == nullptr || bufferCount <= 0) return 0;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->windowClass == nullptr) return 0;
    const std::u16string& name = w->windowClass->name;
    const int count = std::min<int>(static_cast<int>(name.size()), bufferCount - 1);
    std::copy_n(name.data(), count, buffer);
    buffer[count] = 0;
    return count;
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->windowClass == nullptr) return 0;
    const WindowClass& c = *w->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.smallIcon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.windowExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.classExtra);
    case GCW_ATOM: return c.atom;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->windowClass == nullptr) return 0;
    WindowClass& c = *w->windowClass;
    ULONG_PTR old = 0;
    auto swap = [&](auto& field) {
        old = reinterpret_cast<ULONG_PTR>(field);
        field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(value);
    };
    switch (index) {
    case GCLP_HBRBACKGROUND: swap(c.background); break;
    case GCLP_HCURSOR: swap(c.cursor); break;
    case GCLP_HICON: swap(c.icon); break;
    case GCLP_HICONSM: swap(c.smallIcon); break;
    case GCLP_WNDPROC: swap(c.proc); break;
    case GCL_STYLE:
        old = c.style;
        c.style = static_cast<UINT>(value);
        break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    return old;
}

}  // namespace platform
