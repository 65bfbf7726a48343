// The whole-file read and write of versions 4 to 6: a complete file that an
// outside XML parser accepts, the flags of Read and their read modes, the
// error codes, and what tells the three versions apart in the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/v456/mesk_v456.h"
#include "projectfile/v456/v456_elements.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// A document whose notes are in place from the start. The cast in notes() yields null for notes of
// another type, and its result is dereferenced unchecked, so a test must not put other notes in.
struct NotedDocument {
    NotedDocument() { document.notes = std::make_unique<PROJECT_NOTES>(); }
    PROJECT_NOTES& notes() { return *dynamic_cast<PROJECT_NOTES*>(document.notes.get()); }
    PROJECT_DOCUMENT document;
};

// Lets the tables below pick a version by number; anything but 4 and 6 gives version 5.
std::unique_ptr<CQZ_MivoMesk> MakeVersion(int version) {
    switch (version) {
    case 4: return std::make_unique<CQZ_MivoMeskV4>();
    case 6: return std::make_unique<CQZ_MivoMeskV6>();
    default: return std::make_unique<CQZ_MivoMeskV5>();
    }
}

// The outer "xml" is an ordinary element and not a declaration, which is why a complete file also
// ends with its closing tag.
const std::string kRootStart =
    "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
    "<vandrel version_major=\"1\" version_minor=\"31\" product=\"zevadezode\">\n";

// Writes a full file, checks it with an outside parser and by its parts, and reads it back. The
// texts hold an ampersand, angle brackets, quotes and a line break, so they come through only if
// the attributes are escaped properly.
TEST(MeskV456Frame, CompleteFileIsWellFormed) {
    TempDir dir;
    // The preview picture passes through a temporary folder of this test's own.
    const std::filesystem::path runtime = dir / "runtime";
    std::filesystem::create_directory(runtime);
    // A runtime folder under XDG_RUNTIME_DIR is meant to be open to its owner only, so the new
    // folder gets those rights before the variable points to it.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    testing_support::EnvGuard env;
    env.Set("XDG_RUNTIME_DIR", runtime.string());
    NotedDocument noted;
    noted.notes().title.Assign(u"Cards & <tags>");
    noted.notes().notes.Assign(u"line one\nline two");
    noted.notes().helpType = PROJECT_HELP_TEXT;
    noted.notes().helpText.Assign(u"Weed \"slowly\"");
    noted.notes().id = 77;
    CQZ_MivoMeskV5 writer;
    ASSERT_TRUE(writer.Write(PathOf(dir / "a.mesk5"), &noted.document, MESK_WRITE_SMALL_PREVIEW));
    EXPECT_EQ(writer.errorCode, MESK_ERROR_NONE);
    const std::string text = dir.read("a.mesk5");
    EXPECT_TRUE(testing_support::XmlLintAccepts(dir / "a.mesk5")) << text;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with the root.
    EXPECT_EQ(text.rfind(kRootStart, 0), 0u);
    // The line break has to appear as a character reference: an XML parser turns a raw one inside
    // an attribute into a space, and the notes would come back on one line.
    for (const char* part :
         {"<project_notes ", "<preview data=\"iVBOR", "<project_help ", "<mivo5_data ", "<pages >",
          "</vandrel>\n\n</xml>\n", "&#x0a;", " id=\"77\""}) {
        SCOPED_TRACE(part);
        EXPECT_NE(text.find(part), std::string::npos);
    }
    // The order matters because a read takes in nothing that follows the data element; notes
    // written after it would be lost.
    EXPECT_LT(text.find("<project_notes"), text.find("<preview"));
    EXPECT_LT(text.find("<preview"), text.find("<project_help"));
    EXPECT_LT(text.find("<project_help"), text.find("<mivo5_data"));

    NotedDocument read;
    CQZ_MivoMeskV5 reader;
    ASSERT_TRUE(reader.Read(PathOf(dir / "a.mesk5"), &read.document, MESK_READ_NONE));
    EXPECT_EQ(read.notes().notes.ToWString(), u"line one\nline two");
    EXPECT_EQ(read.notes().title.ToWString(), u"Cards & <tags>");
    EXPECT_EQ(read.notes().id, 77u);
    EXPECT_EQ(read.notes().helpType, PROJECT_HELP_TEXT);
    EXPECT_EQ(read.document.pages.size(), 1u);
    // The preview's passing file must be gone once the write is done.
    EXPECT_TRUE(std::filesystem::is_empty(runtime));
}

