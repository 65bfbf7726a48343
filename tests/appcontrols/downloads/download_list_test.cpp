// The download list: the cell texts of a download, a full rebuild against
// one download's refresh, and the progress bars it draws into its column.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "appcontrols/downloads/download_list_view.h"
#include "appcontrols/downloads/list_view_column.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace {

using namespace platform;

// The fields stay public so that a test can change a download behind the list's back; the getters
// read them at the time of the call, so a change shows as soon as the list asks again.
struct FakeDownload : CQZ_StoreDownload {
    std::u16string name, extension;
    std::uint32_t size = 0;
    int progress = 0, state = 0;
    FakeDownload(std::u16string n, std::u16string e, std::uint32_t s, int p, int st)
        : name(std::move(n)), extension(std::move(e)), size(s), progress(p), state(st) {}
    CQZ_String GetName() const override { return CQZ_String(name.c_str()); }
    CQZ_String GetExtension() const override { return CQZ_String(extension.c_str()); }
    std::uint32_t GetSize() const override { return size; }
    int GetProgress() const override { return progress; }
    int GetState() const override { return state; }
    std::u16string GetFailureReason() const override { return reason; }
    std::u16string reason;
};

// The manager owns the downloads and hands out plain pointers. Because each sits in its own
// allocation, its address stays the same when the vector grows, and a test can pass it to
// UpdateRows to name a row.
struct FakeManager : CQZ_DownloadListOwner {
    std::vector<std::unique_ptr<FakeDownload>> downloads;
    std::size_t GetDownloadCount() override { return downloads.size(); }
    CQZ_StoreDownload* GetDownload(std::size_t i) override { return downloads[i].get(); }
};

TEST(DownloadListTexts, KindSizeAndStatusOfADownload) {
    // The match is on the whole extension and is case-sensitive: MIVO and Mivopat have no kind,
    // and neither has mesk7, though mesk3 and mesk6 do.
    const std::pair<const char16_t*, const char16_t*> kinds[] = {
        {u"mivo", u"Cut"},       {u"mivo2", u"Cut"},     {u"mivofont", u"Font"},
        {u"mivopat", u"Pattern"}, {u"mesk3", u"Project"}, {u"mesk6", u"Project"},
        {u"MIVO", u""},          {u"Mivopat", u""},      {u"mesk7", u""},
        {u"", u""},
    };
    for (const auto& [extension, kind] : kinds)
        EXPECT_EQ(DownloadKindText(extension), kind) << Utf16ToUtf8(extension);
    // A kb is 1024 bytes but an MB is 1000 of those kb, 1024000 bytes. So 1023999 is still written
    // in kb and rounds to 1000.00, while 1048576 / 1024000 gives 1.02 MB. No size at all gives an
    // empty text rather than 0.00 kb.
    const std::pair<std::uint32_t, const char16_t*> sizes[] = {
        {0, u""},
        {1023, u"1.00 kb"},
        {1024, u"1.00 kb"},
        {1023999, u"1000.00 kb"},
        {1024000, u"1.00 MB"},
        {1048576, u"1.02 MB"},
        {4294967295u, u"4194.30 MB"},
    };
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(DownloadSizeText(bytes), text) << bytes;
    // The index is the state number. State 5 and the negative state below stand for values outside
    // the known range 0 to 4, which get a text instead of failing.
    const char16_t* states[] = {u"Waiting", u"Downloading", u"Finished", u"Failed",
                                u"Cancelled", u"n/a"};
    for (int state = 0; state < 6; ++state) EXPECT_EQ(DownloadStatusText(state), states[state]);
    EXPECT_EQ(DownloadStatusText(-1), u"n/a");
}

