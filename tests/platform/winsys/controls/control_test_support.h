#pragma once
// A host dialog for control tests: a template in memory, a procedure that
// records WM_COMMAND and WM_DRAWITEM and paints owner-drawn items, and PNG
// pictures drawn with cairo for image resources.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/dialog_test_support.h"
#include "platform/winsys/winsys.h"
#include "support/image_canvas.h"

namespace winsys_test {

struct HostLog {
    std::vector<std::pair<int, int>> commands;  // id, notification code
    std::vector<platform::DRAWITEMSTRUCT> drawn;
};

inline platform::INT_PTR HostProc(platform::HWND dialog, platform::UINT message,
                                  platform::WPARAM wParam, platform::LPARAM lParam) {
    using namespace platform;
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return false;
    }
    auto* log = reinterpret_cast<HostLog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (log == nullptr) return false;
    if (message == WM_COMMAND) {
        log->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return true;
    }
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log->drawn.push_back(*item);
        // A swatch that shows the pushed state.
        HBRUSH brush = CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(200, 60, 40)
                                                                         : RGB(40, 120, 200));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return true;
    }
    return false;
}

// A modeless host dialog from resource XML (one <dialog id='1'>), shown and painted.
inline platform::HWND MakeHost(TestResources& resources, HostLog& log) {
    platform::HWND dialog =
        platform::CreateDialogParamW(resources.instance(), platform::MAKEINTRESOURCEW(1), nullptr,
                                     HostProc, reinterpret_cast<platform::LPARAM>(&log));
    PumpDialog(dialog);
    return dialog;
}

// PNG bytes of a picture drawn by `draw` on a transparent square.
inline std::string PngOf(int size, const std::function<void(cairo_t*)>& draw) {
    const testing_support::ImageCanvas canvas(size, size);
    draw(canvas.context);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        canvas.surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

inline std::string DiamondPng(int size, double red, double green, double blue) {
    return PngOf(size, [=](cairo_t* cr) {
        cairo_move_to(cr, size / 2.0, 1);
        cairo_line_to(cr, size - 1, size / 2.0);
        cairo_line_to(cr, size / 2.0, size - 1);
        cairo_line_to(cr, 1, size / 2.0);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, red, green, blue);
        cairo_fill(cr);
    });
}

inline void ClickCentre(platform::HWND control) {
    platform::RECT rect;
    platform::GetClientRect(control, &rect);
    platform::headless::Click(control, rect.right / 2, rect.bottom / 2);
}

}  // namespace winsys_test
