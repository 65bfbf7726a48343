// The Cutter Settings' machine page: language and step size (filled and read
// by the cutter settings), curve resolution, communication speed, the jog
// distances, the scoring pressure, laser preview and constant move speed
// sliders and the simplified-values flag; and the switch between the pages.
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cutter_settings/cutter_settings_dialog.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/window_styles.h"

using namespace platform;

namespace {

// The jog steps the two boxes show: normal and fast.
constexpr int kJogNormal = 2, kJogFast = 3;

// PageOf looks an item up here, and any id it does not find counts as a settings page item. A new
// machine control therefore has to be listed together with its label and value text, or those
// pieces would show on the other page. The page button is left out because it stays visible on
// both pages.
constexpr std::uint32_t kMachineItems[] = {
    IDC_CUTTER_LANGUAGE_LABEL,   IDC_CUTTER_LANGUAGE,        IDC_CUTTER_STEP_SIZE_LABEL,
    IDC_CUTTER_STEP_SIZE,        IDC_CUTTER_CURVES_LABEL,    IDC_CUTTER_CURVES,
    IDC_CUTTER_COMM_SPEED_LABEL, IDC_CUTTER_COMM_SPEED,      IDC_CUTTER_SIMPLE_VALUES,
    IDC_CUTTER_JOG_GROUP,        IDC_CUTTER_JOG_NORMAL_LABEL, IDC_CUTTER_JOG_NORMAL,
    IDC_CUTTER_JOG_FAST_LABEL,   IDC_CUTTER_JOG_FAST,        IDC_CUTTER_SCORING_LABEL,
    IDC_CUTTER_SCORING,          IDC_CUTTER_SCORING_TEXT,    IDC_CUTTER_PREVIEW_SPEED_LABEL,
    IDC_CUTTER_PREVIEW_SPEED,    IDC_CUTTER_PREVIEW_SPEED_TEXT, IDC_CUTTER_USE_MOVE_SPEED,
    IDC_CUTTER_MOVE_SPEED,       IDC_CUTTER_MOVE_SPEED_TEXT,
};

// The groups of the machine page.
constexpr std::uint32_t kMachineGroups =
    CUTTER_SETTINGS_LANGUAGE | CUTTER_SETTINGS_STEP_SIZE | CUTTER_SETTINGS_CURVES |
    CUTTER_SETTINGS_COMM_SPEED | CUTTER_SETTINGS_SIMPLE_VALUES | CUTTER_SETTINGS_JOG |
    CUTTER_SETTINGS_SCORING | CUTTER_SETTINGS_PREVIEW_SPEED | CUTTER_SETTINGS_MOVE_SPEED;

// Items that belong to no page.
bool OnEveryPage(int id) {
    // SelectPage skips these ids, so their visibility stays as it was set before the switch.
    // Without the exception Save, Cancel and the page button itself would vanish with the first
    // switch, since PageOf puts them on the settings page.
    return id == IDOK || id == IDCANCEL || id == IDC_CUTTER_DEFAULTS ||
           id == IDC_CUTTER_UPDATE_FIRMWARE || id == IDC_CUTTER_PAGE;
}

// Three decimals, whatever the locale.
std::u16string Fixed3(double value) {
    // 64 characters are ample for a 32-bit step count turned into inches: even 2147483647.000
    // takes only 14.
    char text[64];
    // Fixed notation rounds to three places and pads with zeros, so 0.5 becomes 0.500 and 1.23456
    // becomes 1.235. The decimal separator is a point under any locale.
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    // to_chars writes no terminator, so the end pointer it returns bounds the text. Digits, sign
    // and point are ASCII, which widens to UTF-16 character by character.
    return std::u16string(text, result.ptr);
}

}  // namespace

// On a template without pages every item answers the settings page. That is also the initial value
// of the page field, and SelectPage never changes it there, so machine items count as being on the
// page shown.
int CQZ_MivoCutterSettingsDialog::PageOf(std::uint32_t id) const {
    if (!hasPages) return CUTTER_PAGE_SETTINGS;
    for (std::uint32_t item : kMachineItems)
        if (item == id) return CUTTER_PAGE_MACHINE;
    return CUTTER_PAGE_SETTINGS;
}

