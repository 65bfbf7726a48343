// The side bar's sections made from their templates at the desktop's usual
// font sizes: every control ends inside what the properties view shows in
// a main window of the template's size. The view and the strip share the
// template's width less the strip's fixed 40 pixels, and a section that
// scrolls loses the scroll bar's 20 more: the fewer pixels a dialog unit
// comes to, the fewer dialog units the view shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/sidebar/position_picker.h"
#include "panels/sidebar/prop_groups.h"
#include "platform/fonts/log_font.h"
#include "platform/resources/dialog_template.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

namespace {

using namespace platform;

// The width of the properties view and the strip together in the main
// window's template.
int ViewAndStripUnits() {
    const DialogTemplate* workspace =
        FindDialogTemplate(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(res::IDD_WORKSPACE));
    if (workspace == nullptr) return 0;
    int units = 0;
    for (const DialogItemTemplate& item : workspace->items)
        if (item.id == res::IDC_WORKSPACE_PROP_VIEW || item.id == res::IDC_WORKSPACE_PROP_SIDE_BAR)
            units += item.width;
    return units;
}

TEST(SectionFitTest, EveryControlEndsInsideTheViewAtEachFontSize) {
    const int viewUnits = ViewAndStripUnits();
    ASSERT_GT(viewUnits, 0);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"SectionFitHost";
    RegisterClassExW(&wc);
    HWND host = CreateWindowExW(0, u"SectionFitHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    CQZ_MivoControlPropertiesPosition::RegisterWindowClass();
    struct SECTION {
        std::uint32_t templateId;
        const char* name;
    };
    const SECTION sections[] = {{res::IDD_PROP_POSITION, "position"},
                                {res::IDD_PROP_DOCUMENT, "document"},
                                {res::IDD_PROP_APPEARANCE, "fill and stroke"},
                                {res::IDD_PROP_TEXT, "text"},
                                {res::IDD_PROP_STYLE, "style"}};
    // 0: the display's own default; then 8 to 12 points at 96 dots an inch.
    for (const int pixels : {0, 11, 12, 13, 15, 16}) {
        SCOPED_TRACE("font of " + std::to_string(pixels) + " pixels");
        if (pixels != 0) {
            LOGFONTW font;
            font.lfHeight = -pixels;
            font.lfWeight = FW_NORMAL;
            SetLogFontFaceName(font, u"DejaVu Sans");
            winsys::SetDialogFont(font);
        }
        for (const SECTION& section : sections) {
            SCOPED_TRACE(section.name);
            HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr),
                                             MAKEINTRESOURCEW(section.templateId), host, nullptr,
                                             0);
            ASSERT_NE(dialog, nullptr);
            RECT view{0, 0, viewUnits, 0};
            MapDialogRect(dialog, &view);
            const int visible = view.right - kPropStripWidth - kPropScrollWidth;
            SCOPED_TRACE("visible: " + std::to_string(visible) + " pixels");
            int controls = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r{};
                GetWindowRect(child, &r);
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
                EXPECT_LE(r.right, visible) << "control " << GetDlgCtrlID(child);
                ++controls;
            }
            EXPECT_GT(controls, 5);
            DestroyWindow(dialog);
        }
    }
    winsys::ResetDialogFont();
    DestroyWindow(host);
}

}  // namespace
