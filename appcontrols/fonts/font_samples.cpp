// The font lists' rows: name and sample text, or a stored sample picture.
#include "appcontrols/fonts/font_samples.h"

#include <algorithm>
#include <string>

#include "model/services/font_content_service.h"
#include "model/services/model_services.h"
#include "model/text/font_info.h"
#include "platform/fonts/log_font.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "ui/draw/draw_image.h"

using namespace platform;

namespace {

constexpr char16_t kSampleText[] = u"abcdeABCDE";
constexpr char16_t kSeparatorText[] = u"----------------";
constexpr int kTextInset = 4;
constexpr COLORREF kSelectedText = 0xFFFFFF;
constexpr COLORREF kNormalText = 0x000000;
// Grey levels of a selected row's picture below this are its strokes.
constexpr int kStrokeLevel = 85;

SIZE MeasureSampleText(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The rectangle of a list-view item's sub-item.
RECT SampleSubItemRect(const DRAWITEMSTRUCT& request, int subItem) {
    RECT rect{};
    rect.top = subItem;
    rect.left = LVIR_BOUNDS;
    SendMessageW(request.hwndItem, LVM_GETSUBITEMRECT, request.itemID,
                 reinterpret_cast<LPARAM>(&rect));
    return rect;
}

bool SampleRowSelected(const DRAWITEMSTRUCT& request) {
    return (request.itemState & ODS_SELECTED) != 0;
}

bool SampleRowInComboEdit(const DRAWITEMSTRUCT& request) {
    return (request.itemState & ODS_COMBOBOXEDIT) != 0;
}

// Fills the row, sets the text colour and draws the name where the host
// wants it; answers the name's width.
int DrawRowAndName(const FONT_SAMPLE_LIST& list, const FONT_INFO& font,
                   const DRAWITEMSTRUCT& request, std::uint32_t flags) {
    HDC dc = request.hDC;
    const bool selected = SampleRowSelected(request);
    FillRect(dc, &request.rcItem, selected ? list.highlightBrush : list.backgroundBrush);
    SetTextColor(dc, selected ? kSelectedText : kNormalText);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string name = font.name.ToWString();
    const SIZE nameSize = MeasureSampleText(dc, name);
    if ((flags & FONT_SAMPLE_LIST_VIEW) != 0) {
        RECT cell = SampleSubItemRect(request, 0);
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &cell,
                  DT_SINGLELINE | DT_VCENTER);
    } else {
        const int y = request.rcItem.top + (RectHeight(request.rcItem) - nameSize.cy) / 2;
        TextOutW(dc, request.rcItem.left + kTextInset, y, name.c_str(),
                 static_cast<int>(name.size()));
    }
    return nameSize.cx;
}

}  // namespace

int FontSampleTextX(int textOrigin, int nameWidth, int widestName, bool comboEdit) {
    if (comboEdit) return textOrigin + nameWidth + 16;
    return textOrigin + std::max(widestName, nameWidth) + 8;
}

int FontSampleLogHeight(HDC dc) {
    return -MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 96);
}

// --- FONT_SAMPLE_LIST ---------------------------------------------------------------

FONT_SAMPLE_LIST::~FONT_SAMPLE_LIST() {
    Clear();
    if (highlightBrush != nullptr) DeleteObject(highlightBrush);
    if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
}

bool FONT_SAMPLE_LIST::Build(const std::vector<const FONT_INFO*>& fonts, HWND window) {
    HDC dc = GetDC(window);
    if (highlightBrush != nullptr) DeleteObject(highlightBrush);
    if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
    highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    backgroundBrush = CreateSolidBrush(GetBkColor(dc));
    ReleaseDC(window, dc);

    Clear();
    items.reserve(fonts.size());
    for (const FONT_INFO* font : fonts) {
        auto item = std::make_unique<FONT_SAMPLE_ITEM>();
        item->font = font;
        item->list = this;
        items.push_back(std::move(item));
    }
    measuringWindow = window;
    widestName = -1;
    return true;
}

std::int32_t FONT_SAMPLE_LIST::WidestName() {
    if (widestName >= 0) return widestName;
    HDC dc = GetDC(measuringWindow);
    LOGFONTW measureFont{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(measureFont), &measureFont);
    measureFont.lfHeight = FontSampleLogHeight(dc);
    HFONT measuring = CreateFontIndirectW(&measureFont);
    HGDIOBJ previous = SelectObject(dc, measuring);
    std::int32_t widest = 0;
    for (const auto& item : items) {
        if (item->font != nullptr)
            widest = std::max<std::int32_t>(widest,
                                            MeasureSampleText(dc, item->font->name.ToWString()).cx);
    }
    SelectObject(dc, previous);
    DeleteObject(measuring);
    ReleaseDC(measuringWindow, dc);
    widestName = widest;
    return widestName;
}

void FONT_SAMPLE_LIST::Clear() {
    for (const auto& item : items) {
        if (item->fontHandle != nullptr) DeleteObject(item->fontHandle);
    }
    items.clear();
}

bool FONT_SAMPLE_LIST::RemoveAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return false;
    if (items[static_cast<std::size_t>(index)]->fontHandle != nullptr)
        DeleteObject(items[static_cast<std::size_t>(index)]->fontHandle);
    items.erase(items.begin() + index);
    return true;
}

