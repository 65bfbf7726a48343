// The object model as a whole: a document of two pages with layers, folders,
// groups, shapes, open and holed paths, an image, a pattern fill and
// rhinestones is built, walked, copied and moved, and every page is drawn
// and compared with its expected picture.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/rhinestone.h"
#include "model/object/appearance_types.h"
#include "model/object/transform_flags.h"
#include "model/render/render_test_support.h"
#include "page_test_support.h"
#include "support/image_compare.h"
#include "tests/model/services/pattern_fill_fake.h"
#include "tests/model/services/stone_library_fake.h"

namespace {

using namespace render_test;

constexpr int kPageWidth = 240;
constexpr int kPageHeight = 160;
// Draw calls Render on the top layers alone, so RENDER_CHILDREN is what takes drawing down to the
// shapes inside the folders.
constexpr RENDER_FLAGS kDrawFlags = kFillAndStroke | RENDER_CHILDREN;

// Gives up the smart pointer's ownership, because Contain takes raw pointers. Without the release
// the shape would be deleted when the parameter goes away.
CQZ_MivoObjectShape* Shape(std::unique_ptr<CQZ_MivoObjectShape> shape) {
    return shape.release();
}

CQZ_MivoObjectShape* Disc(double x0, double y0, double x1, double y1, const CQZ_Color& fill) {
    auto shape = FilledRect(x0, y0, x1, y1, fill, RgbColour(0, 0, 0));
    // FilledRect supplies the paint; its rectangle has to go, or it would stay in the outline
    // beside the circle.
    shape->outline.Clear();
    shape->outline.AddCircle(BOX_2D{x0, y0, x1, y1})->Close();
    // Called once the outline edited by hand is finished, as in Wave, PatternDiamond and Ring.
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape.release();
}

// An open wave, stroked only.
CQZ_MivoObjectShape* Wave(double x, double y) {
    auto* wave = new CQZ_MivoObjectShape;
    BEZIER_PATH* path = wave->outline.MoveTo(x, y, END_PATH_NONE);
    // The two curves meet at x + 36 with the same direction (12, 24), so the wave has no corner
    // there. Control points 24 away give a swing of 0.75 * 24 = 18, so the wave placed at (150,
    // 32) covers x 150 to 222 and y 14 to 50, inside the page.
    path->CurveTo(x + 12, y - 24, x + 24, y - 24, x + 36, y);
    path->CurveTo(x + 48, y + 24, x + 60, y + 24, x + 72, y);
    wave->outline.EndCurrentPath(END_PATH_NONE);
    wave->fillType = FILL_TYPE_NONE;
    wave->StoreStrokeColor(RgbColour(0, 120, 60));
    wave->strokeWidth = 3.0;
    wave->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return wave;
}

// A diamond with a square hole, filled with the pattern.
CQZ_MivoObjectShape* PatternDiamond(const CQZ_PatternFillRecord& pattern) {
    auto* diamond = new CQZ_MivoObjectShape;
    BEZIER_PATH* outer = diamond->outline.MoveTo(56, 72, END_PATH_NONE);
    // The corners lie 48 across and 40 down from the centre (56, 112), and the 20 x 20 hole below
    // has the same centre.
    outer->LineTo(104, 112);
    outer->LineTo(56, 152);
    outer->LineTo(8, 112);
    diamond->outline.EndCurrentPath(END_PATH_CLOSE);
    diamond->outline.AddRectangle(BOX_2D{46, 102, 66, 122});
    // The rectangle was the last path added, so back() is the hole. Another path added in between
    // would get the role instead.
    diamond->outline.paths.back()->role = PATH_ROLE_HOLE;
    diamond->fillType = FILL_TYPE_PATTERN;
    diamond->StoreStrokeColor(RgbColour(0, 0, 0));
    diamond->strokeWidth = 2.0;
    diamond->ApplyIdentityPathTransform(TRANSFORM_NONE);
    diamond->SetPatternFill(&pattern);
    return diamond;
}

// A 64 x 48 picture at 96 dpi shading from blue to yellow, at (136, 88).
CQZ_MivoObjectImage* Picture() {
    CQZ_Image picture;
    picture.width = 64;
    picture.height = 48;
    picture.bitsPerPixel = 32;
    picture.resolutionX = picture.resolutionY = 96;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // With 64 columns t runs from 0 to 252 and fits a byte; a picture wider than 64 would
            // wrap round to 0 again. The first column is 0, 0, 255 and the last 252, 252, 3.
            const std::uint8_t t = static_cast<std::uint8_t>(x * 4);
            picture.pixels.insert(picture.pixels.end(), {t, t, std::uint8_t(255 - t), 255});
        }
    }
    auto* image = new CQZ_MivoObjectImage;
    // A non-fatal check, since the ASSERT macros return without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_TRUE(image->SetPicture(picture, SET_PICTURE_SIZE | SET_PICTURE_DISPLAY));
    // Translate takes inches, hence the division by 96.
    image->Translate(136.0 / 96, 88.0 / 96, TRANSFORM_COMMIT);
    return image;
}

