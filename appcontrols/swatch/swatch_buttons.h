#pragma once
// The fill and stroke swatch buttons of the Appearance section: push
// buttons whose face shows the selection's fill or stroke (a colour, none,
// a gradient, a pattern, or the mixed face when the objects differ). A
// press opens the editor of the current kind: the colour picker here, the
// others through the section's SWATCH_EDITORS.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "model/kinds/picture.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_ControlDropList;

class CQZ_MivoControlFillButton4;
class CQZ_MivoControlStrokeButton4;
class CQZ_MivoGradient;

// Fill kinds, as the fill drop list orders them.
enum FILL_SWATCH_KIND : std::int32_t {
    FILL_SWATCH_NONE = 0,
    FILL_SWATCH_COLOR = 1,
    FILL_SWATCH_PATTERN = 2,
    FILL_SWATCH_GRADIENT = 3,
};
// Stroke kinds, as the stroke drop list orders them.
enum STROKE_SWATCH_KIND : std::int32_t {
    STROKE_SWATCH_NONE = 0,
    STROKE_SWATCH_COLOR = 1,
    STROKE_SWATCH_PEN_COLOR = 2,
};

// The editors the buttons ask their owner (the Appearance section) for.
class SWATCH_EDITORS {
public:
    virtual ~SWATCH_EDITORS() = default;
    // The My Patterns dialog; a chosen pattern comes back through SetPattern.
    virtual void ChoosePattern(CQZ_MivoControlFillButton4& button) = 0;
    // The Gradient dialog on the selection's fill.
    virtual void EditGradient(CQZ_MivoControlFillButton4& button) = 0;
    // The pen colour dialog, handed the stroke button.
    virtual void ChoosePenColor(CQZ_MivoControlStrokeButton4& button) = 0;
};

// The colour picker's last page, shared by both buttons.
std::int32_t& SwatchPickerMode();
// The gradient the Gradient dialog applied last (process-wide).
CQZ_MivoGradient& LastUsedGradient();

// The fitted size of a w x h picture in a W x H button: the full width,
// or the full height when the width's fit is too tall. Zero for an empty
// picture or button.
struct SWATCH_FIT {
    int width = 0;
    int height = 0;
};
SWATCH_FIT FitPatternToButton(int imageWidth, int imageHeight, int buttonWidth, int buttonHeight);

// What both buttons share: the subclassed push button, its face bitmap and
// the colour picker press.
class CQZ_MivoSwatchButton : public CQZ_Control {
public:
    ~CQZ_MivoSwatchButton() override;

    // Remembers the button's image, subclasses it, clears mixed and shows
    // the colour face.
    bool OnAttached() override;
    // Puts the previous image back and deletes the face bitmap.
    void ReleaseSwatch();
    // The colour face (or the mixed one).
    void RenderColorSwatch();
    // White with a red diagonal (or the mixed face).
    void RenderNoneSwatch();
    // A press on the button.
    virtual void OnClick() = 0;

    SWATCH_EDITORS* owner = nullptr;
    CQZ_Color color{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
    bool mixed = false;
    platform::HBITMAP swatchBitmap = nullptr;
    platform::HANDLE previousImage = nullptr;
    platform::BITMAPINFOHEADER bitmapHeader{};
    platform::WNDPROC previousProc = nullptr;

protected:
    explicit CQZ_MivoSwatchButton(SWATCH_EDITORS* owner);
    // The picker on the colour; then, whatever the answer, WM_COMMAND with
    // the item id and the window to the parent.
    void PickColor();
    // A new 24-bit bottom-up DIB of the client size as the face; its bits,
    // or null (no face) when it cannot be made.
    std::uint8_t* NewFace(int& width, int& height);
    // Shows the face made by NewFace.
    void ShowFace();
    // The mixed face: white with a grey line across the middle.
    void RenderMixedSwatch();
    // Copies a cairo image of the face's size into the face.
    void CopyToFace(cairo_surface_t* image);

public:
    std::uint8_t* faceBits = nullptr;  // the face bitmap's pixels
};

class CQZ_MivoControlFillButton4 : public CQZ_MivoSwatchButton {
public:
    explicit CQZ_MivoControlFillButton4(SWATCH_EDITORS* owner);
    ~CQZ_MivoControlFillButton4() override;

    bool OnAttached() override;
    // Kind colour; shows the colour.
    void SetColor(const CQZ_Color& newColor, bool isMixed);
    // Kind gradient; copies the gradient when given.
    void SetGradient(const CQZ_MivoGradient* newGradient, bool isMixed);
    // A copy of the picture fitted to the button; the caller sets the kind
    // and the mixed flag first. An empty picture shows the plain face.
    void SetPattern(const CQZ_Image& image);
    void RenderGradientSwatch();
    void RenderPatternSwatch();
    void OnClick() override;

    std::int32_t kind = FILL_SWATCH_COLOR;
    std::unique_ptr<CQZ_MivoGradient> gradient;
    CQZ_Image pattern;
    DRAW_SURFACE gradientSurface;
};

class CQZ_MivoControlStrokeButton4 : public CQZ_MivoSwatchButton {
public:
    explicit CQZ_MivoControlStrokeButton4(SWATCH_EDITORS* owner) : CQZ_MivoSwatchButton(owner) {}

    // Kind pen colour with the pen's colour; nothing without one.
    void SetStrokeColor(const CQZ_Color* penColor, bool isMixed);
    void OnClick() override;

    std::int32_t kind = STROKE_SWATCH_COLOR;
};

// The holders that point the section at its fill and stroke kind lists.
class CQZ_MivoControlColorPickerFill : public CQZ_Control {
public:
    CQZ_ControlDropList* kindList = nullptr;
};
class CQZ_MivoControlColorPickerStroke : public CQZ_Control {
public:
    CQZ_ControlDropList* kindList = nullptr;
};
