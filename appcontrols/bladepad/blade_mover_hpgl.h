#pragma once
// CQZ_MivoControlBladeMoverHpgl: the jog pad of the controller dialogs (Set
// Origin, Replace Tool). A press on an arrow's shape, or an arrow key the
// owner forwards, moves the head of the connected cutter by one jog step
// through the device's jog operations and reports the head's position to
// the owner; the modifiers choose the step (none 2, Shift 3, Ctrl 1,
// Ctrl+Shift 0). The centre (modes 1 and 2) reports the position without a
// move; in mode 3 the arrows only name their direction to the owner. Enter
// and Esc go to the owner as OK and Cancel. The pad draws its pictures
// (blade_pad_pictures.h) with the pressed part over them.
#include <cstdint>

#include "appcontrols/bladepad/blade_mover.h"
#include "appcontrols/bladepad/blade_pad_pictures.h"

class CQZ_Dialog;
class CQZ_MivoDevice;

class CQZ_MivoControlBladeMoverHpgl : public CQZ_MivoControlBladeMover {
public:
    CQZ_MivoControlBladeMoverHpgl(CQZ_Dialog* owner, CQZ_MivoDevice* device, std::int32_t size);
    ~CQZ_MivoControlBladeMoverHpgl() override;

    // 0 at construction; 1 and 2 make the centre a button; 3 reports
    // directions instead of jogging.
    void SetMode(std::int32_t value) { mode = value; }
    std::int32_t GetMode() const { return mode; }
    // 0 none, 1 up, 2 down, 3 right, 4 left, 5 centre.
    std::int32_t GetPressedPart() const { return pressedPart; }
    std::int32_t GetPreviousPart() const { return previousPart; }
    const CQZ_BladePadPictures& Pictures() const { return pictures; }

    // Composes the pad of the mode with the pressed part and copies it to
    // the window.
    void Paint(platform::HDC dc) override;
    // Nothing while disabled or refused by the press filter; a transparent
    // point presses nothing.
    bool OnLButtonDown(std::int32_t x, std::int32_t y) override;
    bool OnLButtonUp(std::int32_t x, std::int32_t y) override;
    // 37 to 40 (arrows), 13 or 43 (OK), 27 (Cancel) with JOG_MODIFIER_*
    // flags; true when handled. Nothing happens while disabled.
    bool OnKey(std::uint32_t key, std::int32_t flags) override;
    void OnCancelPress() override;
    void Repaint() override;
    // Sizes the window to the pad, clears the pressed parts, makes the pad's
    // bitmap and its pictures and draws the pad.
    void Setup() override;
    bool LoadPictures() override;

    // The device's step mode for the modifier flags.
    static std::int32_t StepModeFor(std::int32_t modifiers);

private:
    // Presses an arrow part: mode 3 names its direction, otherwise the head
    // jogs and its position is reported.
    void PressArrow(std::int32_t part, std::int32_t step, bool askBlocked);
    void Jog(std::int32_t part, std::int32_t step);
    bool IsBlocked(std::int32_t part) const;

    CQZ_Dialog* owner;
    CQZ_MivoDevice* device;
    std::int32_t size;
    std::int32_t mode = 0;
    std::int32_t pressedPart = BLADE_PAD_NONE;
    std::int32_t previousPart = BLADE_PAD_NONE;
    CQZ_BladePadPictures pictures;
    // The pad as last composed, size x size.
    DRAW_SURFACE bitmap;
};
