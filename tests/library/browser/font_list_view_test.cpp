// The fonts library's list: its two columns, one row, entry and sample item
// per font, and emptying it.
#include "library/browser/font_list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "model/text/font_info.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"

using namespace platform;

namespace {

// Creates a plain list view as a child of a bare window and attaches the class under test to it by
// control id. The tests then fill the list and read it back through list view messages, so they
// check what the control holds and not only the object's own fields.
class FontListViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"FontListViewTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        dialog = CreateWindowExW(0, u"FontListViewTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 400, 300, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300,
                        dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(31)), nullptr,
                        nullptr);
        // The id must match the one given to the list view above, because that is how the control
        // is found.
        ASSERT_TRUE(list.AttachToDlgItem(31, dialog, 1));
    }
    void TearDown() override {
        // The list's window goes while its parent still exists.
        list.DestroyWindow();
        DestroyWindow(dialog);
    }
    // The vector holds pointers to separately allocated fonts, so the address returned stays valid
    // when later calls make the vector grow.
    FONT_INFO* Font(const std::u16string& family) {
        fonts.push_back(std::make_unique<FONT_INFO>());
        fonts.back()->CreateByName(family.c_str());
        fonts.back()->name.Assign(family.c_str());
        fonts.back()->kind = FONT_KIND_SYSTEM;
        return fonts.back().get();
    }
    int Rows() { return static_cast<int>(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0)); }
    // Also stores the row's user value in lastParam, so a caller has to read a row's text before
    // looking at its sample item. When the row cannot be read, lastParam keeps its old value.
    std::u16string Text(int row) {
        // Larger than the 256 characters expected at most, so a shortened name was cut by the list
        // and not by this buffer.
        std::vector<char16_t> buffer(400);
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.item = row;
        item.text = buffer.data();
        item.textCapacity = static_cast<int>(buffer.size());
        if (!list.GetItem(item)) return u"<none>";
        lastParam = item.userValue;
        return buffer.data();
    }
    std::u16string ColumnTitle(int column) {
        char16_t buffer[64] = {};
        LVCOLUMNW info{};
        info.mask = LVCF_TEXT;
        info.pszText = buffer;
        info.cchTextMax = 64;
        if (!SendMessageW(list.window, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                          reinterpret_cast<LPARAM>(&info)))
            return u"<none>";
        return buffer;
    }

    // Declared before the list and therefore destroyed after it, since rows and entries point at
    // these fonts.
    std::vector<std::unique_ptr<FONT_INFO>> fonts;
    CQZ_MivoControlMyLibraryListView_Fonts list;
    HWND dialog = nullptr;
    std::int64_t lastParam = 0;
};

TEST_F(FontListViewTest, TwoColumnsNameAndSample) {
    EXPECT_EQ(list.columns, 2);
    EXPECT_EQ(ColumnTitle(0), u"Name");
    EXPECT_EQ(ColumnTitle(1), u"Sample");
    EXPECT_EQ(SendMessageW(list.window, LVM_GETCOLUMNWIDTH, 0, 0), 120);
    EXPECT_EQ(SendMessageW(list.window, LVM_GETCOLUMNWIDTH, 1, 0), 150);
}

TEST_F(FontListViewTest, OneRowEntryAndSamplePerFontUntilEmptied) {
    // 300 characters, of which the row is expected to show the first 256.
    const std::u16string longName(300, u'W');
    const std::vector<FONT_INFO*> shown = {Font(u"DejaVu Sans"), Font(u"DejaVu Serif"),
                                           Font(longName)};
    ASSERT_TRUE(list.Fill(shown, list.window));
    ASSERT_EQ(Rows(), 3);
    ASSERT_EQ(list.entries.size(), 3u);
    const std::u16string expected[] = {u"DejaVu Sans", u"DejaVu Serif", longName.substr(0, 256)};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // This call also fetches the row's user value, which the next lines treat as the sample
        // item.
        EXPECT_EQ(Text(row), expected[row]);
        // The row carries its sample item, which draws that font.
        auto* sample = reinterpret_cast<FONT_SAMPLE_ITEM*>(lastParam);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->font, shown[row]);
        EXPECT_EQ(list.entries[row]->font, shown[row]);
    }
    // Entries and rows have to vanish together, or an index into one would no longer fit the
    // other.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(list.entries.empty());
    // Nothing to fill answers false and adds nothing.
    EXPECT_FALSE(list.Fill({}, list.window));
    EXPECT_EQ(Rows(), 0);
}

}  // namespace
