// The thumbnail panes of the designs library in a window on the headless
// desktop: the zoom slider, the wheel, the search box, the list switch,
// what activation puts on the page, and the fonts pane's status text.
#include "library/browser/thumb_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_thumb_host.h"
#include "foundation/files/program_folders.h"
#include "library/entries/bundle_folders.h"
#include "library/entries/entry_fixtures.h"
#include "library/entries/folder_entries.h"
#include "model/object/object.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"

using namespace platform;

namespace {

// What reached the page, with the object's state at that moment.
struct Placed {
    // Compare this pointer only while its object is known to exist; the fields below are copies
    // taken at the insertion and stay valid.
    CQZ_MivoObject* object;
    std::uint32_t flags;
    int cutDrawType;
    int fillType;
    double strokeRed;
    std::string name;
};

struct FakeWorkspace : CQZ_MivoLibraryWorkspace {
    // Copies the values at once, since the same object can be placed again or changed after the
    // call.
    bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags) override {
        // A group passes these on to its shapes: the first one tells.
        const CQZ_MivoObject* shape = object->children.empty() ? object : *object->children.begin();
        placed.push_back({object, flags, shape->cutDrawType, shape->fillType,
                          shape->StrokeColor().red, object->name.ToUtf8String()});
        // Without PAGE_INSERT_COPY the object passes to the page, so it is kept here and freed
        // with the workspace. With the flag it still belongs to the caller and must not be freed.
        if ((flags & PAGE_INSERT_COPY) == 0) taken.emplace_back(object);
        return true;
    }
    bool AddGlyphToPage(CQZ_MivoObject* glyph) override {
        // Only the address is noted; the glyph stays with the pane, so it must not be read later.
        glyphs.push_back(glyph);
        return true;
    }
    bool OpenProjectFile(const CQZ_FilePath& path) override {
        projects.push_back(path.GetPath());
        return true;
    }
    std::vector<Placed> placed;
    std::vector<std::unique_ptr<CQZ_MivoObject>> taken;
    std::vector<CQZ_MivoObject*> glyphs;
    std::vector<std::u16string> projects;
};

// Supplies one selection and one workspace to the pane under test and notes the searches it asks
// for.
struct FakePaneHost : CQZ_MivoThumbPaneHost {
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    CQZ_MivoLibraryWorkspace* GetWorkspace() override { return &workspace; }
    void Search(const std::u16string& text) override { searches.push_back(text); }
    CQZ_MivoFileEntrySelection selection;
    FakeWorkspace workspace;
    std::vector<std::u16string> searches;
};

// An SVG entry whose design is already loaded.
struct SvgEntry : CQZ_MivoFileEntry {
    SvgEntry() { kind = MIVO_ENTRY_SVG; }
    // The design is a member of the entry, so nobody may delete the object returned here.
    CQZ_MivoObject* GetContent(void*) override { return &design; }
    CQZ_MivoObject design;
};

// A font family that counts its unloads.
struct FamilyEntry : CQZ_MivoFileEntryFolderFont {
    explicit FamilyEntry(const char16_t* family) { title.Assign(family); }
    // Counting shows both a missing unload and a repeated one.
    bool UnloadContent() override {
        ++unloads;
        return true;
    }
    int unloads = 0;
};

class ThumbPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ThumbPaneTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        parent = CreateWindowExW(0, u"ThumbPaneTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 500,
                                 500, nullptr, nullptr, nullptr, nullptr);
        // Key presses go to the focused window, and the tests move the focus among this window's
        // children.
        SetForegroundWindow(parent);
    }
    void TearDown() override { DestroyWindow(parent); }
    // Pumps the messages after showing the pane, so that creation and painting are done before a
    // test sends input.
    void Open(CQZ_MivoMyLibraryThumbView& pane) {
        ASSERT_TRUE(pane.CreateIn(parent));
        ShowWindow(pane.window, SW_SHOW);
        headless::PumpMessages();
    }
    // IsWindowVisible is also false when a parent is hidden, so this means something only after
    // Open has shown the pane.
    bool Visible(CQZ_Control& control) { return IsWindowVisible(control.window) != 0; }
    std::u16string Status(CQZ_MivoMyLibraryThumbView& pane) {
        char16_t text[128] = {};
        GetWindowTextW(pane.statusText.window, text, 128);
        return text;
    }

    FakePaneHost host;
    HWND parent = nullptr;
};

