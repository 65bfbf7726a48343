// The About box and the splash screen: the picture resource drawn into an
// off-screen bitmap with the version and notice lines, and the splash
// screen's status band.
#include "workspace/window/about_splash.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <vector>

#include "foundation/system/gdi_paint_context.h"
#include "foundation/system/measure_dc.h"
#include "foundation/text/language_module.h"
#include "model/kinds/picture_codec.h"
#include "platform/resources/resource_module.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_commands.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The one open splash, owned here: OpenSplashScreen sets it, and CloseSplashScreen deletes it and
// sets it back to null. Pointers handed out by ActiveSplashScreen are not valid after that.
CQZ_XAppSplashScreen* g_splash = nullptr;

// The splash's picture, decoded on the start-up helper thread while the
// display starts. Whoever comes first decides: the splash waits for a decode
// under way, or decodes the picture itself and the helper leaves it.
struct SPLASH_PICTURE_AHEAD {
    // Guards the state, the resource pointer and the picture, which the helper thread and the
    // splash both use.
    std::mutex lock;
    std::condition_variable decoded;
    // Goes from Open to Decoding, then to Ready or, when the decode failed, to Passed. Taking the
    // picture also ends in Passed, which is never left, so at most one decode ahead is made.
    enum class State { Open, Decoding, Ready, Passed } state = State::Open;
    // Not owned, and compared by address only: it tells which resource the picture belongs to.
    const std::vector<std::uint8_t>* png = nullptr;  // the resource it was decoded from
    CQZ_Image picture;
};

// C++ makes the first call construct the object exactly once, even when both threads arrive
// together.
SPLASH_PICTURE_AHEAD& SplashPictureAhead() {
    static SPLASH_PICTURE_AHEAD ahead;
    return ahead;
}

// The picture decoded ahead from `png`, once; false when there is none (then
// nothing is decoded ahead any more).
bool TakePictureDecodedAhead(const std::vector<std::uint8_t>& png, CQZ_Image& picture) {
    SPLASH_PICTURE_AHEAD& ahead = SplashPictureAhead();
    std::unique_lock<std::mutex> guard(ahead.lock);
    // Waits only while a decode is under way, and the lock is free during the wait so that the
    // helper can store its result. In any other state it goes on at once.
    ahead.decoded.wait(guard,
                       [&ahead] { return ahead.state != SPLASH_PICTURE_AHEAD::State::Decoding; });
    // The helper decodes the program module's picture. If the language module supplied a picture
    // of its own, the addresses differ and the one decoded ahead is dropped.
    const bool found = ahead.state == SPLASH_PICTURE_AHEAD::State::Ready && ahead.png == &png;
    if (found) picture = std::move(ahead.picture);
    ahead.picture = CQZ_Image{};
    // Set in every case, also from Open: a helper that starts later then finds its work done and
    // returns.
    ahead.state = SPLASH_PICTURE_AHEAD::State::Passed;
    return found;
}

// Both windows sit in the middle of the primary screen, their size kept.
void CenterOnScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // On a screen of 1920 x 1080 a window of 600 x 400 goes to 960 - 300 = 660 and 540 - 200 =
    // 340.
    MoveWindow(window, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
               GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, width, height, 1);
}

// Composites the picture over white into a 32-bit top-down DIB section.
bool CopyPictureInto(const CQZ_Image& picture, CQZ_MemoryBitmap& bitmap) {
    if (bitmap.surface == nullptr) return false;
    DIBSECTION dib{};
    // For a DIB section GetObjectW fills the whole structure and returns its size. For other
    // bitmaps it returns less, and there is no pixel memory to write to.
    if (GetObjectW(bitmap.surface->bitmap, sizeof dib, &dib) != static_cast<int>(sizeof dib) ||
        dib.dsBm.bmBits == nullptr)
        return false;
    auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    const int stride = dib.dsBm.bmWidthBytes;
    // Limited to the smaller of the two sizes, so neither the picture nor the bitmap is read or
    // written past its end. The bitmap's height may be negative, hence the absolute value.
    const int width = std::min<int>(picture.width, dib.dsBm.bmWidth);
    const int height = std::min<int>(picture.height, std::abs(dib.dsBm.bmHeight));
    for (int y = 0; y < height; ++y) {
        // The picture's rows follow each other without padding, while the bitmap's rows are stride
        // bytes apart. The multiplication starts in size_t so that a large picture does not
        // overflow 32 bits.
        const std::uint8_t* from = picture.pixels.data() + std::size_t{picture.width} * 4 * y;
        std::uint8_t* to = bits + static_cast<std::size_t>(stride) * y;
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            // Alpha 255 keeps the colour and 0 gives white. Black at alpha 128 becomes (0 + 255 *
            // 127) / 255 = 127.
            const int alpha = from[3];
            // R, G, B picture bytes to the section's B, G, R.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>((from[2 - c] * alpha + 255 * (255 - alpha)) / 255);
            // The blend has used up the transparency, so the result is opaque.
            to[3] = 0xFF;
        }
    }
    // The pixels were written straight into memory, so the bitmap is brought in step before
    // WriteTexts draws on it.
    SyncBitmapFromMemory(bitmap.surface->bitmap);
    return true;
}