// A ring: an outer circle with a round hole.
CQZ_MivoObjectShape* Ring(double x0, double y0, double side) {
    auto* ring = Disc(x0, y0, x0 + side, y0 + side, RgbColour(250, 150, 30));
    // The hole takes the middle half of the box. For side 96 at (136, 8) the ring spans x 136 to
    // 232 and its hole x 160 to 208.
    BEZIER_PATH* hole = ring->outline.AddCircle(
        BOX_2D{x0 + side / 4, y0 + side / 4, x0 + 3 * side / 4, y0 + 3 * side / 4});
    hole->Close();
    hole->role = PATH_ROLE_HOLE;
    // Disc has already made this call, but before the hole was there, so it is repeated for the
    // finished outline.
    ring->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return ring;
}

template <typename Container>
Container* Contain(const char16_t* name, std::initializer_list<CQZ_MivoObject*> children) {
    auto* container = new Container;
    container->name.Assign(name);
    for (CQZ_MivoObject* child : children) container->AddChild(child);
    // Bounds are worked out once, after the last child is in. Nested containers are arguments of
    // the outer call, so theirs are ready by then.
    container->UpdateBounds();
    return container;
}

// How many objects of each type code a tree holds below its root, with
// every child's parent link checked on the way.
void CountKinds(CQZ_MivoObject& object, std::map<int, int>& counts) {
    for (CQZ_MivoObject* child : object.children) {
        EXPECT_EQ(child->parent, &object);
        // A type seen for the first time starts at 0. Types that don't occur get no entry, so
        // comparing whole maps also catches a kind that nobody expected.
        ++counts[child->type];
        CountKinds(*child, counts);
    }
}

// Builds the two-page document afresh for each test. SetUp registers the stone picture, creates
// both pages and then fills them, since the second page's settings refer to that stone. The tests
// reach objects by their position in the tree, so changing the builders means changing the
// expected counts, the child indices and the pictures as well.
class WholeModel : public ::testing::Test {
protected:
    void SetUp() override {
        RHINESTONE_SETTINGS settings;
        // Init runs before the stone is chosen, so it cannot undo that choice.
        settings.Init();
        settings.stone = library.Add(u"Stone Round.svg", StonePicture());
        for (int i = 0; i < 2; ++i) {
            document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        }
        // A failed ASSERT inside a builder returns from that builder only, so the second page is
        // still built after a failure in the first. GoogleTest then skips the test body.
        BuildFirstPage(*document.pages[0]);
        BuildSecondPage(*document.pages[1], settings);
    }
    void TearDown() override {
        // The pages go while the fakes declared in the fixture are still alive.
        document.pages.clear();
    }

    // A grey stone with a white highlight, one inch across.
    static CQZ_MivoObject* StonePicture() {
        return Contain<CQZ_MivoObjectGroup>(u"stone",
                                            {Disc(0, 0, 96, 96, RgbColour(110, 110, 110)),
                                             Disc(20, 20, 48, 48, RgbColour(255, 255, 255))});
    }

