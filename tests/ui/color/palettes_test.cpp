// Palette files: the folder scan, the three colour forms, locking and the
// standard palette.
#include "ui/color/palettes.h"

#include <gtest/gtest.h>

#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// Writes small palette files to a temporary folder, loads them and checks the palettes, entries
// and ids that result. One test goes through the folder scan, one reads a single file directly,
// and one checks the process-wide list of collections. PaletteFile wraps colour elements in a
// single palette; it inserts its arguments as they are, so they must already be valid XML.
std::string PaletteFile(const std::string& name, const std::string& colours,
                        const std::string& lock = "false") {
    return "<palettes><palette name=\"" + name + "\" lock=\"" + lock + "\">" + colours +
           "</palette></palettes>";
}

TEST(Palettes, LoadsEveryPalFileOfTheFolder) {
    TempDir dir;
    // RGB components in palette files run from 0 to 255, unlike the 0 to 1 of the custom-colour
    // file. The upper-case extension must be found too.
    dir.write("a.PAL",
              PaletteFile("Standard", "<c m=\"rgb\" r=\"255\" g=\"128\" b=\"0\" n=\"Orange\"/>"));
    // The single grey component fills red, green and blue alike, and the lock is recognised in
    // upper case.
    dir.write("b.pal", PaletteFile("Standard", "<c m=\"gray\" g=\"128\" n=\"Grey\"/>", "TRUE"));
    // The name contains ".pal" but does not end in it, so the scan passes it over.
    dir.write("c.pal.bak", PaletteFile("Backup", ""));
    // The elements are never closed; such a file adds no palette, and the scan still succeeds with
    // the others.
    dir.write("d.pal", "<palettes><palette name=\"Broken\">");
    // Inks are in percent, so "010" must give 0.10; read as octal it would be 8 percent. The
    // "other" element makes no entry, which leaves three.
    dir.write("e.pal", PaletteFile("Inks",
                                   "<c m=\"cmyk\" c=\"0\" m=\"100\" y=\"100\" k=\"0\" n=\"Red\"/>"
                                   "<c m=\"cmyk\" c=\"100\" mg=\"0\" y=\"0\" k=\"010\"/>"
                                   "<other/><c m=\"rgb\" n=\"Black\"/>"));
    PALETTE_COLLECTION collection;
    ASSERT_TRUE(LoadPalettesFromFolder(collection, PathOf(dir.path())));
    ASSERT_EQ(collection.palettes.size(), 3u);
    // Palettes keep the folder's listing order; the later "Standard" wins.
    const PALETTE* orange = nullptr;
    const PALETTE* grey_ = nullptr;
    const PALETTE* inks_ = nullptr;
    const PALETTE* lastStandard = nullptr;
    // The listing order is not fixed by the test, so palettes are found by file name, and the last
    // "Standard" is noted on the way.
    for (const auto& palette : collection.palettes) {
        if (palette->name.view() == u"Standard") lastStandard = palette.get();
        const std::u16string file = palette->path.GetFileName();
        if (file == u"a.PAL") orange = palette.get();
        if (file == u"b.pal") grey_ = palette.get();
        if (file == u"e.pal") inks_ = palette.get();
    }
    // Has to stop the test here, since the pointers are dereferenced next.
    ASSERT_TRUE(orange && grey_ && inks_);
    EXPECT_EQ(collection.standard, lastStandard);
    const PALETTE& first = *orange;
    const PALETTE& grey = *grey_;
    const PALETTE& inks = *inks_;
    EXPECT_FALSE(first.locked);
    EXPECT_TRUE(grey.locked);

    ASSERT_EQ(first.entries.size(), 1u);
    EXPECT_EQ(first.entries[0]->color.ToColorRef(), 0x0080FFu);
    EXPECT_EQ(first.entries[0]->name.view(), u"Orange");

    ASSERT_EQ(grey.entries.size(), 1u);
    EXPECT_EQ(grey.entries[0]->color.model, COLOR_MODEL_RGB);
    EXPECT_DOUBLE_EQ(grey.entries[0]->color.red, 128 / 255.0);
    EXPECT_DOUBLE_EQ(grey.entries[0]->color.blue, 128 / 255.0);

    ASSERT_EQ(inks.entries.size(), 3u);
    EXPECT_EQ(inks.entries[0]->color.model, COLOR_MODEL_CMYK);
    EXPECT_DOUBLE_EQ(inks.entries[0]->color.magenta, 1.0);  // older files: magenta under "m"
    EXPECT_DOUBLE_EQ(inks.entries[1]->color.cyan, 1.0);
    EXPECT_DOUBLE_EQ(inks.entries[1]->color.black, 0.10);  // decimal, not octal
    EXPECT_EQ(inks.entries[2]->color.ToColorRef(), 0u);    // missing components count 0

    // Entry ids are unique and rising; each entry names its palette.
    EXPECT_NE(first.entries[0]->entryId, grey.entries[0]->entryId);
    EXPECT_LT(inks.entries[0]->entryId, inks.entries[1]->entryId);
    for (const auto& entry : inks.entries) EXPECT_EQ(entry->paletteId, inks.paletteId);
    EXPECT_NE(first.paletteId, inks.paletteId);
}

TEST(Palettes, SeveralPaletteElementsMakeOnePalette) {
    TempDir dir;
    // The colours of both elements add up, while the name read last stays. The root is called "x",
    // so its name does not matter to the reader.
    const auto file = dir.write("two.pal",
                                "<x><palette name=\"One\"><c m=\"rgb\" r=\"1\"/></palette>"
                                "<palette name=\"Two\"><c m=\"rgb\" r=\"2\"/></palette></x>");
    PALETTE palette;
    ASSERT_TRUE(ReadPaletteFile(palette, PathOf(file)));
    EXPECT_EQ(palette.name.view(), u"Two");
    EXPECT_EQ(palette.entries.size(), 2u);
    // A null colour is refused with false.
    EXPECT_FALSE(AddPaletteColor(palette, nullptr));
    EXPECT_TRUE(ClearPaletteColors(palette));
    EXPECT_TRUE(palette.entries.empty());
}

TEST(Palettes, CollectionsJoinTheProcessList) {
    // Other tests in the process may have added collections, so only the growth by one is checked.
    const size_t before = PaletteCollections().size();
    PALETTE_COLLECTION* made = CreatePaletteCollection();
    ASSERT_EQ(PaletteCollections().size(), before + 1);
    // The list owns the new collection; the returned pointer is only borrowed and must not be
    // deleted.
    EXPECT_EQ(PaletteCollections().back().get(), made);
    EXPECT_EQ(made->standard, nullptr);
}

}  // namespace