// The window's paint: the bitmap, then whatever `over` draws on top.
template <typename OVER>
void PaintBitmap(HWND window, CQZ_MemoryBitmap& bitmap, OVER&& over) {
    // BeginPaint also marks the window as painted. EndPaint has to follow in every case, so it
    // stands outside the test, and a window without a bitmap does not ask to be painted again and
    // again.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr && bitmap.surface != nullptr) {
        BitBlt(dc, 0, 0, bitmap.width, bitmap.height, bitmap.surface->dc, 0, 0, SRCCOPY);
        over(dc);
    }
    EndPaint(window, &paint);
}

}  // namespace

std::u16string FormatVersionLine(std::int32_t major, std::int32_t minor) {
    char text[64];
    // The minor number is filled to three digits: 1 and 31 give "Version 1.031".
    std::snprintf(text, sizeof text, "Version %d.%03d", major, minor);
    return Utf8ToUtf16(text);
}

bool LoadProgramPicture(std::uint32_t pictureId, CQZ_Image& picture) {
    const PictureResource* found = nullptr;
    // The language module's picture is preferred, and the program's own is used when there is no
    // such module or it lacks the picture.
    if (const ResourceModule* language = GetLanguageModule())
        found = language->FindPicture(PictureKind::Picture, pictureId);
    if (found == nullptr) found = ProgramModule().FindPicture(PictureKind::Picture, pictureId);
    if (found == nullptr) return false;
    // Only the splash picture is ever decoded ahead, and it can be taken once. The About box,
    // which uses the same id, decodes it again below if the splash has taken it.
    if (pictureId == res::IDB_SPLASH_PICTURE && TakePictureDecodedAhead(found->png, picture))
        return picture.HasPixels();
    return DecodePng(found->png, picture) && picture.HasPixels();
}

namespace {

// The notice lines under the version line: their strings and offsets.
struct NOTICE_LINE {
    // The offset is counted in pixels down from the top of the version line.
    std::uint32_t id;
    int offset;
};
constexpr NOTICE_LINE kNoticeLines[] = {{res::IDS_ABOUT_NOTICE_FIRST, 14},
                                        {res::IDS_ABOUT_NOTICE_SECOND, 28}};
using NOTICE_TEXTS = std::array<std::u16string, std::size(kNoticeLines)>;

// Writes the version line at (x, y) and the notices (in kNoticeLines'
// order; an empty one leaves its line empty) under it into the bitmap.
void WriteTexts(CQZ_MemoryBitmap& bitmap, std::int32_t x, std::int32_t y,
                const std::u16string& version, const NOTICE_TEXTS& notices) {
    CQZ_MeasureDC measure;
    measure.Init();
    measure.SetFontFace(u"Arial");
    measure.SetFontSize(10);
    const int size = measure.GetFontSize();
    // The font and colour calls below act on the current paint context, so the bitmap's has to be
    // set first.
    GDI_PAINT_CONTEXT* previous = SetCurrentPaintContext(bitmap.surface);
    SetGdiContextFont(measure);
    const COLORREF previousColor = SetGdiContextColor(0);
    HDC dc = bitmap.surface->dc;
    // Keeps the picture visible between the letters instead of filling a box behind them.
    SetBkMode(dc, TRANSPARENT);
    // The texts are placed by their top edge, so y, less the font size, marks roughly the foot of
    // the version line. With y = 20 and size 10 the version starts at 10 and the notices at 24 and
    // 38.
    TextOutW(dc, x, y - size, version.c_str(), static_cast<int>(version.size()));
    for (std::size_t i = 0; i < notices.size(); ++i) {
        TextOutW(dc, x, y - size + kNoticeLines[i].offset, notices[i].c_str(),
                 static_cast<int>(notices[i].size()));
    }
    // Undone in reverse order: the colour belongs to the bitmap's context and has to be put back
    // before the previous context returns.
    SetGdiContextColor(previousColor);
    SetCurrentPaintContext(previous);
    measure.Release();
}

// The splash's texts written once where nothing shows them, on the helper
// thread: the splash then finds their font opened and their glyphs drawn in
// the fonts' caches. The notices are the built-in ones: the language module
// is chosen on the main thread meanwhile.
void WriteSplashTextsAhead(std::uint32_t width, std::uint32_t height) {
    // The default values supply the text position and version, so what is drawn here matches a
    // splash opened with those defaults.
    const SPLASH_INFO info;
    NOTICE_TEXTS notices;
    for (std::size_t i = 0; i < notices.size(); ++i)
        ProgramModule().FindString(kNoticeLines[i].id, notices[i]);
    CQZ_MemoryBitmap scratch;
    // Nothing depends on this bitmap. Without it the splash just draws its texts with cold caches.
    if (!scratch.Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 32))
        return;
    WriteTexts(scratch, info.textX, info.textY,
               FormatVersionLine(info.versionMajor, info.versionMinor), notices);
}

}  // namespace

