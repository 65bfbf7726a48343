/*
 * Checks how font records share opened faces through the one global cache. A record that attaches
 * to a face joins the user list of that face's entry, and the entry counts one hold for the cache
 * and one for each user. Entries are kept in order of use, newest at the front, and past the limit
 * the oldest is dropped and its users are detached. Since the cache outlives a single test, the
 * fixture clears it after each one, and tests that count entries or library holds rely on that
 * clean start.
 */
#include "model/text/font_face_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "font_test_fakes.h"
#include "model/text/font_info.h"
#include "platform/fonts/freetype_library.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/model/services/font_service_fakes.h"

using namespace font_tests;
using namespace service_fakes;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

class FontFaceCacheTest : public ::testing::Test {
protected:
    // The records local to a test body are already destroyed by now, so what is left here are
    // entries that the cache alone still holds.
    void TearDown() override { GlobalFontFaceCache().Clear(); }

    // Distinct paths of one small font file.
    std::filesystem::path Link(const std::string& name) {
        // Entries are keyed by path, so each link gets an entry of its own although the bytes
        // behind all of them are the same.
        const auto path = dir / name;
        std::filesystem::create_symlink(testing_support::kDejaVuSans, path);
        return path;
    }

    FONT_FACE_CACHE& cache = GlobalFontFaceCache();
    TempDir dir;
};

TEST_F(FontFaceCacheTest, RecordsOfOneFileShareOneEntry) {
    const auto a = FileFont(testing_support::kDejaVuSans);
    auto b = FileFont(testing_support::kDejaVuSans);
    ASSERT_EQ(cache.Count(), 1u);
    FT_Face face = a->AttachFace();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(b->AttachFace(), face);
    EXPECT_EQ(a->AttachFace(), face);  // already a user
    FONT_FACE_ITEM* item = a->faceItem;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(b->faceItem, item);
    EXPECT_EQ(item->users, (std::vector<FONT_INFO*>{a.get(), b.get()}));
    // One hold belongs to the cache itself and one to each of the two users; the repeated attach
    // of a added nothing.
    EXPECT_EQ(item->holds, 3);
    EXPECT_EQ(item->cache, &cache);
    EXPECT_EQ(item->kind, FONT_KIND_FILE);
    EXPECT_EQ(item->data.size(), std::filesystem::file_size(testing_support::kDejaVuSans));

    // Detaching clears the record's own pointer as well as its place in the list, and gives back
    // one hold: 3 becomes 2.
    item->DetachUser(*a);
    EXPECT_EQ(a->faceItem, nullptr);
    EXPECT_EQ(item->users, (std::vector<FONT_INFO*>{b.get()}));
    EXPECT_EQ(item->holds, 2);
    b.reset();  // freeing a record leaves its entry
    // The item pointer may still be read here because the cache's own hold, the one that remains,
    // keeps the entry.
    EXPECT_TRUE(item->users.empty());
    EXPECT_EQ(item->holds, 1);
    EXPECT_EQ(cache.Count(), 1u);
}

// A user attached again stays listed once and holds the entry once, among
// many users (found by its own face item, not by walking the list) as alone.
TEST_F(FontFaceCacheTest, AUserAttachedAgainIsListedOnce) {
    for (const size_t others : {size_t{0}, size_t{1}, size_t{300}}) {
        SCOPED_TRACE(others);
        std::vector<std::unique_ptr<FONT_INFO>> fonts;
        for (size_t i = 0; i <= others; ++i) {
            fonts.push_back(FileFont(testing_support::kDejaVuSans));
            ASSERT_NE(fonts.back()->AttachFace(), nullptr);
        }
        FONT_FACE_ITEM* item = fonts.front()->faceItem;
        ASSERT_NE(item, nullptr);
        // Taken as a copy, so that the comparison below would show a change in either the members
        // or their order.
        const std::vector<FONT_INFO*> users = item->users;
        ASSERT_EQ(users.size(), others + 1);
        for (const auto& font : fonts) item->AttachUser(*font);
        EXPECT_EQ(item->users, users);
        // There are others + 1 users and the cache's own hold, so 300 others give 302.
        EXPECT_EQ(item->holds, static_cast<std::int32_t>(others) + 2);
        // Detached, a record is attached anew, at the end.
        item->DetachUser(*fonts.front());
        item->AttachUser(*fonts.front());
        EXPECT_EQ(item->users.back(), fonts.front().get());
        EXPECT_EQ(item->users.size(), others + 1);
        EXPECT_EQ(fonts.front()->faceItem, item);
    }
}

