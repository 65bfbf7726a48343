#pragma once
// Dialogs for tests: templates written as resource XML into a module of
// their own, and a message pump that gives modeless dialogs their keyboard
// interface. Header only, shared by the window-system test programs.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/resource_file.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"

namespace winsys_test {

class TestResources {
public:
    // Adds the resources of `body` (the children of <resources>).
    void Add(const std::string& body) {
        const std::string xml = "<?xml version=\"1.0\"?>\n<resources>" + body + "</resources>";
        std::string error;
        ASSERT_TRUE(platform::LoadResourceData(xml.data(), xml.size(), module_, &error)) << error;
    }
    platform::HINSTANCE instance() const { return platform::ModuleHandleOf(&module_); }
    const platform::DialogTemplate* Dialog(std::uint32_t id) const {
        return module_.FindDialog(id);
    }

private:
    platform::ResourceModule module_;
};

// Dispatches what is waiting, passing each message through the dialog's
// keyboard interface first, as a program's message loop does.
inline void PumpDialog(platform::HWND dialog) {
    platform::MSG message;
    for (int guard = 0; guard < 10000; ++guard) {
        if (!platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) return;
        if (platform::IsDialogMessageW(dialog, &message)) continue;
        platform::TranslateMessage(&message);
        platform::DispatchMessageW(&message);
    }
}

inline void PressKeys(platform::HWND dialog, std::initializer_list<platform::UINT> keys) {
    for (platform::UINT key : keys) {
        platform::headless::PressKey(key);
        PumpDialog(dialog);
    }
}

}  // namespace winsys_test
