/*
 * Attaches the thumbnail list to a real list window on the headless desktop, gives it folders and
 * reads the result back through list messages and a captured picture. What is checked is therefore
 * the content of the window and not the class's own record of it. The fixture creates the dialog
 * and its list before each test, because the control attaches to an existing child by its id.
 */
#include "library/browser/thumb_list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_thumb_host.h"
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

using thumb_test::FakeHost;

class ThumbListView : public ::testing::Test {
protected:
    // A window class needs registering only once, so this is done for the whole suite and not for
    // each test.
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ThumbListTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        dialog = CreateWindowExW(0, u"ThumbListTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600,
                                 400, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the control id; 31 is the id by which the
        // list is attached below.
        CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 400,
                        dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(31)), nullptr,
                        nullptr);
        ASSERT_TRUE(list.AttachToDlgItem(31, dialog, 1));
    }
    // Destroying the dialog destroys the list window inside it as well.
    void TearDown() override { DestroyWindow(dialog); }

    std::string Cell(int row, int sub) {
        char16_t buffer[128] = {};
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT;
        item.item = row;
        item.subItem = sub;
        item.text = buffer;
        item.textCapacity = 128;
        if (!list.GetItem(item)) return "<none>";
        return CQZ_String(buffer).ToUtf8String();
    }

    FakeHost host;
    // Takes the address of host, which is declared first and so outlives the list.
    CQZ_MivoControlMyLibraryThumbListView list{&host};
    HWND dialog = nullptr;
};

TEST_F(ThumbListView, RowsFollowTheFolderWithTheirTextsAndPreviews) {
    EXPECT_EQ(list.ColumnCount(), 5);
    // The name column is the one with the rows' pictures.
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW read;
        read.mask = LVCF_IMAGE;
        ASSERT_TRUE(SendMessageW(list.window, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&read)));
        EXPECT_EQ(read.iImage, column == 0 ? 0 : -1);
    }
    auto folder = std::make_unique<CQZ_MivoFileEntryFolder>(u"Designs");
    const char16_t* titles[] = {u"Rose", u"Tulip"};
    for (const char16_t* title : titles) {
        auto* entry = new thumb_test::ColorEntry(0x000000FF);
        entry->title = CQZ_String(title);
        entry->category = CQZ_String(u"Flowers");
        entry->artist = CQZ_String(u"Ann");
        entry->extension = CQZ_String(u"mivo");
        entry->date = CQZ_String(u"2026-12-16");
        folder->AddChild(entry, 0);
    }
    ASSERT_TRUE(list.SetFolder(folder.get()));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Cell(0, 0), "Rose");
    EXPECT_EQ(Cell(1, 0), "Tulip");
    EXPECT_EQ(Cell(1, 1), "Flowers");
    EXPECT_EQ(Cell(1, 2), "Ann");
    EXPECT_EQ(Cell(1, 3), "mivo");
    EXPECT_EQ(Cell(1, 4), "2026-12-16");
    EXPECT_EQ(ImageList_GetImageCount(list.imageList), 2);
    // The row leads back to the folder's own entry, not to a copy.
    EXPECT_EQ(list.GetEntry(1), folder->Files()[1]);
    // The picture is captured only after the pending paint messages have run.
    InvalidateRect(dialog, nullptr, 0);
    headless::PumpMessages();
    cairo_surface_t* shot = headless::CaptureWindow(dialog);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(shot, "expected/library/thumb_list_view.png"));
    cairo_surface_destroy(shot);

    // Showing the folder again replaces the rows and the images.
    ASSERT_TRUE(list.SetFolder(folder.get()));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0), 2);
    // Still two: images left from the first filling would make it four.
    EXPECT_EQ(ImageList_GetImageCount(list.imageList), 2);

    // An empty folder has columns and no rows; no folder, nothing.
    CQZ_MivoFileEntryFolder empty(u"Empty");
    EXPECT_TRUE(list.SetFolder(&empty));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(list.SetFolder(nullptr));
    // The old rows must be forgotten too, or an index would still lead to an entry of the previous
    // folder.
    EXPECT_EQ(list.GetEntry(0), nullptr);
}

}  // namespace
