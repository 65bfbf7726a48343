// The effect dialogs with one to three numbers.
#include "dialogs/effects/single_value_dialogs.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "geometry/path/path_list.h"  // the can keeps its guide as a path list
#include "geometry/units.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_formula.h"
#include "shapeops/effects/fx_projection.h"
#include "ui/controls/number_text.h"
#include "workspace/window/effect_dialogs.h"

using namespace platform;

namespace {

// The number in a plain box; false when it holds none.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    // An unattached box counts as holding no number, so callers can treat a missing control and
    // empty text alike. On every false return value is left as it was.
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadDecimal(text);
    // ReadDecimal reports separately whether it found a number, and infinities and NaN are refused
    // here, so the range checks in the callers only ever compare finite values.
    if (!read.found || !std::isfinite(read.value)) return false;
    value = read.value;
    return true;
}

// The whole part of the number in a plain box.
bool ReadWhole(CQZ_ControlEditBox& box, int& value) {
    // Cuts towards zero instead of rounding: 12.9 gives 12 and -3.9 gives -3. The clamp to the int
    // range has to come before the cast, because converting a double that does not fit an int is
    // undefined; a typed 5000000000 becomes 2147483647.
    double number = 0.0;
    if (!ReadNumber(box, number)) return false;
    value = static_cast<int>(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
    return true;
}

// The length typed in a measure box, in the box's unit.
bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& value) {
    // The callers divide the result by unitFactor before storing it. Use value only when this
    // returns true.
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

bool Is(const CQZ_ControlEditBox& box, LPARAM control) {
    // Notifications carry the sender's window handle in the LPARAM. The null test keeps a box
    // without a window from matching a notification whose handle is zero.
    return box.window != nullptr && box.window == reinterpret_cast<HWND>(control);
}

}  // namespace

// --- Barrel Distortion and Spherical Map -------------------------------------

CQZ_MivoFxDialog_BarrelDistortion::CQZ_MivoFxDialog_BarrelDistortion(CQZ_MivoWorkspaceUI* owner,
                                                                     SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_BARREL_DISTORTION;
}

// Gives a reference into the effect's settings, so the handlers read and write through it
// directly. The cast is unchecked: effect must exist and be of the type that this class's
// MakeEffect creates, which is why the spherical map replaces both methods together.
int& CQZ_MivoFxDialog_BarrelDistortion::Strength() {
    return static_cast<CQZ_MivoFxBarrelDistortion&>(*effect).settings.strength;
}

std::unique_ptr<CQZ_MivoFx> CQZ_MivoFxDialog_BarrelDistortion::MakeEffect() {
    return std::make_unique<CQZ_MivoFxBarrelDistortion>();
}

bool CQZ_MivoFxDialog_BarrelDistortion::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    strengthBox.AttachToDlgItem(res::IDC_FX_BARREL_STRENGTH, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_BarrelDistortion::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    // The effect is adopted before any value is shown, because Strength() reaches into it.
    // MakeEffect lets the spherical map reuse this whole method with its own effect.
    AdoptEffect(MakeEffect(), FX_SOURCE_FLATTEN, true);
    if (strengthBox.window != nullptr)
        SetUpBox(strengthBox, EDIT_FILTER::SignedInteger, -100.0, 100.0, 1.0);
    return true;
}

void CQZ_MivoFxDialog_BarrelDistortion::UpdateControls() {
    if (strengthBox.window != nullptr) strengthBox.SetInt(Strength(), true);
    PreviewIfAuto();
}

// A box without a readable number is no error: the strength already held stays and the call
// succeeds. A number outside -100 to 100 returns false and stores nothing. The check sees the
// truncated value, so 100.7 passes as 100 while 101 fails.
bool CQZ_MivoFxDialog_BarrelDistortion::ApplyControls() {
    int strength = 0;
    if (ReadWhole(strengthBox, strength)) {
        if (strength < -100 || strength > 100) return false;
        Strength() = strength;
    }
    return true;
}

// Runs for a notification from the strength box and turns down those of other controls. Text that
// holds no number, such as a box just emptied, keeps the old strength but still asks for a
// preview.
bool CQZ_MivoFxDialog_BarrelDistortion::OnControlNotify(WPARAM, LPARAM control) {
    if (!Is(strengthBox, control)) return false;
    int strength = 0;
    if (ReadWhole(strengthBox, strength)) {
        if (strength < -100 || strength > 100) {
            // An out-of-range entry is replaced by the strength still held: with 40 stored, typing
            // 150 puts 40 back and no preview is requested.
            strengthBox.SetInt(Strength(), true);
            return false;
        }
        Strength() = strength;
    }
    PreviewIfAuto();
    return true;
}

