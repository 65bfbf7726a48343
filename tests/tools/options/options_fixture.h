#pragma once
// The options bar's tests: a bar in a shown window over the tools' mat view
// fixture, with what a user does to its sections' controls.
#include <gtest/gtest.h>

#include <string>

#include "platform/winsys/headless/headless.h"
#include "tests/tools/host_frame.h"
#include "tests/tools/tool_fixture.h"
#include "tools/options/footer.h"
#include "ui/controls/control.h"
#include "ui/controls/edit_box.h"

namespace tools_test {

inline std::u16string TextOf(platform::HWND window) {
    char16_t buffer[64] = {};
    platform::GetWindowTextW(window, buffer, 64);
    return buffer;
}

struct OptionsBarFixture : ToolFixture {
    OptionsBarFixture() {
        MakeHostFrame(frame, 760, 80);
        EXPECT_TRUE(footer.Create(&frame, 0));
        platform::MoveWindow(footer.GetHwnd(), 0, 0, 740, 50, true);
        platform::headless::PumpMessages();
    }
    ~OptionsBarFixture() override { platform::headless::SetModalHandler(nullptr); }

    // Types a text into a box and commits it, as leaving the box does.
    void Commit(CQZ_ControlEditBox* box, const char16_t* text) {
        using namespace platform;
        SetWindowTextW(box->window, text);
        SendMessageW(GetParent(box->window), WM_CONTROL_NOTIFY, 0,
                     reinterpret_cast<LPARAM>(box->window));
        headless::PumpMessages();
    }
    // A command from a control of the shown section, as the control sends it.
    void Command(std::uint32_t itemId, platform::WORD code) {
        using namespace platform;
        HWND section = footer.shownSection->GetHwnd();
        SendMessageW(section, WM_COMMAND, MAKEWPARAM(itemId, code),
                     reinterpret_cast<LPARAM>(GetDlgItem(section, static_cast<int>(itemId))));
        headless::PumpMessages();
    }

    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    CQZ_Dialog frame;
    CQZ_MivoFooterUI4 footer{&workspace};
};

}  // namespace tools_test
