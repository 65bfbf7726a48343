#pragma once
// The few services of the display that code below the UI toolkit needs:
// monitor work areas, enabling windows and handing a web address to the
// desktop. The display back end installs its own implementation; until then
// (and in tests) the headless one answers.
#include <map>
#include <string>
#include <vector>

#include "platform/window/screen_rect.h"

namespace platform {

using WindowHandle = void*;

class DisplayServices {
public:
    virtual ~DisplayServices() = default;
    // Work area of the monitor that holds most of the window, the primary
    // monitor's when none does.
    virtual SCREEN_RECT MonitorWorkArea(WindowHandle window) = 0;
    virtual void EnableWindow(WindowHandle window, bool enable) = 0;
    // Opens the address in the desktop's browser; false when that fails.
    virtual bool OpenAddress(const std::string& utf8Address) = 0;
};

// Monitors and windows without a display: a fixed primary monitor of
// 1920 x 1080 whose work area leaves 40 pixels for a panel, unless tests set
// others; windows are placed by tests.
class HeadlessDisplayServices : public DisplayServices {
public:
    struct Monitor {
        SCREEN_RECT bounds;
        SCREEN_RECT workArea;
    };

    HeadlessDisplayServices();
    SCREEN_RECT MonitorWorkArea(WindowHandle window) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    bool OpenAddress(const std::string& utf8Address) override;

    // The first monitor is the primary one.
    void SetMonitors(std::vector<Monitor> monitors);
    void PlaceWindow(WindowHandle window, SCREEN_RECT rect);
    bool IsWindowEnabled(WindowHandle window) const;
    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

private:
    std::vector<Monitor> monitors_;
    std::map<WindowHandle, SCREEN_RECT> placements_;
    std::map<WindowHandle, bool> enabled_;
    std::vector<std::string> opened_;
};

// The installed services; the process-wide headless instance when none is.
DisplayServices& CurrentDisplayServices();
// Null restores the headless services. The caller keeps ownership.
void SetDisplayServices(DisplayServices* services);
HeadlessDisplayServices& HeadlessServices();

}  // namespace platform
