#pragma once
// Dialogs for tests: templates written as resource XML into a module of
// their own, and a message pump that gives modeless dialogs their keyboard
// interface. Header only, shared by the window-system test programs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/resources/resource_file.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"

namespace winsys_test {

class TestResources {
public:
    // Adds the resources of `body` (the children of <resources>); pictures
    // come from `pictures` (file name to PNG bytes).
    void Add(const std::string& body, const std::map<std::string, std::string>& pictures = {}) {
        const std::string xml = "<?xml version=\"1.0\"?>\n<resources>" + body + "</resources>";
        std::string error;
        const platform::PictureFileSource source = [&pictures](const std::string& name,
                                                               std::vector<std::uint8_t>& bytes) {
            const auto found = pictures.find(name);
            if (found == pictures.end()) return false;
            bytes.assign(found->second.begin(), found->second.end());
            return true;
        };
        ASSERT_TRUE(platform::LoadResourceData(xml.data(), xml.size(), module_, &error, source))
            << error;
    }
    platform::HINSTANCE instance() const { return platform::ModuleHandleOf(&module_); }
    const platform::DialogTemplate* Dialog(std::uint32_t id) const {
        return module_.FindDialog(id);
    }

private:
    platform::ResourceModule module_;
};

// A plain visible top-level window of the dialog class, as an owner.
inline platform::HWND MakeFrame(const char16_t* title) {
    using namespace platform;
    return CreateWindowExW(0, WC_DIALOG, title, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                           nullptr, nullptr, nullptr);
}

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