// A window that hosts the list and answers its custom drawing as the
// download manager window does.
class DownloadListTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &HostProc;
        wc.lpszClassName = u"DownloadListTestHost";
        RegisterClassExW(&wc);
        host_ = CreateWindowExW(0, u"DownloadListTestHost", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                470, 120, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        HWND child = CreateWindowExW(0, WC_LISTVIEWW, u"",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 5, 5,
                                     460, 110, host_, reinterpret_cast<HMENU>(1600), nullptr,
                                     nullptr);
        ASSERT_NE(child, nullptr);
        list_ = std::make_unique<CQZ_MivoControlDownloadManagerListView>();
        // Set before attaching, so that HostProc can already pass on custom drawing that the list
        // control asks for from then on.
        current = list_.get();
        list_->owner = &manager_;
        ASSERT_TRUE(list_->AttachToDlgItem(1600, host_, 0));
        // The three rows cover both sides of the kb and MB boundary, an extension without a kind,
        // and states 0, 1 and 2. They are added after attaching, so each test has to call
        // UpdateRows before it sees them.
        manager_.downloads.push_back(std::make_unique<FakeDownload>(u"Rose", u"mivopat", 1023999, 0, 0));
        manager_.downloads.push_back(std::make_unique<FakeDownload>(u"Star", u"mivo", 1024000, 50, 1));
        manager_.downloads.push_back(std::make_unique<FakeDownload>(u"Old", u"MIVO", 1023, 100, 2));
    }
    void TearDown() override {
        list_.reset();
        // Cleared before the windows go, so that a notification sent during DestroyWindow falls
        // through to DefWindowProcW and does not reach the deleted list.
        current = nullptr;
        DestroyWindow(host_);
    }

    // A window procedure has no object to work on, so it finds the list through the static
    // pointer. The result of OnCustomDraw must be returned as it is, because the list view reads
    // from it which further drawing stages to announce.
    static LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY && current != nullptr) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == current->window && header->code == NM_CUSTOMDRAW)
                return current->OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // The message takes the row in wParam and the column in iSubItem, and copies at most
    // cchTextMax characters including the terminator. The zeroed buffer makes a cell without text
    // read as an empty string.
    std::u16string Cell(int row, int column) const {
        char16_t buffer[128] = {};
        LVITEMW item;
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 128;
        SendMessageW(list_->window, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    std::vector<std::u16string> Row(int row) const {
        std::vector<std::u16string> cells;
        for (int column = 0; column < 5; ++column) cells.push_back(Cell(row, column));
        return cells;
    }

    // One pointer serves the whole fixture class, which works because SetUp and TearDown bracket
    // each test and no two lists exist at once.
    static inline CQZ_MivoControlDownloadManagerListView* current = nullptr;
    HWND host_ = nullptr;
    FakeManager manager_;
    std::unique_ptr<CQZ_MivoControlDownloadManagerListView> list_;
};

TEST_F(DownloadListTest, ColumnsAndAFullRebuildThenOneDownloadsRefresh) {
    std::vector<std::pair<std::u16string, int>> columns;
    for (int i = 0; i < 5; ++i) {
        char16_t title[32] = {};
        LVCOLUMNW column;
        // The mask names the fields the control is to fill in; without LVCF_WIDTH the width would
        // not be returned in cx.
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title;
        column.cchTextMax = 32;
        ASSERT_TRUE(SendMessageW(list_->window, LVM_GETCOLUMNW, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&column)));
        columns.emplace_back(title, column.cx);
    }
    EXPECT_EQ(columns, (std::vector<std::pair<std::u16string, int>>{
                           {u"Name", 130}, {u"Kind", 60}, {u"Size", 60}, {u"", 100},
                           {u"Status", 100}}));
    // A null download asks for a full rebuild, one row per download in the manager's order.
    list_->UpdateRows(nullptr);
    ASSERT_EQ(SendMessageW(list_->window, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Row(0), (std::vector<std::u16string>{u"Rose", u"Pattern", u"1000.00 kb", u"",
                                                   u"Waiting"}));
    EXPECT_EQ(Row(1),
              (std::vector<std::u16string>{u"Star", u"Cut", u"1.00 MB", u"", u"Downloading"}));
    EXPECT_EQ(Row(2), (std::vector<std::u16string>{u"Old", u"", u"1.00 kb", u"", u"Finished"}));
    // Everything of the second changes; its refresh shows only the state.
    FakeDownload& star = *manager_.downloads[1];
    star.name = u"Renamed";
    star.extension = u"mivofont";
    star.size = 5;
    star.state = 3;
    // The first download changes too but is not the one passed to UpdateRows, so its row must go
    // on showing Waiting until the next rebuild.
    manager_.downloads[0]->state = 4;
    list_->UpdateRows(&star);
    EXPECT_EQ(Row(1),
              (std::vector<std::u16string>{u"Star", u"Cut", u"1.00 MB", u"", u"Failed"}));
    EXPECT_EQ(Row(0)[4], u"Waiting");
    // A rebuild takes everything afresh.
    list_->UpdateRows(nullptr);
    // The size of 5 bytes is 0.0049 kb and rounds to 0.00 kb; only a size of exactly zero leaves
    // the cell empty.
    EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"Renamed", u"Font", u"0.00 kb", u"",
                                                   u"Failed"}));
    EXPECT_EQ(Row(0)[4], u"Cancelled");
    // A failed row says why, when the download knows; other states do not.
    star.reason = u"cut off";
    // The first download is cancelled by now, so its reason must not appear although it is set.
    manager_.downloads[0]->reason = u"stale";
    list_->UpdateRows(nullptr);
    EXPECT_EQ(Row(1)[4], u"Failed: cut off");
    EXPECT_EQ(Row(0)[4], u"Cancelled");
}