TEST(MeskV456Frame, NoNotesAndNoPreviewLeaveRootAndDataOnly) {
    TempDir dir;
    NotedDocument noted;
    // With a help text type set, the help element would be due too, so its absence shows that the
    // flag covers it as well as the notes.
    noted.notes().helpType = PROJECT_HELP_TEXT;
    CQZ_MivoMeskV5 writer;
    ASSERT_TRUE(writer.Write(PathOf(dir / "b.mesk5"), &noted.document,
                             MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
    const std::string text = dir.read("b.mesk5");
    EXPECT_EQ(text.rfind(kRootStart + "<mivo5_data ", 0), 0u) << text;
    // "project_" is the common start of project_notes and project_help, so one search rules out
    // both.
    EXPECT_EQ(text.find("project_"), std::string::npos);
    // Only the notes flag reaches the context; the preview flag has done its work in Write and is
    // not passed on.
    EXPECT_EQ(writer.context.writeFlags, MESK_CONTEXT_WRITE_NO_NOTES);
}

// The result and the error code are separate answers. A well-formed file without the family root
// fails with no error code, while a root without data succeeds. A fault in the XML gives the parse
// error wherever it stands, though notes read before it are already in the document.
TEST(MeskV456Frame, ReadResultsAndErrorCodes) {
    struct Case {
        const char* name;
        int version;
        std::string file;
        bool result;
        std::int32_t error;
        const char16_t* title;  // the notes' title afterwards
        std::int32_t major;
    };
    const std::string notes = "<project_notes title=\"T\" />";
    const Case cases[] = {
        {"not XML", 5, "<xml><vandrel>", false, MESK_ERROR_PARSE, u"", 0},
        {"empty file", 5, "", false, MESK_ERROR_PARSE, u"", 0},
        {"no family root", 5, "<xml><other/></xml>", false, MESK_ERROR_NONE, u"", 0},
        {"root without data", 5, "<xml><vandrel version_major=\"9\">" + notes + "</vandrel></xml>",
         true, MESK_ERROR_NONE, u"T", 9},
        {"version 5 data read as version 4", 4,
         "<xml><vandrel>" + notes + "<mivo5_data mat_wu=\"9000\"/></vandrel></xml>", true,
         MESK_ERROR_NONE, u"T", 0},
        {"nothing after the data is read", 5,
         "<xml><vandrel><mivo5_data/>" + notes + "</vandrel></xml>", true, MESK_ERROR_NONE, u"", 0},
        // The file is read while the document is built: a fault after the
        // data still fails the read.
        {"cut after the data", 5, "<xml><vandrel>" + notes + "<mivo5_data/>", false,
         MESK_ERROR_PARSE, u"T", 0},
        {"broken after the data", 5,
         "<xml><vandrel>" + notes + "<mivo5_data/><bad></vandrel></xml>", false, MESK_ERROR_PARSE,
         u"T", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        NotedDocument noted;
        // A width that neither the file nor the version 4 reader sets. If that reader took in the
        // version 5 data, the 9000 there could replace it.
        noted.document.matWidth = 7000;
        auto mesk = MakeVersion(c.version);
        EXPECT_EQ(mesk->Read(PathOf(dir.write("f.mesk5", c.file)), &noted.document, MESK_READ_NONE),
                  c.result);
        EXPECT_EQ(mesk->errorCode, c.error);
        EXPECT_EQ(noted.notes().title.ToWString(), c.title);
        EXPECT_EQ(mesk->context.fileVersionMajor, c.major);
        if (c.version == 4) {
            EXPECT_EQ(noted.document.matWidth, 7000);
        }
    }
}

TEST(MeskV456Frame, ABrokenFileReadIntoAnOpenDocumentChangesNothing) {
    // Only a read into a document of its own is built while the file is
    // parsed; the others check the whole file first.
    TempDir dir;
    // The table above has the same kind of file, broken after the data, and there the title "T"
    // stays in the document. Here it must stay empty, since the whole file is checked before
    // anything is changed.
    const auto file = dir.write(
        "f.mesk5", "<xml><vandrel><project_notes title=\"T\" /><mivo5_data/><bad></vandrel></xml>");
    for (MESK_READ_FLAGS flags : {MESK_READ_IMPORT, MESK_READ_APPEND, MESK_READ_REPLACE_BY_ID}) {
        SCOPED_TRACE(flags);
        NotedDocument noted;
        CQZ_MivoMeskV5 reader;
        EXPECT_FALSE(reader.Read(PathOf(file), &noted.document, flags));
        EXPECT_EQ(reader.errorCode, MESK_ERROR_PARSE);
        EXPECT_EQ(noted.notes().title.ToWString(), u"");
    }
}

// Reusing an empty page counts only together with an import and gives 0 alone. The score-to-cut
// flag has no read mode of its own; it acts through the context's scoreConversion.
TEST(MeskV456Frame, ReadFlagsGiveTheReadMode) {
    struct Case {
        MESK_READ_FLAGS flags;
        std::int32_t mode;
    };
    const Case cases[] = {
        {MESK_READ_NONE, 0},
        {MESK_READ_IMPORT, MESK_CONTEXT_READ_IMPORT},
        {MESK_READ_IMPORT | MESK_READ_REUSE_EMPTY_PAGE,
         MESK_CONTEXT_READ_IMPORT | MESK_CONTEXT_READ_IMPORT_MARK},
        {MESK_READ_REUSE_EMPTY_PAGE, 0},
        {MESK_READ_APPEND, MESK_CONTEXT_READ_APPEND},
        {MESK_READ_REPLACE_BY_ID, MESK_CONTEXT_READ_REPLACE_PAGES},
        {MESK_READ_SCORE_TO_CUT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(MeskV456ReadMode(c.flags), c.mode);
    }
}

TEST(MeskV456Frame, ImportSetsThePageSuffix) {
    TempDir dir;
    NotedDocument noted;
    CQZ_MivoMeskV5 mesk;
    ASSERT_TRUE(mesk.Read(PathOf(dir.write("Garden.Cards.mesk5", "<xml><vandrel/></xml>")),
                          &noted.document, MESK_READ_IMPORT));
    // Only the last extension is dropped: "Garden.Cards.mesk5" gives "Garden.Cards", put in
    // brackets after a space so that it can follow a page name.
    EXPECT_EQ(noted.document.importedPageSuffix.ToWString(), u" (Garden.Cards)");
}

// Each version writes a file and reads it back. Versions 5 and 6 share the data word, so the word
// alone does not tell them apart; the score-to-cut default does.
TEST(MeskV456Frame, VersionDifferences) {
    struct Case {
        int version;
        const char* dataWord;
        bool notesId;
        bool scoreFollowsFlag;  // the score-to-cut switch is off without the flag
        std::int32_t relativeImageMode;
    };
    const Case cases[] = {
        {4, "<mivo4_data ", false, false, 0},
        {5, "<mivo5_data ", true, true, MESK_CONTEXT_WRITE_RELATIVE_IMAGES},
        {6, "<mivo5_data ", true, false, MESK_CONTEXT_WRITE_RELATIVE_IMAGES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TempDir dir;
        NotedDocument noted;
        noted.notes().id = 12;
        auto writer = MakeVersion(c.version);
        ASSERT_TRUE(writer->Write(PathOf(dir / "v.mesk"), &noted.document,
                                  MESK_WRITE_NO_PREVIEW | MESK_WRITE_IMAGE_REL_PATHS));
        const std::string text = dir.read("v.mesk");
        EXPECT_NE(text.find(c.dataWord), std::string::npos);
        // The search result is turned into a bool, so the same line checks that the id is there
        // for versions 5 and 6 and missing for version 4.
        EXPECT_EQ(text.find(" id=\"12\"") != std::string::npos, c.notesId);
        // The same write flag gives version 4 no relative image mode, and the preview flag leaves
        // no trace here either.
        EXPECT_EQ(writer->context.writeFlags, c.relativeImageMode);

        NotedDocument read;
        auto reader = MakeVersion(c.version);
        ASSERT_TRUE(reader->Read(PathOf(dir / "v.mesk"), &read.document, MESK_READ_NONE));
        EXPECT_EQ(read.notes().id, c.notesId ? 12u : 0u);
        // Without the flag the switch is on for versions 4 and 6 and off for version 5.
        EXPECT_EQ(reader->context.scoreConversion, !c.scoreFollowsFlag);
        auto scoring = MakeVersion(c.version);
        // Only the switch in the context matters here, so the document is simply read into once
        // more. With the flag the switch is on for every version.
        scoring->Read(PathOf(dir / "v.mesk"), &read.document, MESK_READ_SCORE_TO_CUT);
        EXPECT_TRUE(scoring->context.scoreConversion);
    }
}

TEST(MeskV456Frame, OutputThatCannotBeOpened) {
    TempDir dir;
    NotedDocument noted;
    CQZ_MivoMeskV5 writer;
    // Write does not make the missing folder; it fails with an error code of its own.
    EXPECT_FALSE(
        writer.Write(PathOf(dir / "missing" / "x.mesk5"), &noted.document, MESK_WRITE_NO_PREVIEW));
    EXPECT_EQ(writer.errorCode, MESK_ERROR_OPEN_OUTPUT);
}

// The extension alone picks the class, as none of these files exists, and one in capitals works
// too. An extension the factory has no writer for gives null, not a default version.
TEST(MeskV456Frame, FactoryMakesTheVersionsByExtension) {
    InstallMeskV456Factory();
    TempDir dir;
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV4*>(SelectMeskReader(PathOf(dir / "a.fnp4")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV5*>(SelectMeskReader(PathOf(dir / "a.TLVK")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV6*>(SelectMeskReader(PathOf(dir / "a.spl6")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV5*>(SelectMeskWriter(PathOf(dir / "a.sstate")).get()),
              nullptr);
    EXPECT_EQ(SelectMeskWriter(PathOf(dir / "a.mesk6")), nullptr);
    // The factory is kept outside this test, so it is taken out again to leave nothing behind for
    // the tests that follow.
    SetMeskVersionFactory(nullptr);
}

}  // namespace
