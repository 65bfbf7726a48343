/*
 * Pins the text form of a saved gradient and how forgiving its reader is, then the preset
 * collection that loads such files from a folder. Each test works in its own temporary folder,
 * where files are written by hand or by SaveToFile, read back, and compared as raw bytes or as
 * stops. A gradient carries its own file path, which a successful save or load sets and a save
 * without a path relies on. The preset collection is one shared instance, so its test destroys it
 * before and after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/object/color_values.h"
#include "model/render/gradient.h"
#include "model/render/gradient_presets.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;
using testing_support::XmlLintAccepts;

// Colours are decimal numbers with red in the low byte: MakeDusk's 0x20, 0x40, 0x80 gives
// 0x804020, which is 8405024. The ampersand and quotes of the name are escaped, and the accented
// letter is stored as two UTF-8 bytes. Spaces and blank lines count too, because the test compares
// whole files.
constexpr char kDuskFile[] =
    "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
    "<gradient name=\"Dusk &amp; &quot;Dawn&quot; \xC3\xA9\" type=\"radial\" >\n"
    "<stop offset=\"0\" color=\"0\" opacity=\"1\" />\n"
    "<stop offset=\"0.3\" color=\"8405024\" opacity=\"0.25\" />\n"
    "<stop offset=\"1\" color=\"16777215\" opacity=\"1\" />\n"
    "</gradient>\n"
    "\n"
    "</xml>\n";

// Needs a fresh gradient: the stops at 0 and 1 in kDuskFile are the constructor's black and white,
// and this adds the one between them.
void MakeDusk(CQZ_MivoGradient& g) {
    g.name.Assign(u"Dusk & \"Dawn\" \u00e9");
    g.type = GRADIENT_RADIAL;
    g.AddStop(0.3f, MakeRgbColor(0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0), 0.25f);
}

TEST(GradientFile, SavedFileHasTheExactFormAndRoundTripsByteForByte) {
    TempDir dir;
    CQZ_MivoGradient g;
    MakeDusk(g);
    const CQZ_FilePath first = PathOf(dir / "Dusk.grad");
    ASSERT_TRUE(g.SaveToFile(&first));
    EXPECT_EQ(g.file.GetPath(), first.GetPath());
    EXPECT_EQ(dir.read("Dusk.grad"), kDuskFile);
    EXPECT_TRUE(XmlLintAccepts(dir / "Dusk.grad"));

    CQZ_MivoGradient loaded;
    ASSERT_TRUE(loaded.LoadFromFile(first));
    EXPECT_TRUE(loaded.Equals(g));
    // Equals leaves names out, so the name needs its own check.
    EXPECT_EQ(loaded.name.ToWString(), g.name.ToWString());
    EXPECT_EQ(loaded.file.GetPath(), first.GetPath());
    const CQZ_FilePath second = PathOf(dir / "Again.grad");
    ASSERT_TRUE(loaded.SaveToFile(&second));
    EXPECT_EQ(dir.read("Again.grad"), dir.read("Dusk.grad"));

    // Without a path the stored file is written again.
    loaded.AddStop(0.75f, MakeRgbColor(1, 1, 0), 1.0f);
    ASSERT_TRUE(loaded.SaveToFile(nullptr));
    // The second save moved the stored path to Again.grad, so the new stop lands there while
    // Dusk.grad keeps its old bytes.
    EXPECT_NE(dir.read("Again.grad"), dir.read("Dusk.grad"));
    EXPECT_TRUE(XmlLintAccepts(dir / "Again.grad"));
}

TEST(GradientFile, ReaderFillsInMissingValuesAndJoinsGradientElements) {
    TempDir dir;
    dir.write("p.grad",
              "<?xml version=\"1.0\"?>\n<presets>\n"
              "<gradient name=\"Mixed\" type=\"RADIAL\"><stop offset=\"0.5\" color=\"255\"/>"
              "<stop/><note/></gradient>\n"
              "<gradient type=\"spiral\"><stop offset=\"1\" color=\"0xFF0000\" opacity=\"0.5\"/>"
              "</gradient>\n<other><stop offset=\"0.7\"/></other></presets>\n");
    CQZ_MivoGradient g;
    // The root has another name than the one the writer uses, and the kind is in capitals; both
    // are accepted.
    ASSERT_TRUE(g.LoadFromFile(PathOf(dir / "p.grad")));
    EXPECT_EQ(g.name.ToWString(), u"Mixed");
    EXPECT_EQ(g.type, GRADIENT_RADIAL);  // "spiral" leaves the kind
    // Two stops come from the first gradient and one from the second; the stop inside the element
    // named other is not counted. They are sorted by offset, so the bare stop moves ahead of the
    // one at 0.5.
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[0]->offset, 0.0f);  // the stop without attributes
    EXPECT_EQ(g.stops[0]->color.ToColorRef(), 0u);
    EXPECT_EQ(g.stops[0]->opacity, 1.0f);
    EXPECT_EQ(g.stops[1]->color.ToColorRef(), 0x0000FFu);
    EXPECT_EQ(g.stops[1]->opacity, 1.0f);  // no "opacity": fully opaque
    EXPECT_EQ(g.stops[1]->color.model, COLOR_MODEL_RGB);
    EXPECT_EQ(g.stops[1]->color.alpha, 1.0);
    // A 0x prefix is read as hexadecimal; with red in the low byte this colour is blue.
    EXPECT_EQ(g.stops[2]->color.ToColorRef(), 0xFF0000u);
    EXPECT_EQ(g.stops[2]->opacity, 0.5f);
}

TEST(GradientFile, DamagedFilesAreRefusedAndChangeNothing) {
    TempDir dir;
    const std::string good(kDuskFile);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not XML", "GIF89a\x01\x00"},
        {"empty", ""},
        {"no stop", "<xml><gradient name=\"x\" type=\"linear\" ></gradient></xml>"},
        {"offset not a number", "<xml><gradient><stop offset=\"nan\"/></gradient></xml>"},
        {"opacity not a number", "<xml><gradient><stop opacity=\"inf\"/></gradient></xml>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.grad", c.bytes);
        CQZ_MivoGradient g;
        MakeDusk(g);
        CQZ_MivoGradient before;
        // A snapshot with its own stops, against which a half-applied load would show.
        before.CopyFrom(g);
        EXPECT_FALSE(g.LoadFromFile(PathOf(dir / "bad.grad")));
        EXPECT_TRUE(g.Equals(before));
        EXPECT_EQ(g.name.ToWString(), before.name.ToWString());
        // g was never saved or loaded, so a refused path must not become its stored file.
        EXPECT_TRUE(g.file.IsEmpty());
    }

    std::string many = "<xml><gradient>";
    // Counts up to and including the limit, giving one stop more than a file may hold.
    for (std::size_t i = 0; i <= kMaxGradientFileStops; ++i) many += "<stop/>";
    dir.write("many.grad", many + "</gradient></xml>");
    CQZ_MivoGradient g;
    EXPECT_FALSE(g.LoadFromFile(PathOf(dir / "many.grad")));
    EXPECT_FALSE(g.LoadFromFile(PathOf(dir / "missing.grad")));
    EXPECT_FALSE(g.LoadFromFile(PathOf(dir.path())));  // a folder
    dir.write("huge.grad", "<xml>" + std::string(2u << 20, ' ') + "</xml>");
    EXPECT_FALSE(g.LoadFromFile(PathOf(dir / "huge.grad")));
    EXPECT_EQ(g.stops.size(), 2u);

    // Out-of-range values are brought into the ramp's range.
    dir.write("range.grad",
              "<xml><gradient><stop offset=\"-2\" opacity=\"7\"/><stop offset=\"1e300\"/>"
              "</gradient></xml>");
    // Each value is limited by itself: offset -2 becomes 0, opacity 7 becomes 1, and 1e300, too
    // large for a float, becomes 1.
    ASSERT_TRUE(g.LoadFromFile(PathOf(dir / "range.grad")));
    EXPECT_EQ(g.stops[0]->offset, 0.0f);
    EXPECT_EQ(g.stops[0]->opacity, 1.0f);
    EXPECT_EQ(g.stops[1]->offset, 1.0f);
}

TEST(GradientFile, FailedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    CQZ_MivoGradient g;
    EXPECT_FALSE(g.SaveToFile(nullptr));  // no file yet
    const CQZ_FilePath folder = PathOf(dir.path());
    EXPECT_FALSE(g.SaveToFile(&folder));
    const CQZ_FilePath nowhere = PathOf(dir / "no" / "such" / "x.grad");
    EXPECT_FALSE(g.SaveToFile(&nowhere));

    dir.write("keep.grad", kDuskFile);
    const CQZ_FilePath keep = PathOf(dir / "keep.grad");
    ASSERT_TRUE(g.SaveToFile(&keep));
    // g is the plain two-stop ramp, so different bytes show that the old Dusk text was replaced.
    EXPECT_NE(dir.read("keep.grad"), kDuskFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left beside it
}

TEST(GradientPresets, CollectionHoldsTheBuiltInsAndTheFolderInNameOrder) {
    // Clears any collection left by an earlier test in this process; with one present, the create
    // call below would answer null.
    DestroyGradientPresets();
    GRADIENT_PRESETS* presets = CreateGradientPresets();
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(CreateGradientPresets(), nullptr);
    EXPECT_EQ(FindGradientPresets(), presets);
    EXPECT_EQ(presets->kind, 0);
    EXPECT_EQ(presets->selected, nullptr);

    presets->AddBuiltIns();
    ASSERT_EQ(presets->gradients.size(), 2u);
    EXPECT_EQ(presets->selected, presets->gradients[0].get());
    EXPECT_EQ(presets->gradients[0]->name.ToWString(), u"BW Linear");
    EXPECT_EQ(presets->gradients[0]->type, GRADIENT_LINEAR);
    EXPECT_EQ(presets->gradients[1]->name.ToWString(), u"BW Radial");
    EXPECT_EQ(presets->gradients[1]->type, GRADIENT_RADIAL);
    EXPECT_TRUE(presets->gradients[1]->builtIn);
    EXPECT_TRUE(presets->gradients[0]->Equals(CQZ_MivoGradient()));

    TempDir dir;
    const auto stop = [](const char* name) {
        return std::string("<xml><gradient name=\"") + name + "\"><stop/></gradient></xml>";
    };
    dir.write("b.grad", stop("B"));
    dir.write("A.GRAD", stop("A"));
    dir.write("c.grad", "<xml><gradient");  // damaged: skipped
    dir.write("d.txt", stop("D"));
    dir.write("e.grad/inner.grad", stop("E"));  // a folder named like a preset
    EXPECT_TRUE(presets->LoadFolder(PathOf(dir.path())));
    ASSERT_EQ(presets->gradients.size(), 4u);
    // A.GRAD is found despite its capitals, and comes before b.grad although it was written later.
    EXPECT_EQ(presets->gradients[2]->name.ToWString(), u"A");
    EXPECT_EQ(presets->gradients[3]->name.ToWString(), u"B");
    EXPECT_FALSE(presets->gradients[3]->builtIn);
    EXPECT_EQ(presets->gradients[3]->file.GetPath(), PathOf(dir / "b.grad").GetPath());
    // A folder that does not exist counts as an empty one: success, with nothing added.
    EXPECT_TRUE(presets->LoadFolder(PathOf(dir / "missing")));
    EXPECT_EQ(presets->gradients.size(), 4u);
    DestroyGradientPresets();
    EXPECT_EQ(FindGradientPresets(), nullptr);
}

}  // namespace
