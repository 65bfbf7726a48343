/*
 * Checks how a selection of library entries is handed to a page through a placing callback, and
 * that installing the drop support leaves a handler registered. The entries are added out of order
 * and one has no design, so the recorded placements show both the ordering and the skipping. The
 * callback's boolean result decides whether a design counts as placed. The handler is shared
 * state, so the second test clears it before and after.
 */
#include "library/browser/library_drop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fake_thumb_host.h"
#include "model/object/object.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/later_subsystems.h"

namespace {

// An entry holding a design of its own (or none).
class DesignEntry : public CQZ_MivoFileEntry {
public:
    explicit DesignEntry(bool withDesign) {
        kind = MIVO_ENTRY_DESIGN;
        if (withDesign) design = std::make_unique<CQZ_MivoObject>();
    }
    CQZ_MivoObject* GetContent(void* context) override {
        // Kept so the test can compare it with the address given to PlaceLibraryEntries.
        seenContext = context;
        return design.get();
    }
    std::unique_ptr<CQZ_MivoObject> design;
    void* seenContext = nullptr;
};

struct Placement {
    CQZ_MivoObject* object;
    std::uint32_t flags;
    double x, y;
};

TEST(LibraryDrop, DesignsGoToTheDropPointThenBesideEachOther) {
    DesignEntry first(true), empty(false), second(true);
    CQZ_MivoFileEntrySelection selection;
    // The keys go in as 7, 2, 4 and come out ascending: 2 is placed first, 4 has no design and is
    // passed over, 7 is placed second.
    selection.Add(7, &second);
    selection.Add(2, &first);
    selection.Add(4, &empty);
    std::vector<Placement> placed;
    int context = 0;
    const int count = PlaceLibraryEntries(
        selection, &context, 3.5, 1.25,
        [&](CQZ_MivoObject* object, std::uint32_t flags, double x, double y) {
            placed.push_back({object, flags, x, y});
            return true;
        });
    EXPECT_EQ(count, 2);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].object, first.design.get()) << "in thumbnail order";
    EXPECT_EQ(placed[0].flags, PAGE_INSERT_COPY | PAGE_INSERT_AT_POINT);
    EXPECT_DOUBLE_EQ(placed[0].x, 3.5);
    EXPECT_DOUBLE_EQ(placed[0].y, 1.25);
    EXPECT_EQ(placed[1].object, second.design.get());
    EXPECT_EQ(placed[1].flags, PAGE_INSERT_COPY | PAGE_INSERT_BESIDE_PREVIOUS);
    EXPECT_EQ(first.seenContext, &context);

    // A page that takes nothing places nothing.
    EXPECT_EQ(PlaceLibraryEntries(selection, &context, 0, 0,
                                  [](CQZ_MivoObject*, std::uint32_t, double, double) {
                                      return false;
                                  }),
              0);
}

TEST(LibraryDrop, InstallingSetsTheMainWindowsHandler) {
    SetLibraryDropHandler(nullptr);
    InstallLibraryDrop();
    EXPECT_NE(GetLibraryDropHandler(), nullptr);
    SetLibraryDropHandler(nullptr);
}

}  // namespace
