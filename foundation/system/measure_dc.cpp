/*
 * Sets up a memory device context with a scaled mapping and swaps fonts in it for measuring. Init
 * must succeed before the size or face is changed, and Release gives the handles back. Later font
 * changes all pass through UseFont, which keeps the selected font and its stored description in
 * step.
 */
#include "foundation/system/measure_dc.h"

#include <algorithm>
#include <string_view>

#include "platform/fonts/font_catalog.h"
#include "platform/fonts/system_fonts.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"

using namespace platform;

namespace {

constexpr std::u16string_view kMeasureFace = u"Arial";

}  // namespace

void PrepareMeasureFonts() {
    // The plain face and its italic (the tab bars' captions), as the default
    // GUI font's regular weight asks for them: matched, and opened for the
    // font metrics each new font reads (opening a face reads its tables).
    for (const bool italic : {false, true}) {
        LOGFONTW font{};
        font.lfHeight = -12;
        font.lfWeight = FW_NORMAL;
        font.lfItalic = italic;
        std::copy(kMeasureFace.begin(), kMeasureFace.end(), font.lfFaceName);
        TEXT_METRICS metrics;
        GetLogFontMetrics(font, metrics);
    }
}

bool CQZ_MeasureDC::Init() {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    // The copy below writes no terminator. Over a longer name such as "MS Shell Dlg" it would
    // leave "Arialell Dlg".
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
    std::copy(kMeasureFace.begin(), kMeasureFace.end(), logFont.lfFaceName);
    dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    horizontalFactor = 96.0 / dpiX;
    verticalFactor = 96.0 / dpiY;
    // The mode must be set first, since extents are ignored in the fixed modes. At 144 dpi, 144
    // logical units map to 96 device units.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, dpiX, dpiY, nullptr);
    SetViewportExtEx(dc, 96, 96, nullptr);
    font = CreateFontIndirectW(&logFont);
    previousFont = SelectObject(dc, font);
    return SetFontSize(12);
}

void CQZ_MeasureDC::Release() {
    // The font must leave the context before it can be deleted.
    if (dc != nullptr && previousFont != nullptr) SelectObject(dc, previousFont);
    previousFont = nullptr;
    if (dc != nullptr) DeleteDC(dc);
    dc = nullptr;
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
}

bool CQZ_MeasureDC::UseFont(const LOGFONTW& description) {
    // The new font is made before the old one is touched, so a failure leaves font and description
    // as they were.
    HFONT made = CreateFontIndirectW(&description);
    if (made == nullptr) return false;
    SelectObject(dc, previousFont);
    if (font != nullptr) DeleteObject(font);
    font = made;
    previousFont = SelectObject(dc, font);
    logFont = description;
    return true;
}

bool CQZ_MeasureDC::SetFontSize(int size) {
    LOGFONTW description = logFont;
    // A negative height asks for character height rather than cell height. Size 12 at 144 dpi
    // gives -18.
    description.lfHeight = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 96);
    return UseFont(description);
}

bool CQZ_MeasureDC::SetFontFace(const char16_t* face) {
    if (face == nullptr) return false;
    LOGFONTW description = logFont;
    std::fill(std::begin(description.lfFaceName), std::end(description.lfFaceName), u'\0');
    platform::SetLogFontFaceName(description, face);
    return UseFont(description);
}

bool CQZ_MeasureDC::RecreateFont() {
    return UseFont(logFont);
}

int CQZ_MeasureDC::GetFontSize() const {
    const int dpiY = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    // Undoes SetFontSize with rounding: -18 at 144 dpi gives 0.5 + 12, cut to 12.
    return static_cast<int>(0.5 - logFont.lfHeight * 96.0 / dpiY);
}
