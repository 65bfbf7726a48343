// A project read and saved again through what the program installs at
// start-up (the reader and writer chosen by the file's extension, the
// program's own services, no design library) keeps its glyph fonts and the
// attachments no library of the program resolves.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "model/kinds/picture.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/attribute_elements.h"
#include "tests/editing/undo/text_undo_support.h"
#include "tests/model/services/stone_library_fake.h"
#include "tests/model/text/current_fonts.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "workspace/startup/document_services.h"

namespace {

using testing_support::PathOf;

// The file's text without what a writer draws afresh each time it writes:
// every outline (its points are hidden behind seeds of their own) and the
// mat check numbers (seeded from the clock).
std::string WithoutOutlines(const std::string& text) {
    static const std::regex outline("<path_list[^>]*>[^]*?</path_list>");
    static const std::regex check(R"re( mat_([fc])="\d+")re");
    return std::regex_replace(std::regex_replace(text, outline, "<path_list/>"), check,
                              " mat_$1=\"*\"");
}

class OpenedProjectTest : public undo_test::TextUndoTest {
protected:
    OpenedProjectTest() { InstallDocumentServices(); }

    // Saves through the writer the extension chooses; the file's text
    // without its outlines.
    std::string Save(PROJECT_DOCUMENT& project, const std::string& name) {
        EXPECT_EQ(SaveProjectFile(PathOf(temp / name), &project,
                                  MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES),
                  MESK_ERROR_NONE)
            << name;
        return WithoutOutlines(temp.read(name));
    }

    // Reads through the reader the extension chooses.
    void Open(const std::string& name, PROJECT_DOCUMENT& into) {
        CQZ_MivoMeskReader reader;
        EXPECT_TRUE(reader.Read(PathOf(temp / name), &into, MESK_READ_NONE)) << name;
    }

    static std::vector<std::string> GlyphFontNames(const CQZ_MivoObject& object) {
        std::vector<std::string> names;
        if (const auto* glyph = dynamic_cast<const CQZ_MivoObjectGlyph*>(&object)) {
            names.push_back(glyph->font.name.ToUtf8String());
        }
        for (const CQZ_MivoObject* child : object.children) {
            for (const std::string& name : GlyphFontNames(*child)) names.push_back(name);
        }
        return names;
    }
};

TEST_F(OpenedProjectTest, GlyphFontNamesSurviveAReadAndASaveInEveryWrittenVersion) {
    FONT_CACHE fonts;
    fonts.allFonts.push_back(CopyOfFont(font));
    glyph_tests::ScopedCurrentFonts current(&fonts);
    Type(u"Ab");
    // A selected text writes its glyphs selected, which no read gives back.
    dynamic_cast<SELECTION_SET&>(*Page()->selection).Clear();
    const std::string face = font.name.ToUtf8String();
    ASSERT_FALSE(face.empty());
    for (const char* extension : {"mesk5", "mesk4", "mesk3"}) {
        SCOPED_TRACE(extension);
        const std::string first = Save(*document, std::string("first.") + extension);
        PROJECT_DOCUMENT read;
        Open(std::string("first.") + extension, read);
        ASSERT_EQ(read.pages.size(), 1u);
        EXPECT_EQ(GlyphFontNames(*read.pages[0]->root), (std::vector<std::string>{face, face}));
        // Saved again, the file names the faces as the first one did.
        EXPECT_EQ(Save(read, std::string("second.") + extension), first);
    }
}

TEST_F(OpenedProjectTest, AttachmentsNoInstalledLibraryResolvesAreWrittenBackAsRead) {
    std::string first;
    {
        // The libraries that made the attachments, there only while the
        // project is first written.
        attribute_test::FakeAttributeServices services;
        attribute_test::FakeUserStrokeSet strokes;
        service_fakes::FakeStoneLibrary stoneNames;
        const RHINESTONE_LIBRARY_ENTRY* heart =
            stoneNames.Add(u"Stone Heart.svg", new CQZ_MivoObject);
        services.stones = {stoneNames.Add(u"Stone Round.svg", new CQZ_MivoObject), heart};
        services.cachedImage.width = 2;
        services.cachedImage.height = 1;
        services.cachedImage.pixels = {10, 20, 30, 255, 40, 50, 60, 128};
        // Gone before the libraries its attachments came from.
        PROJECT_DOCUMENT source;
        source.pages.push_back(std::make_unique<PAGE_DATA>(&source));
        PAGE_DATA* page = source.pages.back().get();
        source.currentPage = page;

        CQZ_MivoObject* filled = undo_test::Rect(1, 1, 3, 2);
        page->AddObject(filled, ADD_OBJECT_NONE, nullptr);
        filled->fillType = FILL_TYPE_PATTERN;
        MESK_PATTERN_FILL pattern = NewMeskPatternFill();
        pattern.tileWidth = 0.5;
        pattern.rotation = 15.0;
        pattern.offsetKind = 1;
        pattern.imageWidth = 2.0;
        pattern.dpiX = pattern.dpiY = 150;
        pattern.randomId = 4711;
        ASSERT_TRUE(GivePatternFillToObject(pattern, *filled));
        MESK_CUT_PRESET preset;
        preset.type = 1;
        preset.name.Assign(u"Card & <stock>");
        preset.library = false;
        ASSERT_TRUE(GiveCutPresetToObject(preset, *filled));
        DASH_PATTERN dashes;
        dashes.lengths[0] = 3.0;
        dashes.lengths[1] = 1.5;
        dashes.custom = 1;
        dashes.Normalize();
        filled->SetCustomStroke(strokes.Add(dashes), false);

        CQZ_MivoObject* hatched = undo_test::Rect(4, 1, 5, 2);
        page->AddObject(hatched, ADD_OBJECT_NONE, nullptr);
        MESK_LINE_FILL lines = NewMeskLineFill();
        lines.spacing = 0.2;
        lines.angle = 30.5;
        lines.crossHatch = 1;
        lines.keepOutline = false;
        lines.alternate = true;
        ASSERT_TRUE(GiveLineFillToObject(lines, *hatched));
        // A built-in dash style, as every stroke set has it.
        hatched->SetCustomStroke(strokes.PatternAt(1), false);

        CQZ_MivoObject* stones = undo_test::Rect(6, 1, 7, 2);
        page->AddObject(stones, ADD_OBJECT_NONE, nullptr);
        RHINESTONE_SETTINGS settings;
        settings.Init();
        settings.stone = heart;
        settings.stoneSize = 4.5;
        settings.spacing = 1.25;
        settings.fill = 1;
        settings.evenSpacing = 1;
        stones->SetRhinestoneSettings(&settings, false);

        first = Save(source, "first.mesk5");
    }
    for (const char* element : {"<pattern_fill", "<cmpreset", "stroke_d1=\"3", "stroke_d1=\"6",
                                "<linefill", "<rhinestone name=\"Stone Heart.svg\""}) {
        EXPECT_NE(first.find(element), std::string::npos) << element << "\n" << first;
    }
    // Read and saved again by the program alone, the project is the same.
    PROJECT_DOCUMENT read;
    Open("first.mesk5", read);
    EXPECT_EQ(Save(read, "second.mesk5"), first);
    // Its copy read again (as undo and recovery do) still carries them.
    PROJECT_DOCUMENT again;
    Open("second.mesk5", again);
    EXPECT_EQ(Save(again, "third.mesk5"), first);
}

}  // namespace
