// Dialog units: a quarter of the font's average letter width across, an
// eighth of its height down.
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/internal/dialog_state.h"

namespace platform {

namespace winsys {

namespace {

// The base units measured so far, by font description: every dialog of a
// font measures the same, and start-up alone creates a dozen dialogs.
struct MeasuredUnits {
    LOGFONTW font;
    int baseX;
    int baseY;
};

// Shared by all threads; the lock guards the list and is not held while a font is measured.
struct UnitsCache {
    std::mutex lock;
    std::vector<MeasuredUnits> measured;
};

UnitsCache& Measured() {
    // Allocated once and not freed, so it stays usable while static objects are destroyed at exit.
    static auto* cache = new UnitsCache();
    return *cache;
}

// Once the list is full, further fonts are measured on each call instead of being stored.
constexpr std::size_t kMeasuredFonts = 64;

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void FontBaseUnits(HFONT font, int& baseX, int& baseY) {
    LOGFONTW description{};
    // A font that cannot be described is still measured, but neither looked up nor stored.
    const bool described =
        GetObjectW(font, sizeof description, &description) == static_cast<int>(sizeof description);
    UnitsCache& cache = Measured();
    if (described) {
        const std::lock_guard<std::mutex> guard(cache.lock);
        for (const MeasuredUnits& known : cache.measured) {
            if (!SameFont(known.font, description)) continue;
            baseX = known.baseX;
            baseY = known.baseY;
            return;
        }
    }
    static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, kLetters, 52, &size);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    // The font is taken out of the DC before the DC is deleted; it belongs to the caller and must
    // stay usable.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The mean width of the 52 letters, rounded: a width of 338 gives 13, then 14 / 2 = 7 for a
    // mean of 6.5.
    baseX = (size.cx / 26 + 1) / 2;
    baseY = metrics.tmHeight;
    // At least 1 each, so that scaling cannot flatten every rectangle to nothing.
    if (baseX <= 0) baseX = 1;
    if (baseY <= 0) baseY = 1;
    if (!described) return;
    const std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.measured.size() < kMeasuredFonts)
        cache.measured.push_back(MeasuredUnits{description, baseX, baseY});
}

}  // namespace winsys

using namespace winsys;

namespace {

// v * base / divisor rounded half away from zero, as MulDiv does.
LONG Scale(LONG v, int base, int divisor) {
    // Widened so the product cannot overflow. With base 7 and divisor 4, 6 gives (42 + 2) / 4 = 11
    // and -6 gives -11.
    const long long product = static_cast<long long>(v) * base;
    const long long half = divisor / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / divisor
                                          : (product - half) / divisor);
}

}  // namespace

namespace winsys {

void ScaleDialogRect(const DialogInfo& info, RECT& rect) {
    // Edges are scaled, not sizes, so rectangles that share an edge still meet. With baseX 7, left
    // 1 and right 3 become 2 and 5, a width of 3, where a width of 2 alone would scale to 4.
    rect.left = Scale(rect.left, info.baseX, 4);
    rect.right = Scale(rect.right, info.baseX, 4);
    rect.top = Scale(rect.top, info.baseY, 8);
    rect.bottom = Scale(rect.bottom, info.baseY, 8);
}

}  // namespace winsys

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const DialogInfo* info = DialogInfoOf(dialog);
    if (info == nullptr || rect == nullptr) return false;
    ScaleDialogRect(*info, *rect);
    return true;
}

LONG GetDialogBaseUnits() {
    static const LONG units = [] {
        int x = 0;
        int y = 0;
        FontBaseUnits(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), x, y);
        // The horizontal unit goes in the low word, the vertical one in the high word.
        return static_cast<LONG>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }();
    return units;
}

}  // namespace platform