    void BuildFirstPage(PAGE_DATA& page) {
        // The objects on this page keep clear of one another: rectangle, disc and wave lie above y
        // 56, diamond and picture below y 72. One drawn in the wrong place therefore can't hide
        // behind another.
        auto* rect = Shape(FilledRect(8, 8, 72, 56, RgbColour(40, 90, 220), RgbColour(0, 0, 0)));
        auto* group = Contain<CQZ_MivoObjectGroup>(
            u"disc and wave", {Disc(88, 8, 136, 56, RgbColour(220, 40, 40)), Wave(150, 32)});
        ASSERT_TRUE(page.AddObject(Contain<CQZ_MivoObjectGroupFolder>(u"Shapes", {rect, group}),
                                   ADD_OBJECT_NONE, nullptr));
        auto* fills = Contain<CQZ_MivoObjectGroupFolder>(u"Fills", {PatternDiamond(checker)});
        ASSERT_TRUE(
            page.AddObject(Contain<CQZ_MivoObjectGroupFolder>(u"Pictures", {fills, Picture()}),
                           ADD_OBJECT_NONE, nullptr));
    }

    void BuildSecondPage(PAGE_DATA& page, const RHINESTONE_SETTINGS& settings) {
        CQZ_MivoObjectShape* stoneSource = Disc(16, 16, 112, 112, RgbColour(255, 60, 160));
        ASSERT_TRUE(stoneSource->SetRhinestoneSettings(&settings, true));
        ASSERT_TRUE(page.AddObject(Contain<CQZ_MivoObjectGroupFolder>(u"Stones", {stoneSource}),
                                   ADD_OBJECT_NONE, nullptr));
        auto* pair = Contain<CQZ_MivoObjectGroup>(
            u"pair",
            {Shape(FilledRect(136, 116, 168, 148, RgbColour(90, 200, 90), RgbColour(0, 0, 0))),
             Shape(FilledRect(184, 116, 216, 148, RgbColour(90, 90, 200), RgbColour(0, 0, 0)))});
        ASSERT_TRUE(
            page.AddObject(Contain<CQZ_MivoObjectGroupFolder>(u"Rings", {Ring(136, 8, 96), pair}),
                           ADD_OBJECT_NONE, nullptr));
    }

    // Draws the page's layers on a white page.
    static std::unique_ptr<Page> Draw(PAGE_DATA& page) {
        auto picture = std::make_unique<Page>(kPageWidth, kPageHeight);
        // The root itself is not rendered; its layers are drawn in child order onto one surface.
        for (CQZ_MivoObject* layer : page.root->children) {
            layer->Render(&picture->surface, kDrawFlags, nullptr, nullptr);
        }
        return picture;
    }

    service_fakes::FakeSelectionFactory selections;
    service_fakes::FakeStoneLibrary library;
    // Holds the address of selections, so it must be declared after it and is destroyed before it.
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &selections};
    // The pattern below is given this counter's address, so the counter has to come first.
    int patternReferences = 0;
    const service_fakes::FakePatternFill checker{
        0.25, 0.25, &patternReferences, {0.2, 0.6, 0.9}, {1.0, 1.0, 1.0}};
    // Declared last and so destroyed first, before the fakes and the pattern that its objects were
    // built with.
    PROJECT_DOCUMENT document;
};