CQZ_MivoFxDialog_SphericalMap::CQZ_MivoFxDialog_SphericalMap(CQZ_MivoWorkspaceUI* owner,
                                                             SELECTION_SET* set)
    : CQZ_MivoFxDialog_BarrelDistortion(owner, set) {
    // The barrel constructor has already set its own kind by now, so this assignment must follow
    // it.
    kind = FX_DIALOG_SPHERICAL_MAP;
}

// The barrel class's box handling works on this value, so only the settings type behind it
// differs; the -100 to 100 limits apply here too.
int& CQZ_MivoFxDialog_SphericalMap::Strength() {
    return static_cast<CQZ_MivoFxSphericalMap&>(*effect).settings.strength;
}

std::unique_ptr<CQZ_MivoFx> CQZ_MivoFxDialog_SphericalMap::MakeEffect() {
    return std::make_unique<CQZ_MivoFxSphericalMap>();
}

// --- Random Edge -------------------------------------------------------------

CQZ_MivoFxDialog_RandomEdge::CQZ_MivoFxDialog_RandomEdge(CQZ_MivoWorkspaceUI* owner,
                                                         SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_RANDOM_EDGE;
}

bool CQZ_MivoFxDialog_RandomEdge::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    thresholdBox.AttachToDlgItem(res::IDC_FX_RANDOM_THRESHOLD, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_RandomEdge::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoFxRandomEdge>(), FX_SOURCE_FLATTEN, true);
    SetUpBox(thresholdBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.1);
    return true;
}

void CQZ_MivoFxDialog_RandomEdge::UpdateControls() {
    thresholdBox.SetDouble(static_cast<CQZ_MivoFxRandomEdge&>(*effect).settings.threshold, 0, 1,
                           true);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_RandomEdge::ApplyControls() {
    double threshold = 0.0;
    if (ReadNumber(thresholdBox, threshold)) {
        // Only negative numbers are refused, and the earlier threshold then stays in the effect.
        // An unreadable box skips the block and counts as success.
        if (threshold < 0.0) return false;
        static_cast<CQZ_MivoFxRandomEdge&>(*effect).settings.threshold = threshold;
    }
    return true;
}

bool CQZ_MivoFxDialog_RandomEdge::OnControlNotify(WPARAM, LPARAM control) {
    if (!Is(thresholdBox, control)) return false;
    double threshold = 0.0;
    if (ReadNumber(thresholdBox, threshold)) {
        // Leaves before the preview, with both the stored threshold and the typed text unchanged.
        if (threshold < 0.0) return false;
        static_cast<CQZ_MivoFxRandomEdge&>(*effect).settings.threshold = threshold;
    }
    PreviewIfAuto();
    return true;
}

// --- Wave ----------------------------------------------------------------------

CQZ_MivoFxDialog_Wave::CQZ_MivoFxDialog_Wave(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_WAVE;
}

bool CQZ_MivoFxDialog_Wave::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    cyclesBox.AttachToDlgItem(res::IDC_FX_WAVE_CYCLES, window, dialogNumber);
    amplitudeBox.AttachToDlgItem(res::IDC_FX_WAVE_AMPLITUDE, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Wave::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoFxWave>(), FX_SOURCE_FLATTEN, true);
    SetUpBox(cyclesBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.1);
    SetUpBox(amplitudeBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1);
    return true;
}

void CQZ_MivoFxDialog_Wave::UpdateControls() {
    // Bound by reference, so the boxes show the effect's own current values and no copy has to be
    // kept in step.
    const CQZ_MivoFxWaveSettings& settings = static_cast<CQZ_MivoFxWave&>(*effect).settings;
    cyclesBox.SetDouble(settings.cycles, 0, 1, true);
    amplitudeBox.SetDouble(settings.amplitude, 0, 1, true);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_Wave::ApplyControls() {
    CQZ_MivoFxWaveSettings& settings = static_cast<CQZ_MivoFxWave&>(*effect).settings;
    double value = 0.0;
    if (ReadNumber(cyclesBox, value)) {
        // Returns before the amplitude is read, so a negative cycle count leaves both settings
        // unchanged.
        if (value < 0.0) return false;
        settings.cycles = value;
    }
    // The amplitude has no sign check: negative values are valid, as the signed filter of its box
    // shows.
    if (ReadNumber(amplitudeBox, value)) settings.amplitude = value;
    return true;
}

bool CQZ_MivoFxDialog_Wave::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_MivoFxWaveSettings& settings = static_cast<CQZ_MivoFxWave&>(*effect).settings;
    double value = 0.0;
    // Only the box that sent the notification is read, so half-typed text in the other one cannot
    // disturb its setting.
    if (Is(cyclesBox, control)) {
        if (ReadNumber(cyclesBox, value)) {
            if (value < 0.0) return false;
            settings.cycles = value;
        }
    } else if (Is(amplitudeBox, control)) {
        if (ReadNumber(amplitudeBox, value)) settings.amplitude = value;
    } else {
        return false;
    }
    PreviewIfAuto();
    return true;
}