// The pitch is the cell size in pixels, 100 at full zoom, so the starting value of 50 is half
// zoom. The cases build on each other: the left arrow starts from the 90 that End reached and
// takes one step of 10.
TEST_F(ThumbPaneTest, TheSliderZoomsFrom40To90PixelCellsStartingAt50) {
    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    Open(pane);
    EXPECT_EQ(pane.GetThumbnails()->Geometry().pitch, 50.0);
    struct Case {
        UINT key;
        double pitch;
    };
    // Home and End take the slider to its ends; it reports the move.
    const Case cases[] = {{VK_HOME, 40.0}, {VK_END, 90.0}, {VK_LEFT, 80.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The key goes to whichever window has the focus, so the slider needs it first.
        SetFocus(pane.zoomSlider.window);
        headless::PressKey(c.key);
        headless::PumpMessages();
        EXPECT_EQ(pane.GetThumbnails()->Geometry().pitch, c.pitch);
    }
}

TEST_F(ThumbPaneTest, OneWheelNotchScrollsTenPixelsWithinTheRange) {
    CQZ_MivoMyLibraryThumbView_Projects pane(&host);
    Open(pane);
    pane.SetScrollRange(100);
    struct Case {
        int start;
        int delta;
        int end;
    };
    // A step that would leave the range is dropped and not cut to its end: from 5 up would be -5,
    // so it stays 5, and from 95 down would be 105, so it stays 95 and not 100. A positive delta
    // scrolls up, and a delta of 0 does nothing.
    const Case cases[] = {{5, 120, 5}, {5, -120, 15}, {50, 120, 40}, {95, -120, 95}, {30, 0, 30}};
    for (const Case& c : cases) {
        // One number that differs per case, to name it in a failure: 5 and 120 give 5120, 5 and
        // -120 give 4880.
        SCOPED_TRACE(c.start * 1000 + c.delta);
        ASSERT_TRUE(pane.scrollBar.SetPosition(c.start));
        // The delta travels in the high word; the cast to WORD keeps the bits of a negative one.
        SendMessageW(pane.window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(pane.GetScrollPosition(), c.end);
    }
    // A real notch over the grid reaches the pane too.
    ASSERT_TRUE(pane.scrollBar.SetPosition(20));
    RECT grid{};
    GetWindowRect(pane.GetThumbnails()->window, &grid);
    // The point is inside the grid, a child of the pane, so the notch has to find its way from
    // there to the pane.
    headless::MouseWheel(-120, POINT{grid.left + 5, grid.top + 5});
    headless::PumpMessages();
    EXPECT_EQ(pane.GetScrollPosition(), 30);
}

TEST_F(ThumbPaneTest, SearchRunsOnEnterOrLeavingTheBoxOnlyWithText) {
    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    Open(pane);
    // Enter in the empty box moves on and searches nothing.
    SetFocus(pane.searchBox.window);
    headless::PressKey(VK_RETURN);
    headless::PumpMessages();
    EXPECT_TRUE(host.searches.empty());
    // Enter has moved the focus away, and leaving the box while it is empty has not searched
    // either.
    EXPECT_NE(GetFocus(), pane.searchBox.window);
    // With text, Enter searches once.
    SetFocus(pane.searchBox.window);
    headless::TypeText(u"rose");
    headless::PressKey(VK_RETURN);
    headless::PumpMessages();
    // Exactly one: Enter must not count a second time as leaving the box.
    EXPECT_EQ(host.searches, std::vector<std::u16string>{u"rose"});
    // Leaving the box by a click elsewhere searches again; so does the button.
    SetFocus(pane.searchBox.window);
    SetFocus(pane.GetThumbnails()->window);
    headless::PumpMessages();
    SendMessageW(pane.searchButton.window, BM_CLICK, 0, 0);
    // One search each from Enter, from leaving the box and from the button; the text stays in the
    // box after a search.
    EXPECT_EQ(host.searches, (std::vector<std::u16string>{u"rose", u"rose", u"rose"}));
}

TEST_F(ThumbPaneTest, TheListAndBackShowTheSameFolder) {
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder(thumb_test::MakeFolder(3));
    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    Open(pane);
    pane.ShowFolder(folder.get());
    EXPECT_TRUE(Visible(*pane.GetThumbnails()));
    EXPECT_FALSE(Visible(pane.list));

    SendMessageW(pane.listSwitch.window, BM_CLICK, 0, 0);
    EXPECT_EQ(pane.ViewMode(), THUMB_VIEW_LIST);
    EXPECT_TRUE(Visible(pane.list));
    // These belong to the thumbnail view alone, so each of them has to go when the list takes
    // over.
    for (CQZ_Control* hidden : {static_cast<CQZ_Control*>(pane.GetThumbnails()),
                                static_cast<CQZ_Control*>(&pane.scrollBar),
                                static_cast<CQZ_Control*>(&pane.zoomSlider),
                                static_cast<CQZ_Control*>(&pane.statusText)})
        EXPECT_FALSE(Visible(*hidden));
    EXPECT_EQ(pane.list.Folder(), folder.get());
    EXPECT_EQ(SendMessageW(pane.list.window, LVM_GETITEMCOUNT, 0, 0), 3);

    // Takes the folder away from the grid, so that the last check passes only if switching back
    // hands it over again.
    pane.GetThumbnails()->SetFolder(nullptr);
    SendMessageW(pane.thumbnailsSwitch.window, BM_CLICK, 0, 0);
    EXPECT_EQ(pane.ViewMode(), THUMB_VIEW_THUMBNAILS);
    EXPECT_TRUE(Visible(*pane.GetThumbnails()));
    EXPECT_FALSE(Visible(pane.list));
    EXPECT_EQ(pane.GetThumbnails()->Folder(), folder.get());
}

// The entry keeps its loaded design, so the page is told to copy it: both insertions name the same
// object, and the flag keeps the page from taking it over.
TEST_F(ThumbPaneTest, AnSvgDesignIsPlacedAsANewCopyEachTime) {
    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    Open(pane);
    SvgEntry entry;
    entry.title.Assign(u"Star");
    // Starts at 1, so the 3 seen at the insertion must have been set by the pane.
    entry.design.cutDrawType = 1;
    pane.ActivateEntry(&entry);
    pane.ActivateEntry(&entry);
    ASSERT_EQ(host.workspace.placed.size(), 2u);
    for (const Placed& placed : host.workspace.placed) {
        EXPECT_EQ(placed.object, &entry.design);
        EXPECT_EQ(placed.flags, PAGE_INSERT_COPY | PAGE_INSERT_AT_QUARTER);
        EXPECT_EQ(placed.cutDrawType, 3);
    }
    EXPECT_EQ(Status(pane), u"Star");
    // A null entry only empties the status text.
    pane.ActivateEntry(nullptr);
    EXPECT_EQ(Status(pane), u"");
    EXPECT_EQ(host.workspace.placed.size(), 2u);
}

// Unlike a loaded SVG design, a bundle part is read anew for each activation and given to the
// page, which is why the copy flag is absent and the two objects differ.
TEST_F(ThumbPaneTest, ABundlePartLoadsOnlyThatPartEachTime) {
    ASSERT_TRUE(CreateProgramTempFolder());
    testing_support::TempDir dir;
    CQZ_MivoDigiBundle bundle;
    ASSERT_TRUE(bundle.AddPart(
        entry_test::PathOf(entry_test::WriteDesignContainer(dir / "rose.mivo", "Rose"))));
    ASSERT_TRUE(bundle.AddPart(
        entry_test::PathOf(entry_test::WriteDesignContainer(dir / "tulip.mivo", "Tulip"))));
    ASSERT_TRUE(bundle.Write(entry_test::PathOf(dir / "garden.mivo"), 0));
    CQZ_MivoFileEntryFolderMivoBundle folder;
    ASSERT_TRUE(folder.LoadBundle(entry_test::PathOf(dir / "garden.mivo"), nullptr));
    ASSERT_EQ(folder.Files().size(), 2u);

    CQZ_MivoMyLibraryThumbView_MyLibrary pane(&host);
    Open(pane);
    // Index 1 is the second part added, so the name Tulip shows that the right part of the two was
    // read.
    pane.ActivateEntry(folder.Files()[1]);
    pane.ActivateEntry(folder.Files()[1]);
    ASSERT_EQ(host.workspace.placed.size(), 2u);
    // The workspace keeps the first object alive, so the second cannot have received the same
    // address by chance.
    EXPECT_NE(host.workspace.placed[0].object, host.workspace.placed[1].object);
    for (const Placed& placed : host.workspace.placed) {
        EXPECT_EQ(placed.name, "Tulip");
        EXPECT_EQ(placed.flags, PAGE_INSERT_AT_QUARTER);
        EXPECT_EQ(placed.cutDrawType, 3);
        EXPECT_EQ(placed.fillType, 0);
        EXPECT_EQ(placed.strokeRed, 1.0);
    }
    // The entry must not count as loaded, since the page now owns what was read.
    EXPECT_FALSE(folder.Files()[1]->IsContentLoaded());
}

// In the projects pane the kind of entry decides: a project is opened by its path, while an SVG
// design, which the designs pane would place, does not reach the page.
TEST_F(ThumbPaneTest, ProjectsOpenAndOtherEntriesOnlyShowTheirName) {
    CQZ_MivoMyLibraryThumbView_Projects pane(&host);
    Open(pane);
    CQZ_MivoFileEntry project;
    project.kind = MIVO_ENTRY_PROJECT;
    project.path.SetPath(u"/lib/card.mesk");
    SvgEntry svg;
    pane.ActivateEntry(&project);
    pane.ActivateEntry(&svg);
    EXPECT_EQ(host.workspace.projects, std::vector<std::u16string>{u"/lib/card.mesk"});
    EXPECT_TRUE(host.workspace.placed.empty());
}

TEST_F(ThumbPaneTest, TheFontsPaneNamesTheFamilyAndUnloadsThePreviousOne) {
    CQZ_MivoMyLibraryThumbView_Fonts pane(&host);
    Open(pane);
    // The fonts pane has no search box, so the lookup by id finds nothing.
    EXPECT_EQ(GetDlgItem(pane.window, res::IDC_THUMBS_SEARCH), nullptr);
    FamilyEntry serif(u"Serif"), sans(u"Sans");
    // Shown first, with no family before it, so any unload counted for it comes from the change to
    // the next one.
    pane.ShowFolder(&serif);
    EXPECT_EQ(Status(pane), u"Serif");
    pane.ShowFolder(&sans);
    EXPECT_EQ(Status(pane), u"Sans");
    EXPECT_EQ(serif.unloads, 1);
    // Showing nothing still unloads the family shown last. It also comes before the two entries
    // go, which are declared after the pane and so destroyed before it.
    pane.ShowFolder(nullptr);
    EXPECT_EQ(Status(pane), u"");
    EXPECT_EQ(sans.unloads, 1);
    // A glyph goes to the page as text; the pane frees it after.
    pane.InsertObject(new CQZ_MivoObject);
    // Only the number is checked, because the object behind the noted address no longer exists.
    EXPECT_EQ(host.workspace.glyphs.size(), 1u);
}

}  // namespace