TEST_F(FontFaceCacheTest, ANewSourceLeavesTheOldFace) {
    const auto font = FileFont(testing_support::kLiberationSans);
    ASSERT_NE(font->AttachFace(), nullptr);
    FONT_FACE_ITEM* old = font->faceItem;
    // Loading another file must detach the record from the first entry, or it would go on drawing
    // with the old face. The old entry stays in the cache without users, which is why old can
    // still be read below.
    ASSERT_TRUE(font->LoadFromFile(PathOf(testing_support::kDejaVuSans)));
    EXPECT_EQ(font->faceItem, nullptr);
    EXPECT_TRUE(old->users.empty());
    FONT_METRICS metrics;
    ASSERT_TRUE(font->GetMetrics(metrics, nullptr));
    const auto fields = testing_support::ftdumpFields(testing_support::kDejaVuSans);
    // The record has the default size of 96, so the new file's ascender is scaled by 96 over its
    // em size.
    EXPECT_DOUBLE_EQ(metrics.ascent,
                     std::stod(fields.at("ascender")) * 96 / std::stod(fields.at("EM size")));
    font->CreateByName(u"DejaVu Sans");
    EXPECT_EQ(font->faceItem, nullptr);
}

// The key is the path text, compared exactly.
TEST_F(FontFaceCacheTest, PathsThatDifferInCaseAreTwoEntries) {
    const auto lower = FileFont(Link("font.ttf"));
    const auto upper = FileFont(Link("FONT.ttf"));
    EXPECT_NE(lower->AttachFace(), upper->AttachFace());
    EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(FontFaceCacheTest, TheLeastRecentlyUsedEntryGoesFirst) {
    std::vector<std::unique_ptr<FONT_INFO>> fonts;
    // One record more than the limit: 21 for a limit of 20. Loading opens a face too, so by the
    // end of this loop the entry of font 0 has already been pushed out.
    for (int i = 0; i <= FACE_CACHE_LIMIT; ++i) {
        fonts.push_back(FileFont(Link("font" + std::to_string(i) + ".ttf")));
    }
    // Attaching in order sets a known sequence whatever the loading left: font 19 ends up newest
    // and font 0 oldest, with font 20 out of the cache.
    for (int i = 0; i < FACE_CACHE_LIMIT; ++i) ASSERT_NE(fonts[i]->AttachFace(), nullptr);
    ASSERT_EQ(cache.Count(), 20u);
    fonts[0]->AttachFace();  // used again: font 1 is now the oldest
    ASSERT_NE(fonts[20]->AttachFace(), nullptr);
    EXPECT_EQ(cache.Count(), 20u);
    // An evicted entry clears the pointers of its users, so the record is not left with a face
    // that is gone.
    EXPECT_EQ(fonts[1]->faceItem, nullptr);
    EXPECT_NE(fonts[0]->faceItem, nullptr);
    EXPECT_NE(fonts[2]->faceItem, nullptr);
    EXPECT_EQ(cache.items.front().get(), fonts[20]->faceItem);

    // Its next use opens the file again, and the next oldest goes.
    EXPECT_NE(fonts[1]->AttachFace(), nullptr);
    EXPECT_EQ(fonts[2]->faceItem, nullptr);
    EXPECT_EQ(cache.Count(), 20u);

    // Metrics use a cached face without opening one or joining it.
    FONT_METRICS metrics;
    EXPECT_TRUE(fonts[3]->GetMetrics(metrics, nullptr));
    // Detached, font 3 has no entry of its own to ask, so the next call has to find the face in
    // the cache by its path.
    fonts[3]->faceItem->DetachUser(*fonts[3]);
    EXPECT_TRUE(fonts[3]->GetMetrics(metrics, nullptr));
    EXPECT_EQ(fonts[3]->faceItem, nullptr);
    // The entry of font 2 was evicted above. Its file still exists, so this failure shows that
    // asking for metrics does not open a face.
    EXPECT_FALSE(fonts[2]->GetMetrics(metrics, nullptr));

    cache.Clear();
    for (const auto& font : fonts) EXPECT_EQ(font->faceItem, nullptr);
}

TEST_F(FontFaceCacheTest, GetItemMovesAndOpensAsTheFlagsSay) {
    const auto a = FileFont(Link("a.ttf"));
    const auto b = FileFont(Link("b.ttf"));
    const auto c = FileFont(Link("c.ttf"));
    struct Case {
        FACE_CACHE_FLAGS flags;
        bool movesFound;
        bool opensMissing;
    } cases[] = {
        {FACE_CACHE_NONE, false, false},
        {FACE_CACHE_MOVE_TO_FRONT, true, false},
        {FACE_CACHE_CREATE, false, true},
        {FACE_CACHE_MOVE_TO_FRONT | FACE_CACHE_CREATE, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags);
        // Loading the three records and the case before have left entries behind; without this, c
        // could be found where the case needs it to be missing.
        cache.Clear();
        FONT_FACE_ITEM* itemA = cache.GetItem(*a, FACE_CACHE_CREATE, nullptr);
        FONT_FACE_ITEM* itemB = cache.GetItem(*b, FACE_CACHE_CREATE, nullptr);
        ASSERT_NE(itemA, nullptr);
        // b was opened last and so stands in front. That leaves a behind it, where a move to the
        // front can be seen.
        ASSERT_EQ(cache.items.front().get(), itemB);

        EXPECT_EQ(cache.GetItem(*a, k.flags, nullptr), itemA);  // found whatever the flags
        EXPECT_EQ(cache.items.front().get(), k.movesFound ? itemA : itemB);
        FONT_FACE_ITEM* itemC = cache.GetItem(*c, k.flags, nullptr);
        EXPECT_EQ(itemC != nullptr, k.opensMissing);
        EXPECT_EQ(cache.Count(), k.opensMissing ? 3u : 2u);
    }
}

// Freeing the last font record must not take the library from faces that
// the cache still holds.
TEST_F(FontFaceCacheTest, CachedFacesKeepTheLibraryAlive) {
    const int before = platform::FreeTypeHoldCount();
    // The temporary record dies at the end of this statement and its library hold goes with it;
    // the one extra hold counted below belongs to the cached face.
    FileFont(testing_support::kDejaVuSans);  // loads, then frees the record
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_EQ(platform::FreeTypeHoldCount(), before + 1);
    FT_Face face = cache.items.front()->face;
    EXPECT_NE(FT_Get_Char_Index(face, 'A'), 0u);
    // Unscaled loading works in font units, so no size has to be set on the face first. FreeType
    // returns 0 for success.
    EXPECT_EQ(FT_Load_Char(face, 'A', FT_LOAD_NO_SCALE), 0);
    cache.Clear();
    EXPECT_EQ(platform::FreeTypeHoldCount(), before);
}

TEST_F(FontFaceCacheTest, ContentFontsOpenThroughTheContentService) {
    const auto container = dir.write("font.mivofont", "container");
    FONT_INFO font;
    ASSERT_TRUE(font.SetContentFontPath(PathOf(container)));
    // Only the address matters: it is handed through to the service and compared there by
    // identity.
    int context = 0;
    EXPECT_EQ(font.GetFace(&context), nullptr);  // no service installed

    FakeContentService content;
    // The container's own bytes are not a font. The fake service maps its path to a real font
    // file, so a face can come only through the service.
    content.fonts[container.string()] = testing_support::kLiberationSans;
    EXPECT_EQ(font.GetFace(nullptr), nullptr);  // no context
    EXPECT_EQ(cache.Count(), 0u);
    FT_Face face = font.GetFace(&context);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "Liberation Sans");
    EXPECT_EQ(content.contexts.back(), &context);
    EXPECT_EQ(font.faceItem->kind, FONT_KIND_CONTENT);
    FONT_METRICS metrics;
    EXPECT_TRUE(font.GetMetrics(metrics, &context));
    // An ascender of 1854 in an em of 2048 gives 86.90625 at size 96.
    EXPECT_DOUBLE_EQ(metrics.ascent, 1854 * 96.0 / 2048);

    // A container whose data is not a font opens nothing.
    const auto broken = dir.write("broken.mivofont", "container");
    content.fonts[broken.string()] = dir.write("junk", "junk").string();
    FONT_INFO brokenFont;
    brokenFont.SetContentFontPath(PathOf(broken));
    EXPECT_EQ(brokenFont.GetFace(&context), nullptr);
    EXPECT_EQ(cache.lastFailure, platform::FontFileStatus::NotAFont);
}

}  // namespace