void DecodeSplashPictureAhead() {
    const PictureResource* found =
        ProgramModule().FindPicture(PictureKind::Picture, res::IDB_SPLASH_PICTURE);
    if (found == nullptr) return;
    SPLASH_PICTURE_AHEAD& ahead = SplashPictureAhead();
    {
        const std::lock_guard<std::mutex> guard(ahead.lock);
        // Leaves if the splash has already come for its picture or another call has started the
        // decode.
        if (ahead.state != SPLASH_PICTURE_AHEAD::State::Open) return;
        ahead.state = SPLASH_PICTURE_AHEAD::State::Decoding;
    }
    // Decoded into a local picture without the lock, which is held only for the short changes of
    // state before and after.
    CQZ_Image picture;
    const bool decoded = DecodePng(found->png, picture) && picture.HasPixels();
    // Read now because the picture is moved away below.
    const std::uint32_t width = picture.width;
    const std::uint32_t height = picture.height;
    {
        const std::lock_guard<std::mutex> guard(ahead.lock);
        // A failed decode also has to leave Decoding, or the waiting splash would never go on. It
        // finds Passed and decodes the picture itself.
        ahead.state =
            decoded ? SPLASH_PICTURE_AHEAD::State::Ready : SPLASH_PICTURE_AHEAD::State::Passed;
        if (decoded) {
            ahead.png = &found->png;
            ahead.picture = std::move(picture);
        }
    }
    // Sent after success and failure alike, to wake a splash waiting in TakePictureDecodedAhead.
    ahead.decoded.notify_all();
    // Comes after the wake-up, so the splash does not wait for the texts.
    if (decoded) WriteSplashTextsAhead(width, height);
}

bool DrawPictureAndTexts(const CQZ_Image& picture, std::int32_t major, std::int32_t minor,
                         std::int32_t x, std::int32_t y, CQZ_MemoryBitmap& bitmap) {
    // The bitmap takes the picture's size, and the picture goes in before the texts, which it
    // would otherwise cover.
    if (!bitmap.Create(static_cast<std::int32_t>(picture.width),
                       static_cast<std::int32_t>(picture.height), 32) ||
        !CopyPictureInto(picture, bitmap))
        return false;
    NOTICE_TEXTS notices;
    for (std::size_t i = 0; i < notices.size(); ++i) {
        CQZ_String text;
        // A string that cannot be loaded stays empty. Its line is then blank and the other keeps
        // its place.
        if (text.LoadResource(kNoticeLines[i].id)) notices[i] = text.c_str();
    }
    WriteTexts(bitmap, x, y, FormatVersionLine(major, minor), notices);
    return true;
}

