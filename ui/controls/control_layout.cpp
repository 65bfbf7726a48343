#include "ui/controls/control_layout.h"

using namespace platform;

namespace {

LAYOUT_ENTRY* Append(CONTROL_LAYOUT& layout, std::unique_ptr<LAYOUT_ENTRY> entry) {
    layout.entries.push_back(std::move(entry));
    return layout.entries.back().get();
}

// Truncation toward zero, as the int conversion does.
int Scaled(int growth, double factor, int base) {
    return static_cast<int>(growth * factor + base);
}

RECT GrownRectangle(const LAYOUT_ENTRY& e, int dw, int dh) {
    RECT r{e.x, e.y, e.x + e.width, e.y + e.height};
    if (e.followsRight) {
        r.left = e.proportional ? Scaled(dw, e.horizontalFactor, e.x) : e.x + dw;
        r.right = r.left + e.width;
    }
    if (e.followsBottom) {
        r.top = e.proportional ? Scaled(dh, e.verticalFactor, e.y) : e.y + dh;
        r.bottom = r.top + e.height;
    }
    if (e.growsWithWidth)
        r.right = e.proportional ? Scaled(dw, e.horizontalFactor, e.width + r.left) : r.right + dw;
    if (e.growsWithHeight)
        r.bottom = e.proportional ? Scaled(dh, e.verticalFactor, r.bottom) : r.bottom + dh;
    return r;
}

}  // namespace

CONTROL_LAYOUT::~CONTROL_LAYOUT() {
    ClearControlLayout(*this);
}

namespace {

// An entry at the control's position with the size of the rectangle given.
std::unique_ptr<LAYOUT_ENTRY> EntryFor(CQZ_Control* control, const RECT& size, bool followsRight,
                                       bool growsWithWidth, bool growsWithHeight) {
    auto entry = std::make_unique<LAYOUT_ENTRY>();
    entry->control = control;
    control->GetPosition(entry->x, entry->y);
    entry->width = size.right - size.left;
    entry->height = size.bottom - size.top;
    entry->followsRight = followsRight;
    entry->growsWithWidth = growsWithWidth;
    entry->growsWithHeight = growsWithHeight;
    return entry;
}

}  // namespace

LAYOUT_ENTRY* AddControlLayoutEntry(CONTROL_LAYOUT& layout, CQZ_Control* control, bool followsRight,
                                    bool followsBottom, bool growsWithWidth, bool growsWithHeight) {
    RECT client{};
    control->GetClientRect(client);
    auto entry = EntryFor(control, client, followsRight, growsWithWidth, growsWithHeight);
    entry->followsBottom = followsBottom;
    return Append(layout, std::move(entry));
}

LAYOUT_ENTRY* AddControlLayoutEntryEx(CONTROL_LAYOUT& layout, CQZ_Control* control,
                                      bool followsRight, bool growsWithWidth, bool growsWithHeight,
                                      double horizontalFactor, double verticalFactor) {
    RECT bounds{};
    control->GetWindowRect(bounds);
    auto entry = EntryFor(control, bounds, followsRight, growsWithWidth, growsWithHeight);
    entry->proportional = true;
    entry->horizontalFactor = horizontalFactor;
    entry->verticalFactor = verticalFactor;
    return Append(layout, std::move(entry));
}

void CreateControlPlaceholder(CONTROL_LAYOUT& layout, HWND window, bool followsBottom,
                              bool growsWithWidth, bool growsWithHeight) {
    auto placeholder = std::make_unique<CQZ_ControlPlaceholder>();
    placeholder->window = window;
    LAYOUT_ENTRY* entry = AddControlLayoutEntry(layout, placeholder.get(), false, followsBottom,
                                                growsWithWidth, growsWithHeight);
    entry->ownsControl = true;
    placeholder.release();
}

void ApplyControlLayout(CONTROL_LAYOUT& layout, int dw, int dh) {
    for (const auto& entry : layout.entries) {
        entry->control->SetBounds(GrownRectangle(*entry, dw, dh));
        entry->control->Update();
    }
}

void ApplyControlLayoutDelta(CONTROL_LAYOUT& layout, int newWidth, int newHeight) {
    const int dw = newWidth - layout.lastWidth;
    const int dh = newHeight - layout.lastHeight;
    for (const auto& entry : layout.entries) {
        RECT r{};
        entry->control->GetBoundsInParent(r);
        if (entry->followsRight) {
            r.left += dw;
            r.right += dw;
        }
        if (entry->followsBottom) {
            r.top += dh;
            r.bottom += dh;
        }
        if (entry->growsWithWidth) r.right += dw;
        if (entry->growsWithHeight) r.bottom += dh;
        entry->control->SetBounds(r);
    }
    layout.lastWidth = newWidth;
    layout.lastHeight = newHeight;
}

void ClearControlLayout(CONTROL_LAYOUT& layout) {
    for (auto& entry : layout.entries) {
        if (!entry->ownsControl) continue;
        // Only placeholders are owned; they borrow their window, whose user
        // data belongs to someone else and must survive them.
        entry->control->window = nullptr;
        delete entry->control;
    }
    layout.entries.clear();
}

void DestroyControlLayout(CONTROL_LAYOUT& layout) {
    ClearControlLayout(layout);
    layout.entries.shrink_to_fit();
}
