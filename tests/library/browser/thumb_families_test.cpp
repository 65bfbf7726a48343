// The mat template and pattern families: their context menus, what follows a
// delete, the parts and instructions they lack, and their grids, which pick
// an entry on the press and never select.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "fake_thumb_host.h"
#include "foundation/files/program_folders.h"
#include "library/browser/thumb_grid.h"
#include "library/browser/thumb_view.h"
#include "platform/winsys/win_messages.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

using thumb_test::ColorEntry;
using thumb_test::FakeHost;
using thumb_test::MakeFolder;
using testing_support::EnvGuard;
using testing_support::TempDir;

// Replaces the base SetFolder without calling it, so the view keeps the folder but does no other
// work, and shown counts the calls. A test's own first SetFolder counts as one.
class FamilyView : public CQZ_MivoControlMyLibraryThumbView {
public:
    using CQZ_MivoControlMyLibraryThumbView::CQZ_MivoControlMyLibraryThumbView;
    bool SetFolder(CQZ_MivoFileEntry* newFolder) override {
        folder = newFolder;
        ++shown;
        return true;
    }
    int shown = 0;
};

using Ids = std::vector<std::uint32_t>;

TEST(ThumbFamilies, MenusGrayLockedEntriesAndLeaveInstructionsOut) {
    struct Case {
        const char* what;
        THUMB_VIEW_FAMILY family;
        bool locked, placeholder;
        std::uint32_t answer;
        Ids grayed, removed;
        // How many entries reached the host for tagging. The menu answers with the tags command in
        // each case, so 0 shows that the view refuses a grayed command: the locked template and
        // pattern give 0, the locked design 1.
        int tagged;
    } cases[] = {
        {"designs keep instructions", THUMB_FAMILY_DESIGNS, true, false, THUMB_CMD_TAGS,
         {THUMB_CMD_INSTRUCTIONS}, {}, 1},
        {"template", THUMB_FAMILY_CANVAS, false, false, THUMB_CMD_TAGS, {},
         {THUMB_CMD_INSTRUCTIONS}, 1},
        {"locked template", THUMB_FAMILY_CANVAS, true, false, THUMB_CMD_TAGS,
         {THUMB_CMD_DELETE, THUMB_CMD_RENAME, THUMB_CMD_TAGS}, {THUMB_CMD_INSTRUCTIONS}, 0},
        {"placeholder template", THUMB_FAMILY_CANVAS, false, true, THUMB_CMD_TAGS,
         {THUMB_CMD_DELETE}, {THUMB_CMD_INSTRUCTIONS}, 1},
        {"locked pattern", THUMB_FAMILY_PATTERNS, true, false, THUMB_CMD_TAGS,
         {THUMB_CMD_DELETE, THUMB_CMD_RENAME, THUMB_CMD_TAGS}, {THUMB_CMD_INSTRUCTIONS}, 0},
        {"placeholder pattern stays deletable", THUMB_FAMILY_PATTERNS, false, true,
         THUMB_CMD_TAGS, {}, {THUMB_CMD_INSTRUCTIONS}, 1},
    };
    for (const Case& c : cases) {
        FakeHost host;
        FamilyView view(&host, c.family);
        CQZ_MivoFileEntryFolder folder(u"Templates");
        view.SetFolder(&folder);
        ColorEntry entry(0);
        entry.locked = c.locked ? 1 : 0;
        entry.placeholder = c.placeholder ? 1 : 0;
        host.menuAnswer = c.answer;
        view.ShowContextMenu(&entry, 0, 0);
        // The families share one menu and differ in what is grayed or removed from it. The lists
        // are compared in order, so the case table has to name the commands in the order the host
        // records them.
        EXPECT_EQ(host.trackedMenu, static_cast<std::uint32_t>(THUMB_MENU_ITEMS)) << c.what;
        EXPECT_EQ(host.grayedItems, c.grayed) << c.what;
        EXPECT_EQ(host.removedItems, c.removed) << c.what;
        EXPECT_EQ(static_cast<int>(host.tagged.size()), c.tagged) << c.what;
    }
}