FONT_SAMPLE_ITEM* FONT_SAMPLE_LIST::ItemAt(std::int64_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

// --- FONT_SAMPLE_ITEM ---------------------------------------------------------------

bool FONT_SAMPLE_ITEM::Draw(const DRAWITEMSTRUCT& request, std::uint32_t flags) {
    if (list == nullptr || request.hDC == nullptr) return true;
    if (DrawImageFontSample(request, flags)) return true;
    HDC dc = request.hDC;
    const int textOrigin = request.rcItem.left + kTextInset;
    if (font == nullptr) {
        const bool selected = SampleRowSelected(request);
        FillRect(dc, &request.rcItem, selected ? list->highlightBrush : list->backgroundBrush);
        SetTextColor(dc, selected ? kSelectedText : kNormalText);
        SetBkMode(dc, TRANSPARENT);
        const std::u16string dashes(kSeparatorText);
        const SIZE dash = MeasureSampleText(dc, u"-");
        TextOutW(dc, textOrigin, request.rcItem.top + (RectHeight(request.rcItem) - dash.cy) / 2,
                 dashes.c_str(), static_cast<int>(dashes.size()));
        return true;
    }
    const int nameWidth = DrawRowAndName(*list, *font, request, flags);
    // A downloaded-content font has no installed face to draw the sample
    // with; without its picture the row shows the name alone.
    if (font->kind == FONT_KIND_CONTENT) return true;

    LOGFONTW sampleFont = font->logFont;
    sampleFont.lfWidth = 0;
    sampleFont.lfHeight = FontSampleLogHeight(dc);
    fontHandle = CreateFontIndirectW(&sampleFont);
    if (fontHandle == nullptr) return true;
    HGDIOBJ previous = SelectObject(dc, fontHandle);
    const std::u16string sample(kSampleText);
    if ((flags & FONT_SAMPLE_LIST_VIEW) != 0) {
        RECT cell = SampleSubItemRect(request, 1);
        DrawTextW(dc, sample.c_str(), static_cast<int>(sample.size()), &cell,
                  DT_SINGLELINE | DT_VCENTER);
    } else {
        const SIZE sampleSize = MeasureSampleText(dc, sample);
        const int x = FontSampleTextX(textOrigin, nameWidth, list->WidestName(),
                                      SampleRowInComboEdit(request));
        const int y = request.rcItem.top + (RectHeight(request.rcItem) - sampleSize.cy) / 2;
        TextOutW(dc, x, y, sample.c_str(), static_cast<int>(sample.size()));
    }
    SelectObject(dc, previous);
    DeleteObject(fontHandle);
    fontHandle = nullptr;
    return true;
}

bool FONT_SAMPLE_ITEM::DrawImageFontSample(const DRAWITEMSTRUCT& request, std::uint32_t flags) {
    if (font == nullptr || font->kind != FONT_KIND_CONTENT || list == nullptr) return false;
    CQZ_FontContentService* service = ModelServices().fontContentService;
    std::vector<std::uint8_t> encoded;
    // Without the content service the row is drawn as any other: name only.
    if (service == nullptr) return false;
    DRAW_IMAGE picture;
    if (!service->TakeSamplePicture(font->filePath, nullptr, encoded) ||
        !DrawImageServices().DecodePng(encoded.data(), encoded.size(), picture) ||
        picture.width <= 0 || picture.height <= 0)
        return true;  // left as it was, but handled
    const int rowWidth = request.rcItem.right - request.rcItem.left;
    const int rowHeight = RectHeight(request.rcItem);
    if (rowWidth <= 0 || rowHeight <= 0) return true;
    if (picture.height != rowHeight) {
        const double width = static_cast<double>(picture.width) / picture.height * rowHeight;
        if (!DrawImageServices().Resample(picture, std::max(1, static_cast<int>(width)), rowHeight))
            return true;
    }
    HDC dc = request.hDC;
    const int nameWidth = DrawRowAndName(*list, *font, request, flags);
    const bool selected = SampleRowSelected(request);

    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = rowWidth;
    info.bmiHeader.biHeight = -rowHeight;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        DeleteDC(memory);
        return true;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const RECT whole{0, 0, rowWidth, rowHeight};
    FillRect(memory, &whole, selected ? list->highlightBrush : list->backgroundBrush);
    GdiFlush();
    // The picture is grey: its first byte of each pixel is the level. A
    // selected row keeps only the dark strokes, turned light.
    auto* target = static_cast<std::uint8_t*>(bits);
    const int pixelBytes = std::max(1, picture.bitsPerPixel / 8);
    const int width = std::min(rowWidth, picture.width);
    const int height = std::min(rowHeight, picture.height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = picture.pixels.data() + y * picture.RowBytes();
        std::uint8_t* row = target + static_cast<std::size_t>(y) * rowWidth * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t grey = source[x * pixelBytes];
            if (selected && grey >= kStrokeLevel) continue;
            const std::uint8_t value = selected ? static_cast<std::uint8_t>(255 - grey) : grey;
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = value;
        }
    }
    int x = 0;
    RECT place = request.rcItem;
    if ((flags & FONT_SAMPLE_LIST_VIEW) != 0) {
        place = SampleSubItemRect(request, 1);
        x = place.left;
    } else {
        x = SampleRowInComboEdit(request) ? nameWidth + 16 : list->WidestName() + 8;
    }
    const int copyWidth = (flags & FONT_SAMPLE_LIST_VIEW) != 0
                              ? place.right - place.left
                              : request.rcItem.right - x - request.rcItem.left;
    if (copyWidth > 0)
        BitBlt(dc, x, place.top, copyWidth, RectHeight(place), memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return true;
}
