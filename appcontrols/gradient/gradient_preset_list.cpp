// The preset list of the gradient dialog.
#include "appcontrols/gradient/gradient_preset_list.h"

#include <algorithm>
#include <utility>

#include "foundation/system/measure_dc.h"
#include "model/render/gradient.h"
#include "model/render/gradient_presets.h"
#include "platform/winsys/painting.h"

using namespace platform;

namespace {

// Draws the visible rows of the preset store and turns a click into a picked preset. Drawing and
// clicking both count from FirstRow, which comes from the scroll host, so the row under the
// pointer is the row that was drawn there. The pick is remembered as an id and looked up in the
// store when needed. Scrolling and picking render first and present afterwards, because presenting
// only copies what the surface already holds.
constexpr COLORREF kPickedRow = 0xFFD5B5;  // RGB 181, 213, 255
constexpr COLORREF kRowFrame = 0xCCCCCC;   // grey 204
constexpr int kSwatchInset = 4;
// An inset of 4 above and below a 24-pixel swatch fills the 32-pixel row; changing one of the
// three means adjusting the others.
constexpr int kSwatchSize = 24;
constexpr int kNameLeft = 40;
constexpr int kNameBaseline = 21;

}  // namespace

CQZ_MivoControlGradientPresets::CQZ_MivoControlGradientPresets(
    std::function<void(CQZ_MivoGradient*)> pick)
    : onPick(std::move(pick)) {
    RegisterGradientControlClass(kGradientPresetsClass);
}

CQZ_MivoControlGradientPresets::~CQZ_MivoControlGradientPresets() {
    // The window goes first, while the surface its procedure draws into still exists; the base
    // destructor frees that afterwards.
    DestroyWindow();
}

GRADIENT_PRESETS* CQZ_MivoControlGradientPresets::Store() {
    return FindGradientPresets();
}

bool CQZ_MivoControlGradientPresets::OnAttached() {
    AttachWindow(this);
    // GetContentSize reports the height in rows, and FirstRow takes the scroll position as a row
    // index, so the host needs the pixel height of one row.
    if (host != nullptr) host->lineHeight = kGradientPresetRowHeight;
    Render();
    return true;
}

bool CQZ_MivoControlGradientPresets::OnMouseMessage(UINT message, int, int y, LRESULT&) {
    if (message == WM_LBUTTONDOWN) return Pick(y);
    return false;
}

void CQZ_MivoControlGradientPresets::GetContentSize(int& w, int& rows) {
    w = contentWidth;
    const GRADIENT_PRESETS* store = Store();
    rows = store != nullptr ? static_cast<int>(store->gradients.size()) : 0;
}

void CQZ_MivoControlGradientPresets::ScrollContentTo(int x, int y) {
    // Render reads the scroll position back from the host through FirstRow, so the host is updated
    // before it.
    if (host != nullptr) host->UpdateScrollBars(x, y);
    Render();
    Present(window);
}

void CQZ_MivoControlGradientPresets::OnViewChanged(bool changed) {
    if (!changed) return;
    Render();
    Present(window);
}

int CQZ_MivoControlGradientPresets::FirstRow() const {
    if (host == nullptr) return 0;
    int x = 0, y = 0;
    host->GetScrollPosition(x, y);
    // Render and Pick use this as an index into the presets, so a negative position must not get
    // through.
    return std::max(y, 0);
}

// Searches by id each time, so a preset that has left the store gives null instead of a stale
// pointer.
CQZ_MivoGradient* CQZ_MivoControlGradientPresets::Picked() const {
    const GRADIENT_PRESETS* store = Store();
    if (store == nullptr || pickedId < 0) return nullptr;
    for (const auto& preset : store->gradients)
        if (preset->id == pickedId) return preset.get();
    return nullptr;
}

void CQZ_MivoControlGradientPresets::Render() {
    FitSurface(window);
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    // Set before the store is checked, so GetContentSize has a current width even without presets.
    contentWidth = width;
    GRADIENT_PRESETS* store = Store();
    if (store == nullptr) return;
    CQZ_MeasureDC font;
    font.Init();
    font.SetFontSize(10);
    SetDrawSurfaceFont(&surface, &font);
    const int first = FirstRow();
    const int count = static_cast<int>(store->gradients.size());
    // The test is on a row's top edge, so a partly visible last row is drawn too: a height of 100
    // draws rows at 0, 32, 64 and 96.
    for (int row = first, y = 0; row < count && y < height;
         ++row, y += kGradientPresetRowHeight) {
        CQZ_MivoGradient& preset = *store->gradients[static_cast<std::size_t>(row)];
        const RECT box{0, y, width, y + kGradientPresetRowHeight};
        if (preset.id == pickedId) FillDrawSurfaceRect(&surface, box, kPickedRow);
        DrawSurfaceRectFrame(&surface, box, kRowFrame);
        const int top = y + kSwatchInset;
        preset.DrawSwatch(&surface, kSwatchInset, top, kSwatchInset + kSwatchSize,
                          top + kSwatchSize);
        DrawSurfaceRectFrame(&surface,
                             RECT{kSwatchInset, top, kSwatchInset + kSwatchSize, top + kSwatchSize},
                             0);
        SetDrawSurfaceColor(&surface, 0);
        const char16_t* name = preset.name.c_str();
        DrawSurfaceTextInRect(&surface, name != nullptr ? name : u"",
                              RECT{kNameLeft, y, width, y + kNameBaseline}, 0);
    }
    // The surface was handed this font, so it is released only after the last name is drawn.
    font.Release();
}

void CQZ_MivoControlGradientPresets::Redraw() {
    Render();
    Present(window);
}

bool CQZ_MivoControlGradientPresets::Pick(int y) {
    GRADIENT_PRESETS* store = Store();
    // A negative y is refused because integer division rounds toward zero: -5 / 32 is 0 and would
    // pick the first visible row. With 3 rows scrolled off, a click at y 70 gives 3 + 2 = row 5.
    if (store == nullptr || y < 0) return false;
    const int index = GradientPresetRowAt(FirstRow(), y);
    if (index >= static_cast<int>(store->gradients.size())) return false;
    CQZ_MivoGradient* preset = store->gradients[static_cast<std::size_t>(index)].get();
    pickedId = preset->id;
    Render();
    Present(window);
    // Called last, when the highlight is already on screen. The owner receives the store's own
    // preset, not a copy, so changing it changes the store.
    if (onPick) onPick(preset);
    return false;
}