TEST_F(WholeModel, WalkingFindsEveryKindInItsPlace) {
    struct Expected {
        int page;
        std::map<int, int> kinds;
    };
    // Nested folders count too: page 0 has Shapes, Pictures and the Fills folder inside Pictures,
    // which makes 3. Its 4 shapes are rectangle, disc, wave and diamond; those of page 1 are the
    // stone source, the ring and the pair.
    const Expected expected[] = {
        {0,
         {{OBJECT_TYPE_FOLDER, 3},
          {OBJECT_TYPE_GROUP, 1},
          {OBJECT_TYPE_SHAPE, 4},
          {OBJECT_TYPE_IMAGE, 1}}},
        {1, {{OBJECT_TYPE_FOLDER, 2}, {OBJECT_TYPE_GROUP, 1}, {OBJECT_TYPE_SHAPE, 4}}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.page);
        PAGE_DATA& page = *document.pages[e.page];
        std::map<int, int> counts;
        CountKinds(*page.root, counts);
        EXPECT_EQ(counts, e.kinds);
        std::vector<CQZ_MivoObject*> leaves;
        page.root->CollectLeaves(leaves, LEAVES_ALL);
        for (CQZ_MivoObject* leaf : leaves) {
            // Each tree was put together before it joined a page, so the page link has to have
            // been passed down to the leaves when the layer was added.
            EXPECT_EQ(leaf->page, &page);
        }
    }
    // The attachments are the objects' own, never children.
    CQZ_MivoObject* stoneSource = document.pages[1]->root->children[0]->children[0];
    // Fatal, because the checks below dereference the attachment.
    ASSERT_NE(stoneSource->Rare().rhinestoneObject, nullptr);
    EXPECT_GT(
        static_cast<CQZ_MivoObjectRhinestone&>(*stoneSource->Rare().rhinestoneObject).CountStones(),
        10);
    EXPECT_TRUE(stoneSource->Rare().rhinestoneObject->children.empty());
}

TEST_F(WholeModel, EachPageDrawsItsExpectedPicture) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<Page> picture = Draw(*document.pages[i]);
        ExpectExpectedPicture(*picture, "whole_model_page" + std::to_string(i + 1) + ".png", 16,
                              0.125);
    }
}

// A copy of a page draws as the page does; moved, it draws the same picture
// moved, and the original stays where it was.
TEST_F(WholeModel, CopiedPagesDrawTheSameAndMoveAlone) {
    // Both are whole pixels at 96 to the inch, so a moved edge falls on the pixel grid as before
    // and the pictures can be compared pixel by pixel.
    constexpr int kDx = 24, kDy = 8;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        PAGE_DATA& page = *document.pages[i];
        // Taken before copying, so the last checks notice a copy that still shares geometry with
        // its page.
        const BOX_2D before = page.root->children[0]->GetBounds();
        PAGE_DATA copy(&document);
        ASSERT_TRUE(copy.CopyObjectsFrom(&page));
        ASSERT_EQ(copy.root->children.size(), page.root->children.size());
        // Both pictures are drawn before the copy moves; the original's is the reference for the
        // moved one.
        std::unique_ptr<Page> original = Draw(page);
        std::unique_ptr<Page> copied = Draw(copy);
        ExpectExpectedPicture(*copied, "whole_model_page" + std::to_string(i + 1) + ".png", 16,
                              0.125);

        for (CQZ_MivoObject* layer : copy.root->children) {
            layer->Translate(kDx / 96.0, kDy / 96.0, TRANSFORM_COMMIT);
        }
        std::unique_ptr<Page> moved = Draw(copy);
        int differing = 0;
        // The limits keep both reads on the page: x stops at 215 and y at 151. Whatever the move
        // pushes over the edge is left out, such as the right part of the ring, which goes from
        // 232 to 256 on a page 240 wide.
        for (int y = 0; y + kDy < kPageHeight; ++y) {
            for (int x = 0; x + kDx < kPageWidth; ++x) {
                const uint32_t a = testing_support::PixelAt(original->surface.surface, x, y);
                const uint32_t b =
                    testing_support::PixelAt(moved->surface.surface, x + kDx, y + kDy);
                // Small differences in a channel are let through, and a few pixels may exceed
                // them.
                if (testing_support::WorstChannelDifference(a, b) > 8) ++differing;
            }
        }
        EXPECT_LE(differing, 16);
        const BOX_2D after = page.root->children[0]->GetBounds();
        EXPECT_EQ(after.x0, before.x0);
        EXPECT_EQ(after.y0, before.y0);
    }
}

}  // namespace