TEST(ThumbFamilies, NoPartsOrInstructionsOutsideTheDesigns) {
    ASSERT_TRUE(CreateProgramTempFolder());
    for (THUMB_VIEW_FAMILY family : {THUMB_FAMILY_CANVAS, THUMB_FAMILY_PATTERNS}) {
        FakeHost host;
        FamilyView view(&host, family);
        std::unique_ptr<CQZ_MivoFileEntryFolder> folder(MakeFolder(1));
        view.SetFolder(folder.get());
        auto* entry = static_cast<ColorEntry*>(folder->Files()[0]);
        // The entry claims both parts and instructions, so the null part and the empty help list
        // below come from the family and not from a lack in the entry.
        entry->parts = true;
        entry->instructions = true;
        EXPECT_EQ(view.LoadPart(0, 0, true), nullptr);
        // A menu that still carries "Instructions..." does not run it.
        host.menuAnswer = THUMB_CMD_INSTRUCTIONS;
        view.ShowContextMenu(entry, 0, 0);
        // The same command without the menu, and the next line asks for the instructions directly:
        // each way in has to refuse by itself.
        view.RunCommand(THUMB_CMD_INSTRUCTIONS);
        view.ShowInstructions(entry);
        EXPECT_TRUE(host.helpPages.empty()) << family;
    }
}