// Walks the direct child windows of the dialog and recomputes the visibility of each from two
// facts: whether it was offered and which page it belongs to. Nothing is created or reset, so text
// typed on the page being left is still in its boxes when Save reads them.
void CQZ_MivoCutterSettingsDialog::SelectPage(int shown) {
    if (!hasPages) return;
    page = shown;
    for (HWND child = GetWindow(GetHwnd(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (OnEveryPage(id)) continue;
        // The map is keyed by window, not by id. A child without an entry counts as not offered
        // and is hidden, so on a paged template an item needs a recorded offer to appear again
        // after a switch.
        const auto known = offered.find(child);
        const bool offer = known != offered.end() && known->second;
        ShowWindow(child, offer && PageOf(static_cast<std::uint32_t>(id)) == page ? SW_SHOW : SW_HIDE);
    }
    // The button names the page it leads to, not the one shown.
    SetItemText(IDC_CUTTER_PAGE, page == CUTTER_PAGE_MACHINE ? u"<< Settings" : u"Machine >>");
}

// Leaves the trackbar at 1 to 1 when there is no cutter. It has to run before the position is set,
// because a trackbar pulls a position outside its range to the nearest end.
void CQZ_MivoCutterSettingsDialog::SetSliderRange(std::uint32_t slider, bool speed) {
    std::int32_t low = 1, high = 1;
    if (cutter != nullptr) {
        // The full range, whatever the simplified values would allow.
        const bool simple = settings->useSimpleSpeedForce;
        // The flag is cleared only while the cutter is asked for its range. It is a stored setting
        // that UpdateMachineControls shows in a check box, so whatever is added between here and
        // the restore must not leave early.
        settings->useSimpleSpeedForce = false;
        if (speed) {
            cutter->GetSpeedRange(low, high);
        } else {
            cutter->GetPressureRange(low, high);
        }
        settings->useSimpleSpeedForce = simple;
    }
    // The message carries both ends in one value, 16 bits each: a range of 1 to 100 is sent as
    // 0x00640001. The true asks for a redraw.
    SendDlgItemMessageW(GetHwnd(), static_cast<int>(slider), TBM_SETRANGE, true,
                        MAKELPARAM(low, high));
}

std::int32_t CQZ_MivoCutterSettingsDialog::SliderPosition(std::uint32_t slider) {
    return static_cast<std::int32_t>(
        SendDlgItemMessageW(GetHwnd(), static_cast<int>(slider), TBM_GETPOS, 0, 0));
}

// Formats the position read back from the trackbar, not the stored setting, so the text agrees
// with the thumb both while it is dragged and after a stored value was pulled into the range. The
// cutter does the formatting; without one the text stays as it is.
void CQZ_MivoCutterSettingsDialog::ShowSliderText(std::uint32_t slider) {
    if (cutter == nullptr) return;
    CQZ_String text;
    const std::int32_t position = SliderPosition(slider);
    std::uint32_t textItem = IDC_CUTTER_SCORING_TEXT;
    if (slider == IDC_CUTTER_SCORING) {
        cutter->FormatPressure(position, text);
    } else {
        // Any slider other than scoring is taken as a speed, and any speed slider other than the
        // preview one writes to the move speed text. A fourth slider needs its own case here.
        cutter->FormatSpeed(position, text);
        textItem = slider == IDC_CUTTER_PREVIEW_SPEED ? IDC_CUTTER_PREVIEW_SPEED_TEXT
                                                      : IDC_CUTTER_MOVE_SPEED_TEXT;
    }
    SetItemText(textItem, text.c_str());
}

// Meant to run once per dialog: the lists are appended to without being emptied, so a second call
// would double their entries. It must come before UpdateMachineControls, which selects entries and
// sets slider positions.
void CQZ_MivoCutterSettingsDialog::InitMachineControls() {
    // Records the offer for a whole group, labels included, and answers whether the group is
    // offered, so that lists are filled and ranges set only for groups the cutter has.
    auto offer = [this](std::uint32_t bit, std::initializer_list<std::uint32_t> items) {
        const bool shown = (capabilities & bit) != 0;
        for (std::uint32_t id : items) ShowItem(id, shown);
        return shown;
    };
    // The lists the cutter settings fill: none of this system's cutters
    // has entries for them.
    offer(CUTTER_SETTINGS_LANGUAGE, {IDC_CUTTER_LANGUAGE_LABEL, IDC_CUTTER_LANGUAGE});
    offer(CUTTER_SETTINGS_STEP_SIZE, {IDC_CUTTER_STEP_SIZE_LABEL, IDC_CUTTER_STEP_SIZE});
    offer(CUTTER_SETTINGS_JOG, {IDC_CUTTER_JOG_GROUP, IDC_CUTTER_JOG_NORMAL_LABEL,
                                IDC_CUTTER_JOG_NORMAL, IDC_CUTTER_JOG_FAST_LABEL,
                                IDC_CUTTER_JOG_FAST});
    // The position of an entry is the value stored in the settings, so the order of the string ids
    // must not change: for the curve list, string 210 is value 0, 203 is 1 and 208 is 2.
    auto fill = [this](std::uint32_t list, std::initializer_list<std::uint32_t> strings) {
        HWND box = GetDlgItem(GetHwnd(), static_cast<int>(list));
        for (std::uint32_t id : strings) {
            CQZ_String text;
            text.LoadResource(id);
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    };
    if (offer(CUTTER_SETTINGS_CURVES, {IDC_CUTTER_CURVES_LABEL, IDC_CUTTER_CURVES}))
        fill(IDC_CUTTER_CURVES, {210, 203, 208});
    if (offer(CUTTER_SETTINGS_COMM_SPEED, {IDC_CUTTER_COMM_SPEED_LABEL, IDC_CUTTER_COMM_SPEED}))
        fill(IDC_CUTTER_COMM_SPEED, {679, 203, 678});
    if (offer(CUTTER_SETTINGS_SCORING,
              {IDC_CUTTER_SCORING_LABEL, IDC_CUTTER_SCORING, IDC_CUTTER_SCORING_TEXT}))
        SetSliderRange(IDC_CUTTER_SCORING, false);
    if (offer(CUTTER_SETTINGS_PREVIEW_SPEED, {IDC_CUTTER_PREVIEW_SPEED_LABEL,
                                              IDC_CUTTER_PREVIEW_SPEED,
                                              IDC_CUTTER_PREVIEW_SPEED_TEXT}))
        SetSliderRange(IDC_CUTTER_PREVIEW_SPEED, true);
    if (offer(CUTTER_SETTINGS_MOVE_SPEED, {IDC_CUTTER_USE_MOVE_SPEED, IDC_CUTTER_MOVE_SPEED,
                                           IDC_CUTTER_MOVE_SPEED_TEXT}))
        SetSliderRange(IDC_CUTTER_MOVE_SPEED, true);
    offer(CUTTER_SETTINGS_SIMPLE_VALUES, {IDC_CUTTER_SIMPLE_VALUES});
    // The button appears only if the other page has something to show. A mask of 0x240 (blade
    // offset and curves) brings it up through the curves bit; 0x40 alone does not.
    ShowItem(IDC_CUTTER_PAGE, hasPages && (capabilities & kMachineGroups) != 0);
}

// Copies the settings into the controls. The settings must exist, since the slider values are read
// before their capability bits are tested.
void CQZ_MivoCutterSettingsDialog::UpdateMachineControls() {
    HWND window = GetHwnd();
    if (capabilities & CUTTER_SETTINGS_JOG) {
        SetItemText(IDC_CUTTER_JOG_NORMAL,
                    Fixed3(FromDeviceX(settings->jogSteps[kJogNormal], RESOLUTION_UNIT_INCH)));
        SetItemText(IDC_CUTTER_JOG_FAST,
                    Fixed3(FromDeviceX(settings->jogSteps[kJogFast], RESOLUTION_UNIT_INCH)));
    }
    // An index outside the list clears the selection. ApplyMachineControls then finds nothing
    // selected and leaves the stored value alone.
    if (capabilities & CUTTER_SETTINGS_CURVES)
        SendDlgItemMessageW(window, IDC_CUTTER_CURVES, CB_SETCURSEL,
                            static_cast<WPARAM>(settings->curveResolution), 0);
    if (capabilities & CUTTER_SETTINGS_COMM_SPEED)
        SendDlgItemMessageW(window, IDC_CUTTER_COMM_SPEED, CB_SETCURSEL,
                            static_cast<WPARAM>(settings->commSpeed), 0);
    const std::pair<std::uint32_t, std::int32_t> sliders[] = {
        {CUTTER_SETTINGS_SCORING, IDC_CUTTER_SCORING},
        {CUTTER_SETTINGS_PREVIEW_SPEED, IDC_CUTTER_PREVIEW_SPEED},
        {CUTTER_SETTINGS_MOVE_SPEED, IDC_CUTTER_MOVE_SPEED},
    };
    // Runs parallel to the sliders array above: both have to keep the same order.
    const std::int32_t values[] = {settings->scorePressure, settings->previewSpeed,
                                   settings->moveSpeed};
    for (int i = 0; i < 3; ++i) {
        if ((capabilities & sliders[i].first) == 0) continue;
        // The position goes in first because ShowSliderText reads it back from the control.
        SendDlgItemMessageW(window, sliders[i].second, TBM_SETPOS, true, values[i]);
        ShowSliderText(static_cast<std::uint32_t>(sliders[i].second));
    }
    if (capabilities & CUTTER_SETTINGS_MOVE_SPEED) {
        CheckDlgButton(window, IDC_CUTTER_USE_MOVE_SPEED,
                       settings->useMoveSpeed ? BST_CHECKED : BST_UNCHECKED);
        EnableItem(IDC_CUTTER_MOVE_SPEED, settings->useMoveSpeed);
    }
    if (capabilities & CUTTER_SETTINGS_SIMPLE_VALUES)
        CheckDlgButton(window, IDC_CUTTER_SIMPLE_VALUES,
                       settings->useSimpleSpeedForce ? BST_CHECKED : BST_UNCHECKED);
}

// The counterpart of UpdateMachineControls. It has no way to refuse a value: unusable input is
// replaced or ignored, and groups that are not offered keep their stored settings.
void CQZ_MivoCutterSettingsDialog::ApplyMachineControls() {
    HWND window = GetHwnd();
    if (capabilities & CUTTER_SETTINGS_JOG) {
        // An unreadable box stores 0, a distance of no steps.
        const std::pair<std::uint32_t, int> boxes[] = {{IDC_CUTTER_JOG_NORMAL, kJogNormal},
                                                       {IDC_CUTTER_JOG_FAST, kJogFast}};
        for (const auto& [box, step] : boxes) {
            double inches = 0;
            if (!ReadNumber(box, inches) || inches < 0) inches = 0;
            // Fractions of a step are dropped, so 50.8 steps are stored as 50. The cap at
            // 1000000000 keeps the cast within a 32-bit integer for very large distances.
            const double steps = std::trunc(ToDeviceX(inches, RESOLUTION_UNIT_INCH));
            settings->jogSteps[step] = steps > 1e9 ? 1000000000 : static_cast<std::int32_t>(steps);
        }
    }
    auto listIndex = [window](std::uint32_t id, std::int32_t& field) {
        const auto index = SendDlgItemMessageW(window, static_cast<int>(id), CB_GETCURSEL, 0, 0);
        // With nothing selected the combo box answers -1, and the field keeps its value.
        if (index >= 0) field = static_cast<std::int32_t>(index);
    };
    if (capabilities & CUTTER_SETTINGS_CURVES) listIndex(IDC_CUTTER_CURVES, settings->curveResolution);
    if (capabilities & CUTTER_SETTINGS_COMM_SPEED) listIndex(IDC_CUTTER_COMM_SPEED, settings->commSpeed);
    if (capabilities & CUTTER_SETTINGS_SCORING)
        settings->scorePressure = SliderPosition(IDC_CUTTER_SCORING);
    if (capabilities & CUTTER_SETTINGS_PREVIEW_SPEED)
        settings->previewSpeed = SliderPosition(IDC_CUTTER_PREVIEW_SPEED);
    if (capabilities & CUTTER_SETTINGS_MOVE_SPEED) {
        // The speed is stored even while the check box is off and the slider disabled, so the
        // chosen speed is still there when the option is turned on again.
        settings->moveSpeed = SliderPosition(IDC_CUTTER_MOVE_SPEED);
        settings->useMoveSpeed = IsChecked(IDC_CUTTER_USE_MOVE_SPEED);
    }
    if (capabilities & CUTTER_SETTINGS_SIMPLE_VALUES)
        settings->useSimpleSpeedForce = IsChecked(IDC_CUTTER_SIMPLE_VALUES);
}

bool CQZ_MivoCutterSettingsDialog::OnHScroll(WPARAM, HWND control) {
    for (std::uint32_t slider : {IDC_CUTTER_SCORING, IDC_CUTTER_PREVIEW_SPEED, IDC_CUTTER_MOVE_SPEED}) {
        // GetDlgItem answers null for an item the template lacks. Without the null test, a scroll
        // message that names no control would match such a missing slider.
        if (control != nullptr && control == GetDlgItem(GetHwnd(), static_cast<int>(slider))) {
            ShowSliderText(slider);
            return true;
        }
    }
    return false;
}