TEST_F(DownloadListTest, ProgressFillsItsShareOfTheCell) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 10);
    HGDIOBJ old = SelectObject(dc, bitmap);
    struct CASE {
        int progress;
        bool download;
        int filled;  // columns of the 80-pixel cell
    };
    // The filled width is the cell's 80 pixels times the percentage, rounded down: 33 gives 26.4
    // and so 26 columns. The last case passes no download, and nothing may be drawn whatever the
    // progress says.
    const CASE cases[] = {{0, true, 0}, {50, true, 40}, {100, true, 80}, {33, true, 26},
                          {100, false, 0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.progress);
        const RECT all{0, 0, 100, 10};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        // The bitmap is shared by all cases, so it is painted white first; otherwise the bar of
        // the case before would be counted again.
        FillRect(dc, &all, white);
        DeleteObject(white);
        FakeDownload download(u"d", u"mivo", 1, c.progress, 1);
        list_->DrawProgress(dc, RECT{10, 2, 90, 8}, c.download ? &download : nullptr);
        int filled = 0;
        // Row 5 lies inside the cell, which spans y 2 to 7. All 100 columns are scanned, not only
        // 10 to 89, so a bar that runs past the cell's sides makes the count too high.
        for (int x = 0; x < 100; ++x)
            if (GetPixel(dc, x, 5) == RGB(0, 226, 0)) ++filled;
        EXPECT_EQ(filled, c.filled);
        // Looks one row above the cell at the bar's last column, for example x 49 when 40 columns
        // are filled, to show that the bar stays below the cell's top. The maximum with 1 keeps x
        // at 10 when nothing is filled.
        EXPECT_NE(GetPixel(dc, 10 + std::max(c.filled, 1) - 1, 1), RGB(0, 226, 0));
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(DownloadListTest, TheListsPicturesInBothThemesAndAtTwiceTheScale) {
    list_->UpdateRows(nullptr);
    const struct {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    } looks[] = {{"light", dialog_harness::LightTheme(), 1},
                 {"dark", dialog_harness::DarkTheme(), 1},
                 {"light_x2", dialog_harness::LightTheme(), 2}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.suffix);
        // Colours and scale are set before the windows are invalidated, because the capture shows
        // what the last painting left. Host and list are separate windows, so each is invalidated
        // and then updated to paint at once.
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        headless::SetWindowScale(host_, look.scale);
        InvalidateRect(host_, nullptr, TRUE);
        InvalidateRect(list_->window, nullptr, TRUE);
        UpdateWindow(host_);
        UpdateWindow(list_->window);
        cairo_surface_t* picture = headless::CaptureWindow(host_);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("appcontrols/download_list_") + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    // The system colours are not tied to this window, so they are put back for the tests that run
    // afterwards.
    winsys::ResetSystemColors();
}

}  // namespace