TEST(ThumbFamilies, DeleteRefreshesTheTreeOrTheFolderByFamily) {
    struct Case {
        THUMB_VIEW_FAMILY family;
        // Templates refresh the host's tree once and leave the folder alone; patterns show their
        // folder again and leave the tree alone.
        int treeRefreshes, shownAgain;
        bool forgotten;  // the pane takes the entry out at once
    } cases[] = {
        {THUMB_FAMILY_CANVAS, 1, 0, false},
        {THUMB_FAMILY_PATTERNS, 0, 1, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EnvGuard env;
        // Sends the trash into the test's own folder, where the moved file is looked for below;
        // otherwise it would go to the user's trash.
        env.Set("XDG_DATA_HOME", (dir / "data").string());
        const auto file = dir.write("lib/mat.svg", "<svg/>");
        FakeHost host;
        FamilyView view(&host, c.family);
        CQZ_MivoFileEntryFolder folder(u"Lib");
        view.SetFolder(&folder);
        ColorEntry entry(0);
        entry.path.SetPathUtf8(file.string());
        view.DeleteFile(&entry);
        EXPECT_FALSE(std::filesystem::exists(file)) << c.family;
        EXPECT_TRUE(std::filesystem::exists(dir / "data/Trash/files/mat.svg")) << c.family;
        EXPECT_EQ(host.treeRefreshes, c.treeRefreshes) << c.family;
        // One is taken off for the SetFolder call above: for patterns shown is 2 and gives 1, for
        // templates it is 1 and gives 0.
        EXPECT_EQ(view.shown - 1, c.shownAgain) << c.family;
        EXPECT_EQ(host.forgotten, c.forgotten ? std::vector<CQZ_MivoFileEntry*>{&entry}
                                              : std::vector<CQZ_MivoFileEntry*>{})
            << c.family;
    }
}

// The colour at a pixel of an image surface, as COLORREF.
std::uint32_t PixelAt(DRAW_SURFACE* surface, int x, int y) {
    // Drawing still pending in cairo has to reach the memory before the pixels are read.
    cairo_surface_flush(surface->surface);
    const unsigned char* data = cairo_image_surface_get_data(surface->surface);
    const int stride = cairo_image_surface_get_stride(surface->surface);
    const auto argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    // Cairo keeps red in bits 16 to 23 and COLORREF in the low byte, so red and blue change places
    // and the alpha byte is dropped: 0xFFCC0000 becomes 0x000000CC.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

TEST(ThumbFamilies, GridsPickOnThePressWithoutSelecting) {
    for (THUMB_GRID_KIND kind : {THUMB_KIND_CANVAS, THUMB_KIND_PATTERNS}) {
        FakeHost host;
        std::unique_ptr<CQZ_MivoFileEntryFolder> folder(MakeFolder(6));
        CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, kind);
        grid.Initialize();
        grid.SetClientSize(450, 300);
        grid.SetFolder(folder.get());
        // x 150 lies in the second cell of the first row, so entry 1 is picked. Shift is held to
        // show that it extends no selection here, and the pick is counted before the button is
        // released.
        EXPECT_TRUE(grid.OnMouseDown(150, 50, platform::MK_SHIFT)) << kind;
        ASSERT_EQ(host.activated.size(), 1u) << kind;
        EXPECT_EQ(host.activated[0], folder->Files()[1]) << kind;
        EXPECT_TRUE(host.selection.entries.empty()) << kind;
        EXPECT_EQ(grid.Tracking(), THUMB_TRACK_NONE) << kind;
        // Moving far while the button is down neither drags nor selects.
        EXPECT_TRUE(grid.OnMouseMove(350, 250, platform::MK_LBUTTON)) << kind;
        EXPECT_EQ(grid.Tracking(), THUMB_TRACK_NONE) << kind;
        EXPECT_FALSE(grid.OnMouseUp(350, 250, 0)) << kind;
        EXPECT_FALSE(grid.OnDoubleClick(150, 50, 0)) << kind;
        EXPECT_EQ(host.activated.size(), 1u) << kind;
        EXPECT_EQ(grid.Mode(), THUMB_MODE_GRID) << kind;
        // A press beside the cells only clears the status text.
        EXPECT_TRUE(grid.OnMouseDown(102, 50, 0)) << kind;
        // The host is called here as well, with a null entry, so activated grows to 2 although
        // nothing was picked.
        ASSERT_EQ(host.activated.size(), 2u) << kind;
        EXPECT_EQ(host.activated[1], nullptr) << kind;
    }
}

TEST(ThumbFamilies, TemplatesAndPatternsPlaceTheirPreviewsInTheirOwnBoxes) {
    // At zoom 1.0 the strip's cell lands on the screen 2 pixels in. A mat
    // template's preview covers x 12..91 of its cell, a pattern's 10..89.
    struct Case {
        THUMB_GRID_KIND kind;
        // Both ends are inclusive, so each box is 80 pixels wide: 91 - 12 + 1 and 89 - 10 + 1.
        int firstInside, lastInside;
    } cases[] = {{THUMB_KIND_CANVAS, 12, 91}, {THUMB_KIND_PATTERNS, 10, 89}};
    for (const Case& c : cases) {
        FakeHost host;
        std::unique_ptr<CQZ_MivoFileEntryFolder> folder(MakeFolder(1));
        const std::uint32_t colour = static_cast<ColorEntry*>(folder->Files()[0])->color;
        CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, c.kind);
        grid.Initialize();
        grid.SetClientSize(300, 300);
        grid.SetFolder(folder.get());
        DRAW_SURFACE* screen = grid.ScreenSurface();
        // The stretched edges blend, so look one pixel in and two out.
        EXPECT_EQ(PixelAt(screen, 2 + c.firstInside + 1, 50), colour) << c.kind;
        // The inside samples are x 15 and 92 for a template and 13 and 90 for a pattern. A
        // template drawn in the pattern's box would end at 91 and fail here.
        EXPECT_EQ(PixelAt(screen, 2 + c.lastInside - 1, 50), colour) << c.kind;
        // The outside samples are x 12 and 95 for a template, 10 and 93 for a pattern.
        EXPECT_NE(PixelAt(screen, 2 + c.firstInside - 2, 50), colour) << c.kind;
        EXPECT_NE(PixelAt(screen, 2 + c.lastInside + 2, 50), colour) << c.kind;
    }
}

}  // namespace