// --- Title Crawl and Canned ------------------------------------------------------

CQZ_MivoFxDialog_TitleCrawl::CQZ_MivoFxDialog_TitleCrawl(CQZ_MivoWorkspaceUI* owner,
                                                         SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_TITLE_CRAWL;
}

// The can dialog answers with a different item here, which lets CreateControls attach the same
// lengthBox for either dialog.
std::uint32_t CQZ_MivoFxDialog_TitleCrawl::LengthItem() const { return res::IDC_FX_CRAWL_HEIGHT; }

std::unique_ptr<CQZ_MivoFx> CQZ_MivoFxDialog_TitleCrawl::MakeEffect() {
    return std::make_unique<CQZ_MivoFxTitleCrawl>();
}

// Goes through the settings' own setter, unlike the length, which is written by reference; Angle()
// reads the result back.
void CQZ_MivoFxDialog_TitleCrawl::SetAngle(double degrees) {
    static_cast<CQZ_MivoFxTitleCrawl&>(*effect).settings.SetAngle(degrees);
}

double CQZ_MivoFxDialog_TitleCrawl::Angle() {
    return static_cast<CQZ_MivoFxTitleCrawl&>(*effect).settings.angle;
}

// The length is held in inches and multiplied by unitFactor only for display. With a factor of
// 25.4, a stored 2 shows as 50.8, and a typed 50.8 is stored as 2.
double& CQZ_MivoFxDialog_TitleCrawl::Length() {
    return static_cast<CQZ_MivoFxTitleCrawl&>(*effect).settings.height;
}

bool CQZ_MivoFxDialog_TitleCrawl::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    // Both dialogs keep the angle in the first value's item.
    angleBox.AttachToDlgItem(res::IDC_FX_CRAWL_ANGLE, window, dialogNumber);
    lengthBox.AttachToDlgItem(LengthItem(), window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_TitleCrawl::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    AdoptEffect(MakeEffect(), FX_SOURCE_FLATTEN, true);
    SetUpBox(angleBox, EDIT_FILTER::SignedDecimal, -360.0, 360.0, 1.0);
    SetUpBox(lengthBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 1.0);
    return true;
}

// Only the length follows the document's unit; the angle stays in degrees.
void CQZ_MivoFxDialog_TitleCrawl::OnUnitsChanged(int boxUnit) { lengthBox.SetUnit(boxUnit, true); }