bool CQZ_XAppAboutBox::OnInitDialog() {
    CenterOnScreen(window);
    // An empty caption leaves the title of the dialog resource.
    if (!info.caption.IsEmpty()) SetWindowTextW(window, info.caption.c_str());
    static constexpr std::uint32_t kTextIds[5] = {1215, res::IDC_ABOUT_LINE_1, res::IDC_ABOUT_LINE_2,
                                                  res::IDC_ABOUT_LINE_3, res::IDC_ABOUT_LINE_4};
    for (int i = 0; i < 5; ++i) texts[i].AttachToDlgItem(kTextIds[i], window, 0);
    for (int id : {res::IDC_ABOUT_LINE_3, res::IDC_ABOUT_LINE_4})
        if (HWND item = GetDlgItem(window, id)) SetWindowTextW(item, u"");
    CQZ_Image picture;
    // On this path no bitmap is made. The paint methods test for that, so the box can still be
    // shown and closed.
    if (!LoadProgramPicture(info.pictureId, picture)) return false;
    RECT client{};
    GetClientRect(window, &client);
    // At least 1, so that the picture is never scaled to no width at all.
    const std::uint32_t clientWidth = static_cast<std::uint32_t>(std::max<LONG>(client.right, 1));
    if (picture.width != clientWidth) {
        // The height follows the width in proportion: 600 x 400 in a client area 450 wide becomes
        // 400 * 450 / 600 = 300. The product is formed in 64 bits so that it cannot overflow, and
        // the result is kept at 1 or more.
        const std::uint64_t height = std::uint64_t{picture.height} * clientWidth / picture.width;
        picture = ResamplePicture(picture, clientWidth,
                                  static_cast<std::uint32_t>(std::max<std::uint64_t>(height, 1)));
    }
    if (!DrawPictureAndTexts(picture, info.versionMajor, info.versionMinor, info.textX, info.textY,
                             bitmap))
        return false;
    OnDrawBackground();
    return true;
}

bool CQZ_XAppAboutBox::OnClose() {
    EndModal(IDOK);
    return true;
}

bool CQZ_XAppAboutBox::OnPaint(DIALOG_MESSAGE&) {
    PaintBitmap(window, bitmap, [](HDC) {});
    return true;
}

bool CQZ_XAppAboutBox::OnDrawBackground() {
    if (bitmap.surface != nullptr) bitmap.BlitToWindow(nullptr, window, nullptr);
    return false;
}

bool CQZ_XAppAboutBox::OnLButtonDown(int, int, WPARAM) {
    EndModal(IDOK);
    return true;
}

bool CQZ_XAppAboutBox::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The command's id is in the low 16 bits. Escape arrives as IDCANCEL and closes the box with
    // IDOK, like a click or the close button.
    if ((commandId & 0xFFFF) != IDCANCEL) return CQZ_Dialog::OnCommand(commandId, message);
    EndModal(IDOK);
    return true;
}

void RunAboutBox(HWND owner) {
    // The values have to be in place before DoModal, since OnInitDialog reads them while the
    // dialog is being made. The box is freed when this function returns, after the dialog has
    // ended.
    auto box = std::make_unique<CQZ_XAppAboutBox>();
    box->info.pictureId = res::IDB_SPLASH_PICTURE;
    box->info.versionMajor = 1;
    box->info.versionMinor = 31;
    box->info.textX = 10;
    box->info.textY = 20;
    box->info.caption.LoadResource(res::IDS_ABOUT);
    box->DoModal(MAKEINTRESOURCEW(res::IDD_ABOUT_BOX), owner, 0, nullptr);
}

bool CQZ_XAppSplashScreen::OnInitDialog() {
    // A band 40 pixels high around the status line, with a width of 300 until the picture is
    // known. It is what ShowStatusText has redrawn.
    statusBand = RECT{0, info.statusY - 20, 300, info.statusY + 20};
    CQZ_Image picture;
    if (!LoadProgramPicture(res::IDB_SPLASH_PICTURE, picture)) {
        CenterOnScreen(window);
        bitmap.Create(300, 200, 32);
        return false;
    }
    // The frameless window is exactly the picture.
    SetWindowPos(window, nullptr, 0, 0, static_cast<int>(picture.width),
                 static_cast<int>(picture.height), SWP_NOMOVE | SWP_NOZORDER);
    // Centred only after the resize, because the position is worked out from the window's current
    // size.
    CenterOnScreen(window);
    // The band is fitted to the picture. A status line at y = 10 gives a top of -10, which becomes
    // 0.
    statusBand.right = static_cast<LONG>(picture.width);
    statusBand.top = std::max<LONG>(statusBand.top, 0);
    statusBand.bottom = std::min<LONG>(statusBand.bottom, static_cast<LONG>(picture.height));
    if (!DrawPictureAndTexts(picture, info.versionMajor, info.versionMinor, info.textX, info.textY,
                             bitmap))
        return false;
    OnDrawBackground();
    return true;
}

