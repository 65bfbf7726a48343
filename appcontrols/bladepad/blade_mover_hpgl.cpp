/*
 * Turns mouse presses and forwarded keys into jogs of the device's head, and shows the pressed
 * part. Both inputs meet in PressArrow, which marks the part, then either names the direction
 * (mode 3) or calls Jog, which moves the head and reports its position. The pressed part is the
 * state shared with drawing: handlers set it and call Repaint, and Paint composes the pad again
 * from it. Setup must have made the bitmap and pictures before anything can be drawn or hit.
 */
#include "appcontrols/bladepad/blade_mover_hpgl.h"

#include "device/devices/mivo_device.h"
#include "platform/winsys/virtual_keys.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr UINT kKeyPlus = 43;
// The same colour that Compose paints behind the pad.
constexpr std::uint32_t kPadFace = RGB(218, 216, 197);

// Parts, report bits and directions are numbered differently, so they are mapped and not cast:
// left is part 4, report bit 2 and direction 1.
std::int32_t ReportBitOf(std::int32_t part) {
    switch (part) {
    case BLADE_PAD_LEFT: return JOG_REPORT_LEFT;
    case BLADE_PAD_UP: return JOG_REPORT_UP;
    case BLADE_PAD_RIGHT: return JOG_REPORT_RIGHT;
    case BLADE_PAD_DOWN: return JOG_REPORT_DOWN;
    default: return 0;
    }
}

std::int32_t DirectionOf(std::int32_t part) {
    switch (part) {
    case BLADE_PAD_LEFT: return JOG_DIRECTION_LEFT;
    case BLADE_PAD_UP: return JOG_DIRECTION_UP;
    case BLADE_PAD_RIGHT: return JOG_DIRECTION_RIGHT;
    case BLADE_PAD_DOWN: return JOG_DIRECTION_DOWN;
    default: return 0;
    }
}

// Relies on the enum order: the arrows are 1 (up) to 4 (left), with none (0) and the centre (5)
// outside the range.
bool IsArrowPart(std::int32_t part) { return part >= BLADE_PAD_UP && part <= BLADE_PAD_LEFT; }

}  // namespace

// Owner and device are borrowed: the destructor frees neither, so they must stay valid while the
// pad takes input. Either may be null; the methods test before use.
CQZ_MivoControlBladeMoverHpgl::CQZ_MivoControlBladeMoverHpgl(CQZ_Dialog* ownerDialog,
                                                             CQZ_MivoDevice* jogDevice,
                                                             std::int32_t side)
    : owner(ownerDialog), device(jogDevice), size(side) {
    InitDrawSurface(&bitmap);
}

CQZ_MivoControlBladeMoverHpgl::~CQZ_MivoControlBladeMoverHpgl() { FreeDrawSurface(&bitmap); }

// Runs from the base's OnAttached. The size given at construction replaces the client size
// measured there, and the base's final Setup call invalidates the window so that the new pad is
// painted.
void CQZ_MivoControlBladeMoverHpgl::Setup() {
    if (window != nullptr) SetWindowPos(window, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER);
    clientWidth = clientHeight = size;
    pressedPart = previousPart = BLADE_PAD_NONE;
    if (SetupDrawSurface(&bitmap, size, size, DRAW_SURFACE_WINDOW)) FillDrawSurface(&bitmap, kPadFace);
    LoadPictures();
    // A failed LoadPictures leaves Size at 0, and then composing is skipped here and in Paint.
    if (bitmap.context != nullptr && pictures.Size() > 0)
        pictures.Compose(bitmap.context, mode, BLADE_PAD_NONE);
    CQZ_MivoControlBladeMover::Setup();
}

bool CQZ_MivoControlBladeMoverHpgl::LoadPictures() {
    // Drawn at the client's size rather than scaled, so they stay sharp.
    return pictures.Make(size);
}

// Draws from this class's own bitmap, not the base's surface. Composing anew on each paint means a
// change of mode or pressed part needs just an invalidation to show.
void CQZ_MivoControlBladeMoverHpgl::Paint(HDC dc) {
    if (pictures.Size() <= 0 || bitmap.context == nullptr) return;
    pictures.Compose(bitmap.context, mode, static_cast<BLADE_PAD_PART>(pressedPart));
    cairo_surface_flush(bitmap.surface);
    BlitDrawSurface(&bitmap, 0, 0, dc, 0, 0, size, size);
}

