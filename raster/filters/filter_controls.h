#pragma once
// The label, edit box and slider through which a filter's one setting is
// edited where a dialog attaches them: the slider and the box follow each
// other, the box keeps the value in its range, and a changed value fires
// the filter's `changed`. Controls without a window are not read.
#include <algorithm>

#include "platform/winsys/controls/trackbar_messages.h"
#include "raster/filters/image_filter.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"

// The command ids of the two editing controls.
enum FILTER_CONTROL_COMMAND { FILTER_SLIDER_MOVED = 1001, FILTER_EDIT_CHANGED = 1002 };

class FILTER_CONTROLS {
public:
    FILTER_CONTROLS(int low, int high) : low_(low), high_(high) {}
    ~FILTER_CONTROLS() { Destroy(); }

    bool Destroy() {
        slider.DestroyWindow();
        editBox.DestroyWindow();
        label.DestroyWindow();
        return true;
    }

    // OnCommand for a setting of type T (an integer, or the blur's double
    // holding whole numbers).
    template <class T>
    bool Command(CQZ_ImageFilter& filter, int id, T& setting) {
        if (id == FILTER_SLIDER_MOVED) {
            if (slider.window != nullptr) {
                const int position =
                    int(platform::SendMessageW(slider.window, platform::TBM_GETPOS, 0, 0));
                filter.SetSetting(setting, T(position));
            }
            if (editBox.window != nullptr) editBox.SetInt(int(setting), true);
            return true;
        }
        if (id == FILTER_EDIT_CHANGED) {
            int value = 0;
            if (editBox.window != nullptr && editBox.GetInt(value)) {
                const int kept = std::clamp(value, low_, high_);
                if (kept != value) editBox.SetInt(kept, true);
                filter.SetSetting(setting, T(kept));
            }
            if (slider.window != nullptr)
                platform::SendMessageW(slider.window, platform::TBM_SETPOS, 1,
                                       platform::LPARAM(int(setting)));
            return true;
        }
        return false;
    }

    // OnScroll: slider notifications other than thumb tracking (code 5)
    // read the slider; always false.
    template <class T>
    bool Scroll(CQZ_ImageFilter& filter, int code, void* source, T& setting) {
        if (source != nullptr && source == static_cast<void*>(slider.window) &&
            (code & 0xFFFF) != 5)
            Command(filter, FILTER_SLIDER_MOVED, setting);
        return false;
    }

    CQZ_ControlStaticText label;
    CQZ_ControlEditBox editBox;
    CQZ_ControlSlider slider;

private:
    int low_, high_;
};
