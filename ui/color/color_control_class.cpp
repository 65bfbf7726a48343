#include "ui/color/color_control_class.h"

#include <mutex>
#include <set>
#include <string>

using namespace platform;

void RegisterPickerControlClass(const char16_t* className, WNDPROC proc, HBRUSH background) {
    static std::mutex lock;
    static std::set<std::u16string> registered;
    std::lock_guard<std::mutex> guard(lock);
    if (!registered.insert(className).second) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = 0;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}