void CQZ_MivoControlBladeMoverHpgl::Repaint() {
    // No erase is asked for, since Paint covers the pad's whole square.
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

std::int32_t CQZ_MivoControlBladeMoverHpgl::StepModeFor(std::int32_t modifiers) {
    const bool shift = modifiers & JOG_MODIFIER_SHIFT;
    const bool ctrl = modifiers & JOG_MODIFIER_CTRL;
    if (ctrl) return shift ? 0 : 1;
    return shift ? 3 : 2;
}

// The part-to-axis mapping must match Jog, or the check would ask about another direction than the
// one moved. With no device nothing is blocked; a part that is not an arrow counts as blocked.
bool CQZ_MivoControlBladeMoverHpgl::IsBlocked(std::int32_t part) const {
    if (device == nullptr) return false;
    switch (part) {
    case BLADE_PAD_LEFT: return device->IsJogBlockedPlusY();
    case BLADE_PAD_UP: return device->IsJogBlockedPlusX();
    case BLADE_PAD_RIGHT: return device->IsJogBlockedMinusY();
    case BLADE_PAD_DOWN: return device->IsJogBlockedMinusX();
    default: return true;
    }
}

void CQZ_MivoControlBladeMoverHpgl::Jog(std::int32_t part, std::int32_t step) {
    // The pad's left and right move the head along the device's y axis, up
    // and down along its x axis.
    if (device != nullptr) {
        switch (part) {
        case BLADE_PAD_LEFT: device->JogPlusY(step); break;
        case BLADE_PAD_UP: device->JogPlusX(step); break;
        case BLADE_PAD_RIGHT: device->JogMinusY(step); break;
        case BLADE_PAD_DOWN: device->JogMinusX(step); break;
        default: return;
        }
    }
    // The position is read after the jog call. Without a device the owner still gets a report,
    // with position 0, 0 and the arrow's bit.
    std::int32_t x = 0, y = 0;
    if (device != nullptr) device->GetHeadPosition(&x, &y);
    if (onPosition) onPosition(x, y, ReportBitOf(part));
}

void CQZ_MivoControlBladeMoverHpgl::PressArrow(std::int32_t part, std::int32_t step,
                                               bool askBlocked) {
    // The arrow is marked before the checks, so it shows as pressed even when the device blocks
    // the jog.
    pressedPart = part;
    Repaint();
    // Mode 3 returns before the device is asked or moved.
    if (mode == 3) {
        if (onDirection) onDirection(DirectionOf(part), 1);
        return;
    }
    if (askBlocked && IsBlocked(part)) return;
    Jog(part, step);
}

bool CQZ_MivoControlBladeMoverHpgl::OnLButtonDown(std::int32_t x, std::int32_t y) {
    // True marks the refused press as taken, which keeps it from default handling. The filter is
    // not asked while the pad is disabled.
    if (!enabled || (pressFilter && !pressFilter())) return true;
    std::int32_t modifiers = 0;
    if (IsShiftDown()) modifiers |= JOG_MODIFIER_SHIFT;
    if (IsCtrlDown()) modifiers |= JOG_MODIFIER_CTRL;
    const BLADE_PAD_PART part = pictures.PartAt(x, y, mode);
    if (part == BLADE_PAD_CENTRE) {
        pressedPart = BLADE_PAD_CENTRE;
        Repaint();
        std::int32_t headX = 0, headY = 0;
        if (device != nullptr) device->GetHeadPosition(&headX, &headY);
        if (onPosition) onPosition(headX, headY, JOG_REPORT_CENTRE);
    } else if (part != BLADE_PAD_NONE) {
        PressArrow(part, StepModeFor(modifiers), true);
    }
    // Keeps the part after the release: a click on left sets both fields to 4, and OnLButtonUp
    // then clears pressedPart alone. Key presses do not update it.
    previousPart = pressedPart;
    return true;
}

bool CQZ_MivoControlBladeMoverHpgl::OnLButtonUp(std::int32_t, std::int32_t) {
    if (pressedPart == BLADE_PAD_NONE) return true;
    // The part must be tested before it is cleared below. Releasing the centre does not concern
    // the device, as its press moved nothing.
    if (IsArrowPart(pressedPart) && device != nullptr) device->OnJogReleased();
    pressedPart = BLADE_PAD_NONE;
    Repaint();
    return true;
}

bool CQZ_MivoControlBladeMoverHpgl::OnKey(std::uint32_t key, std::int32_t flags) {
    if (!enabled) return true;
    if (key == VK_RETURN || key == kKeyPlus || key == VK_ESCAPE) {
        // The command is sent, not posted, so the owner handles it before this returns. No member
        // of the pad is used after the send.
        if (owner != nullptr && owner->GetHwnd() != nullptr)
            SendMessageW(owner->GetHwnd(), WM_COMMAND, key == VK_ESCAPE ? IDCANCEL : IDOK, 0);
        return true;
    }
    switch (key) {
    // Keys pass false for askBlocked, so they jog without the IsBlocked test that mouse presses
    // get.
    case VK_LEFT: PressArrow(BLADE_PAD_LEFT, StepModeFor(flags), false); return true;
    case VK_UP: PressArrow(BLADE_PAD_UP, StepModeFor(flags), false); return true;
    case VK_RIGHT: PressArrow(BLADE_PAD_RIGHT, StepModeFor(flags), false); return true;
    case VK_DOWN: PressArrow(BLADE_PAD_DOWN, StepModeFor(flags), false); return true;
    default: return false;
    }
}

void CQZ_MivoControlBladeMoverHpgl::OnCancelPress() {
    // A pressed centre is left alone here; its highlight goes with the button's release.
    if (!enabled || !IsArrowPart(pressedPart)) return;
    pressedPart = BLADE_PAD_NONE;
    Repaint();
}