void CQZ_MivoFxDialog_TitleCrawl::UpdateControls() {
    // Must precede the length below, which is shown through unitFactor and would otherwise use the
    // factor of the previous unit.
    SetUnits(DocumentUnit());
    angleBox.SetDouble(Angle(), 0, 1, true);
    lengthBox.SetDouble(Length() * unitFactor, 0, 3, true);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_TitleCrawl::ApplyControls() {
    double value = 0.0;
    // The angle is stored before the length is checked, so it stays changed even when the length
    // makes this return false.
    if (ReadNumber(angleBox, value)) SetAngle(value);
    if (ReadLength(lengthBox, value)) {
        // Zero and negative lengths are refused, and the stored length is kept.
        if (!(value / unitFactor > 0.0)) return false;
        Length() = value / unitFactor;
    }
    return true;
}

bool CQZ_MivoFxDialog_TitleCrawl::OnControlNotify(WPARAM, LPARAM control) {
    double value = 0.0;
    if (Is(angleBox, control)) {
        if (ReadNumber(angleBox, value)) SetAngle(value);
    } else if (Is(lengthBox, control)) {
        if (ReadLength(lengthBox, value)) {
            if (!(value / unitFactor > 0.0)) return false;
            Length() = value / unitFactor;
            // Writes the box again from the stored length, so that it shows the value in the same
            // format as UpdateControls does. The angle box keeps the text as typed.
            lengthBox.SetDouble(Length() * unitFactor, 0, 3, true);
        }
    } else {
        return false;
    }
    PreviewIfAuto();
    return true;
}

CQZ_MivoFxDialog_TunaCan::CQZ_MivoFxDialog_TunaCan(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog_TitleCrawl(owner, set) {
    // Replaces the kind that the title crawl constructor has just set.
    kind = FX_DIALOG_TUNA_CAN;
}

std::uint32_t CQZ_MivoFxDialog_TunaCan::LengthItem() const { return res::IDC_FX_CAN_DIAMETER; }

std::unique_ptr<CQZ_MivoFx> CQZ_MivoFxDialog_TunaCan::MakeEffect() {
    return std::make_unique<CQZ_MivoFxTunaCan>();
}

void CQZ_MivoFxDialog_TunaCan::SetAngle(double degrees) {
    static_cast<CQZ_MivoFxTunaCan&>(*effect).settings.SetAngle(degrees);
}

double CQZ_MivoFxDialog_TunaCan::Angle() {
    return static_cast<CQZ_MivoFxTunaCan&>(*effect).settings.angle;
}

// The inherited handlers treat this as their length, so the diameter gets the same unit conversion
// and the same refusal of zero and negative values.
double& CQZ_MivoFxDialog_TunaCan::Length() {
    return static_cast<CQZ_MivoFxTunaCan&>(*effect).settings.diameter;
}

// Sets the diameter first and then lets the title crawl version fill the boxes and preview, since
// that version reads Length(). A diameter held from before is overwritten whenever there is a
// selection; without one it is kept.
void CQZ_MivoFxDialog_TunaCan::UpdateControls() {
    // The can fits the selection afresh at every opening.
    if (selection != nullptr) {
        BOX_2D bounds{};
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
        // The diameter is the selection's width in inches plus a tenth. Bounds running from 2 to 6
        // inches give a width of 4 and a diameter of 4.4.
        Length() = 1.1 * (bounds.x1 / INTERNAL_UNITS_PER_INCH - bounds.x0 / INTERNAL_UNITS_PER_INCH);
    }
    CQZ_MivoFxDialog_TitleCrawl::UpdateControls();
}

// --- Perspective -----------------------------------------------------------------

CQZ_MivoFxDialog_Perspective::CQZ_MivoFxDialog_Perspective(CQZ_MivoWorkspaceUI* owner,
                                                           SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set) {
    kind = FX_DIALOG_PERSPECTIVE;
}

// Maps a box's position to its angle: 0 is X, 1 is Y, 2 is Z. The boxes arrays in the methods
// below must keep this order. The index is not checked, so callers stay within 0 to 2.
double* CQZ_MivoFxDialog_Perspective::Setting(int index) {
    CQZ_MivoFxPerspectiveSettings& settings = static_cast<CQZ_MivoFxPerspective&>(*effect).settings;
    double* values[] = {&settings.angleX, &settings.angleY, &settings.angleZ};
    // The array is local, but the pointers in it lead into the effect's settings, so the returned
    // one stays valid as long as that effect does.
    return values[index];
}

bool CQZ_MivoFxDialog_Perspective::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    xBox.AttachToDlgItem(res::IDC_FX_PERSPECTIVE_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_FX_PERSPECTIVE_Y, window, dialogNumber);
    zBox.AttachToDlgItem(res::IDC_FX_PERSPECTIVE_Z, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Perspective::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoFxPerspective>(), FX_SOURCE_FLATTEN, true);
    for (CQZ_ControlEditBox* box : {&xBox, &yBox, &zBox})
        SetUpBox(*box, EDIT_FILTER::SignedDecimal, -360.0, 360.0, 1.0);
    return true;
}

void CQZ_MivoFxDialog_Perspective::OnUnitsChanged(int boxUnit) {
    for (CQZ_ControlEditBox* box : {&xBox, &yBox, &zBox}) box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_Perspective::UpdateControls() {
    SetUnits(DocumentUnit());
    CQZ_ControlEditBox* boxes[] = {&xBox, &yBox, &zBox};
    for (int i = 0; i < 3; ++i) boxes[i]->SetDouble(*Setting(i) * unitFactor, 0, 3, true);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_Perspective::ApplyControls() {
    CQZ_ControlEditBox* boxes[] = {&xBox, &yBox, &zBox};
    for (int i = 0; i < 3; ++i) {
        double value = 0.0;
        // Each box is taken on its own: one without a number keeps its old angle and does not stop
        // the others from being stored.
        if (ReadNumber(*boxes[i], value)) *Setting(i) = value / unitFactor;
    }
    return true;
}

bool CQZ_MivoFxDialog_Perspective::OnControlNotify(WPARAM, LPARAM control) {
    CQZ_ControlEditBox* boxes[] = {&xBox, &yBox, &zBox};
    for (int i = 0; i < 3; ++i) {
        // Skips to the box that sent the notification. The preview then runs even if its text
        // holds no number, and false is returned only when none of the three matches.
        if (!Is(*boxes[i], control)) continue;
        double value = 0.0;
        if (ReadNumber(*boxes[i], value)) *Setting(i) = value / unitFactor;
        PreviewIfAuto();
        return true;
    }
    return false;
}
