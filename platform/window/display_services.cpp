#include "platform/window/display_services.h"

#include <algorithm>

namespace platform {

namespace {

DisplayServices* installed = nullptr;

std::int64_t OverlapArea(const SCREEN_RECT& a, const SCREEN_RECT& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

HeadlessDisplayServices::HeadlessDisplayServices() {
    monitors_.push_back(Monitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}});
}

SCREEN_RECT HeadlessDisplayServices::MonitorWorkArea(WindowHandle window) {
    const Monitor* best = &monitors_.front();
    auto placed = placements_.find(window);
    if (placed != placements_.end()) {
        std::int64_t bestArea = 0;
        for (const Monitor& monitor : monitors_) {
            const std::int64_t area = OverlapArea(monitor.bounds, placed->second);
            if (area > bestArea) {
                bestArea = area;
                best = &monitor;
            }
        }
    }
    return best->workArea;
}

void HeadlessDisplayServices::EnableWindow(WindowHandle window, bool enable) {
    enabled_[window] = enable;
}

bool HeadlessDisplayServices::OpenAddress(const std::string& utf8Address) {
    opened_.push_back(utf8Address);
    return true;
}

void HeadlessDisplayServices::SetMonitors(std::vector<Monitor> monitors) {
    if (!monitors.empty()) monitors_ = std::move(monitors);
}

void HeadlessDisplayServices::PlaceWindow(WindowHandle window, SCREEN_RECT rect) {
    placements_[window] = rect;
}

bool HeadlessDisplayServices::IsWindowEnabled(WindowHandle window) const {
    auto found = enabled_.find(window);
    return found == enabled_.end() || found->second;
}

HeadlessDisplayServices& HeadlessServices() {
    static HeadlessDisplayServices services;
    return services;
}

DisplayServices& CurrentDisplayServices() {
    return installed != nullptr ? *installed : HeadlessServices();
}

void SetDisplayServices(DisplayServices* services) {
    installed = services;
}

}  // namespace platform