bool CQZ_XAppSplashScreen::OnClose() {
    // Cleared after the release so that a second close does not release it again.
    if (heldDC != nullptr) {
        ReleaseDC(window, heldDC);
        heldDC = nullptr;
    }
    return false;
}

bool CQZ_XAppSplashScreen::OnPaint(DIALOG_MESSAGE&) {
    // A layered splash is not drawn here, nor in OnDrawBackground.
    if (info.layered) return false;
    // The status text goes onto the window and never into the bitmap. Copying the bitmap first
    // therefore wipes the previous text.
    PaintBitmap(window, bitmap, [this](HDC dc) { DrawStatusText(dc); });
    return true;
}

bool CQZ_XAppSplashScreen::OnDrawBackground() {
    if (!info.layered && bitmap.surface != nullptr) bitmap.BlitToWindow(nullptr, window, nullptr);
    return false;
}

void CQZ_XAppSplashScreen::ShowStatusText(const char16_t* text) {
    // Ignores texts that come before the window exists or when no bitmap could be made.
    if (window == nullptr || bitmap.surface == nullptr) return;
    statusText = text != nullptr ? text : u"";
    // The band is drawn again, with the text, when the window paints: the
    // start-up goes on meanwhile, and a text replaced before then costs
    // nothing.
    InvalidateRect(window, &statusBand, false);
}

void CQZ_XAppSplashScreen::DrawStatusText(HDC dc) const {
    if (statusText.empty()) return;
    // A stock font is not ours to delete. The previous font is put back because the context is
    // only lent for this paint.
    HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // Starts 16 pixels above statusY, inside the band, whose top is 20 above it, so that redrawing
    // the band covers the text.
    TextOutW(dc, info.statusX, info.statusY - 16, statusText.c_str(),
             static_cast<int>(statusText.size()));
    SelectObject(dc, previousFont);
}

void CQZ_XAppSplashScreen::ShowStatusTextById(std::uint32_t stringId) {
    CQZ_String text;
    // A missing string clears the status line instead of leaving the previous step's text there.
    if (!text.LoadResource(stringId)) text.Assign(u"");
    ShowStatusText(text.c_str());
}

CQZ_XAppSplashScreen* ActiveSplashScreen() { return g_splash; }

CQZ_XAppSplashScreen* OpenSplashScreen(const SPLASH_INFO& info) {
    // There is one splash at a time: an earlier one is closed first, or its window and object
    // would be lost when g_splash is set.
    CloseSplashScreen();
    auto* splash = new CQZ_XAppSplashScreen;
    // Copied before the window is made, since OnInitDialog already uses it.
    splash->info = info;
    splash->CreateModeless(MAKEINTRESOURCEW(res::IDD_SPLASH_SCREEN), nullptr, 0);
    // If the window could not be made, the object is still kept and returned, and its status calls
    // do nothing.
    if (splash->GetHwnd() != nullptr) {
        ShowWindow(splash->GetHwnd(), SW_SHOW);
        // Paints at once, without waiting for the message loop, which may not be running yet
        // during start-up.
        UpdateWindow(splash->GetHwnd());
    }
    g_splash = splash;
    return splash;
}

void CloseSplashScreen() {
    if (g_splash == nullptr) return;
    // Detaching leaves the window on the screen: it goes first.
    if (HWND window = g_splash->GetHwnd()) {
        // Detach and DestroyWindow come before the delete, so that no message of the dying window
        // reaches a freed object.
        g_splash->Detach();
        DestroyWindow(window);
    }
    delete g_splash;
    g_splash = nullptr;
}

void ShowSplashStatus(std::uint32_t stringId) {
    // Start-up code may report its steps whether or not a splash is open.
    if (g_splash != nullptr) g_splash->ShowStatusTextById(stringId);
}

void CQZ_MivoWorkspaceCommands::ShowAboutBox() {
    auto* ui = dynamic_cast<CQZ_MivoWorkspaceUI*>(this);
    RunAboutBox(ui != nullptr ? ui->GetHwnd() : nullptr);
}
