#pragma once
// Shows a picture (a decoded image, a bitmap or a plain colour) inside a
// dialog, fitted into the control with its aspect ratio kept and centred on
// a background colour.
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/system/image_control_window.h"
#include "foundation/system/memory_bitmap.h"
#include "model/kinds/picture.h"
#include "ui/controls/control.h"

// An object the image control deletes with its window.
struct CONTROL_OWNED_OBJECT {
    virtual ~CONTROL_OWNED_OBJECT() = default;
};

inline constexpr const char16_t* kControlImageClass = u"WNDCLASS_CONTROLIMAGE";
inline constexpr const char16_t* kControlImageClassEn = u"WNDCLASS_CONTROLIMAGE_EN";

// FitRect flag: fit to the client width first (may enlarge).
inline constexpr unsigned int FIT_TO_WIDTH = 0x2;

// The painter comes first, so the object kept in GWLP_USERDATA (the painter,
// as the image window procedure reads it) is the control's own address too.
class CQZ_ControlImage : public CQZ_ImageControlPainter, public CQZ_Control {
public:
    // Registers both window classes on the first construction.
    CQZ_ControlImage();
    ~CQZ_ControlImage() override;

    // A new image window in the dialog (the text is not used); CreateEn
    // makes one of the second class.
    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    bool CreateEn(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect);
    // Makes the display surface at the client size; false (and no object on
    // the window) when it cannot be made.
    bool OnAttached() override;
    bool DestroyWindow() override;

    // Source and destination become the whole client area, a new image
    // surface of that size, the display filled with the background.
    void Reset();
    void FillBackground(bool redraw);
    // Shows a colour sample; the background colour stays.
    void FillColor(CQZ_Color color);
    // False for an image without pixels (nothing changes).
    bool SetImage(const CQZ_Image& image, int mode);
    // Only uncompressed 24-bit DIB sections are taken; false otherwise.
    bool SetBitmap(platform::HBITMAP bitmap);
    // The destination becomes the source fitted into the control.
    void FitImage();
    // Computes the destination for a source size; FIT_TO_WIDTH fits to the
    // width first, else a small picture keeps its size.
    virtual void FitRect(int sourceWidth, int sourceHeight, unsigned int flags);
    // Draws the source onto the display surface and that onto the window;
    // the image window procedure calls it on WM_PAINT.
    void Paint() override;

    std::unique_ptr<CONTROL_OWNED_OBJECT> ownedObject;
    CQZ_MemoryBitmap spareBitmap;
    std::unique_ptr<CQZ_MemoryBitmap> displaySurface;
    std::unique_ptr<CQZ_MemoryBitmap> imageSurface;
    platform::RECT sourceRect{};
    platform::RECT destinationRect{};
    CQZ_Color backgroundColor;
    int drawMode = 0;

private:
    bool CreateOfClass(const char16_t* className, CQZ_Dialog* parentDialog, std::uint32_t id,
                       const platform::RECT& rect);
    void ClientSize(int& width, int& height);
    // The rectangles and the image surface of the client size.
    void ResetView();
    bool MakeImageSurface(int width, int height);
    // A new image surface of the size filled from rows of B, G, R[, A] pixels.
    bool CopyIntoImageSurface(int width, int height, int bytesPerPixel,
                              const std::function<const std::uint8_t*(int)>& row);
};
