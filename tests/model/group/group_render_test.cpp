/*
 * Draws containers onto a small off-screen page and reads single pixels back to see what was
 * painted. DrawsItsChild puts one blue square into a container, renders it with the given flags
 * and reports whether its middle turned blue, so tests that use it differ mainly in container and
 * flags. The path object and RenderIntoRect tests call the renderer directly, the second also
 * checking the scale and save depth left on the surface.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/render/render_test_support.h"

using render_test::FilledRect;
using render_test::Page;
using render_test::Rgb;
using render_test::RgbColour;

namespace {

constexpr RENDER_FLAGS kDraw = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;
const CQZ_Color kBlue = RgbColour(0, 0, 255);
const CQZ_Color kBlack = RgbColour(0, 0, 0);

// A filled square 10..50 by 10..50 inside the container; true when its
// middle shows blue after drawing with the flags.
template <typename Container>
bool DrawsItsChild(Container& container, RENDER_FLAGS flags) {
    // release() passes the raw pointer on, so from here the container holds the square and can be
    // drawn again after this helper returns.
    container.AddChild(FilledRect(10, 10, 50, 50, kBlue, kBlack).release());
    Page page(60, 60);
    container.Render(&page.surface, flags, nullptr, nullptr);
    return page.At(30, 30) == Rgb{0, 0, 255};
}

TEST(GroupRender, GroupsDrawTheirChildrenOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool visible;
        RENDER_FLAGS flags;
        bool drawn;
    };
    const Case cases[] = {
        {"children asked", true, kDraw, true},
        {"children not asked", true, RENDER_STROKE | RENDER_FILL, false},
        {"hidden", false, kDraw, false},
        {"hidden, drawn anyway", false, kDraw | RENDER_HIDDEN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroup group;
        group.visible = c.visible;
        EXPECT_EQ(DrawsItsChild(group, c.flags), c.drawn);
    }
}

TEST(GroupRender, FoldersDrawTheirChildrenWhateverTheirFlags) {
    CQZ_MivoObjectGroupFolder folder;
    folder.visible = false;
    EXPECT_TRUE(DrawsItsChild(folder, RENDER_STROKE | RENDER_FILL));
}

TEST(GroupRender, AGroupPathShowsItsPathAsALine) {
    CQZ_MivoObjectGroupPath group;
    EXPECT_FALSE(DrawsItsChild(group, kDraw));  // the fill is left out
    // The helper's page is gone but its square is still in the group, so a second render on a
    // fresh page tests the outline by itself.
    Page page(60, 60);
    group.Render(&page.surface, kDraw, nullptr, nullptr);
    EXPECT_FALSE(page.IsWhite(10, 30));  // the outline is stroked
}

TEST(GroupRender, APathObjectNeverShows) {
    auto source = FilledRect(10, 10, 50, 50, kBlue, kBlack);
    CQZ_MivoObjectPath pathObject;
    ASSERT_TRUE(pathObject.SetSourcePath(source.get()));
    Page page(60, 60);
    // The last entry sets every flag bit, and blue is passed for both colours, so any painting
    // would leave a mark. Render still reports true.
    for (RENDER_FLAGS flags :
         {kDraw, kDraw | RENDER_HIDDEN | RENDER_NODES, static_cast<RENDER_FLAGS>(0xFFFFFFFFu)}) {
        EXPECT_TRUE(pathObject.Render(&page.surface, flags, &kBlue, &kBlue));
    }
    for (int y = 0; y < 60; y += 5) {
        for (int x = 0; x < 60; x += 5) {
            ASSERT_TRUE(page.IsWhite(x, y)) << x << ", " << y;
        }
    }
}

TEST(GroupRender, RenderIntoRectFitsTheChildren) {
    CQZ_MivoObjectGroup group;
    group.AddChild(FilledRect(200, 100, 400, 300, kBlue, kBlack).release());  // 200 x 200
    Page page(100, 100);
    group.RenderIntoRect(&page.surface, platform::RECT{20, 10, 60, 90});  // 40 x 80
    // Fitted 40 x 40, centred: 20..60 by 30..70. The flags ask for no
    // caller's colour, so the child keeps its own.
    EXPECT_EQ(page.At(40, 50), (Rgb{0, 0, 255}));
    EXPECT_TRUE(page.IsWhite(40, 20));
    EXPECT_TRUE(page.IsWhite(40, 80));
    EXPECT_TRUE(page.IsWhite(10, 50));
    // The width allows 40 / 200 = 0.2 and the height 80 / 200 = 0.4; the smaller factor wins, and
    // it stays readable on the surface after the call. A save depth of 0 means each save was
    // matched by a restore.
    EXPECT_DOUBLE_EQ(page.surface.scale, 0.2);
    EXPECT_EQ(page.surface.saveDepth, 0);
}

}  // namespace
