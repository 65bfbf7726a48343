// The grid's screen surface in its main states, against expected pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fake_thumb_host.h"
#include "library/browser/thumb_grid.h"
#include "support/image_compare.h"

namespace {

using thumb_test::ColorEntry;
using thumb_test::FakeHost;

// One picture: act runs on a grid that already shows the folder, and name completes the path of
// the expected file, so zoom_1 is compared with thumb_grid_zoom_1.png.
struct PictureCase {
    const char* name;
    THUMB_GRID_KIND kind;
    std::function<void(CQZ_MivoControlMyLibraryThumbnailsUI&, FakeHost&)> act;
};

TEST(ThumbGridPictures, StatesMatchTheirExpectedPictures) {
    const PictureCase cases[] = {
        {"zoom_1", THUMB_KIND_DESIGNS, [](auto&, auto&) {}},
        {"zoom_0_5", THUMB_KIND_DESIGNS, [](auto& g, auto&) { g.SetZoom(0.5); }},
        {"hover_lift", THUMB_KIND_DESIGNS, [](auto& g, auto&) { g.OnMouseMove(150, 150, 0); }},
        {"rubber_band", THUMB_KIND_DESIGNS,
         [](auto& g, auto&) {
             // Cell 11 is past the ten entries, so the press starts a band; with no release it is
             // still there in the picture.
             g.OnMouseDown(350, 250, 0);
             g.OnMouseMove(120, 120, 0);
         }},
        {"parts_open", THUMB_KIND_DESIGNS,
         [](auto& g, auto&) {
             g.OnMouseDown(250, 50, 0);
             g.OnMouseUp(250, 50, 0);
             g.OnDoubleClick(250, 50, 0);
             // The limit of 100 ticks turns a stalled animation into a failed comparison instead
             // of an endless loop.
             for (int i = 0; i < 100 && g.Mode() != THUMB_MODE_PARTS; ++i) g.OnAnimationTimer();
         }},
        {"projects", THUMB_KIND_PROJECTS,
         [](auto& g, auto& host) {
             // The selection is changed behind the grid's back, so the grid has to be told to draw
             // again.
             host.selection.Add(3, g.GetEntry(3));
             g.Invalidate(3);
         }},
    };
    for (const PictureCase& c : cases) {
        FakeHost host;
        auto folder = std::make_unique<CQZ_MivoFileEntryFolder>(u"Designs");
        for (int i = 0; i < 10; ++i)
            folder->AddChild(new ColorEntry(0x00304050u + 0x00180C06u * i, i == 2), 0);
        // Declared after host and folder, so it is destroyed before the two objects it points to.
        CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, c.kind);
        grid.Initialize();
        grid.SetClientSize(450, 300);
        grid.SetFolder(folder.get());
        c.act(grid, host);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            grid.ScreenSurface()->surface,
            std::string("expected/library/thumb_grid_") + c.name + ".png"))
            << c.name;
    }
}

}  // namespace
