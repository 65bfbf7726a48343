// The notes record, its elements in versions 2 and 3, the help page and the
// help a project file carries, and the font element.
#include "projectfile/notes/project_notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "model/document/project_document.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "projectfile/base/mesk.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/notes/notes_elements.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::TempDir;

// Writes through the project writer without the file wrapper and answers
// the text.
template <typename Write>
std::string Written(const Write& write) {
    TempDir dir;
    CQZ_MivoMeskXmlWriter writer;
    XML_WRITE_OPTIONS options;
    // Without a header the text begins at the element itself, so tests can compare it whole or
    // test how it starts.
    options.header = 0;
    EXPECT_TRUE(writer.Open(PathOf(dir / "e.xml"), &options, true));
    write(writer);
    // The file is read only after Close, when everything the writer holds has reached the disk.
    EXPECT_TRUE(writer.Close());
    std::string text = dir.read("e.xml");
    // Dropping this byte lets a function that writes no element come out as an empty string.
    return text.substr(0, text.size() - 1);  // the closing line feed
}

// The root element of a document held in memory.
struct Parsed {
    explicit Parsed(const std::string& text) {
        EXPECT_TRUE(reader.OpenMemory(text.data(), text.size()));
        EXPECT_TRUE(reader.GetRootElement(root));
    }
    // Declared before `root`, so the reader outlives the element taken from it: members are
    // destroyed in reverse order.
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
};

// Fills a record with values that put the writer to the test: quotes, ampersands, angle brackets
// and a line feed need escaping, and two keywords in the middle stay empty. `id` and `helpText`
// are left alone.
void FillNotes(PROJECT_NOTES& notes) {
    notes.title.Assign(u"Owl & \"Moon\"");
    notes.author.Assign(u"Ana");
    notes.email.Assign(u"a@b.c");
    notes.website.Assign(u"https://x.y/?a=1&b=2");
    notes.notes.Assign(u"line one\nline two");
    notes.category.Assign(u"Animals");
    notes.keywords[0].Assign(u"owl");
    notes.keywords[3].Assign(u"night");
    notes.description.Assign(u"A <small> owl");
    notes.cutType = PROJECT_PRINT_AND_CUT;
    notes.helpType = PROJECT_HELP_TEXT;
}

TEST(ProjectNotes, Version3KeepsEveryFieldVersion2TheContactOnes) {
    PROJECT_NOTES notes;
    FillNotes(notes);
    const std::string v3 = Written(
        [&](CQZ_XmlWriter& w) { WriteProjectNotesElement(notes, w, MESK_NOTES_FORM::Version3); });
    // The keyword attributes count from 1, so keywords[3] becomes keyword4, and empty ones are
    // written too so that no position shifts. The line feed is written as a character reference
    // because an XML parser turns a raw one inside an attribute into a space.
    EXPECT_EQ(v3,
              "<project_notes title=\"Owl &amp; &quot;Moon&quot;\" author=\"Ana\" "
              "email=\"a@b.c\" website=\"https://x.y/?a=1&amp;b=2\" "
              "notes=\"line one&#x0a;line two\" category=\"Animals\" keyword1=\"owl\" "
              "keyword2=\"\" keyword3=\"\" keyword4=\"night\" description=\"A &lt;small&gt; owl\" "
              "cut_type=\"print2cut\" help=\"text\" />\n");
    const std::string v2 = Written(
        [&](CQZ_XmlWriter& w) { WriteProjectNotesElement(notes, w, MESK_NOTES_FORM::Version2); });
    // A plain search is enough, since no value set by FillNotes contains either word.
    EXPECT_EQ(v2.find("category"), std::string::npos);
    EXPECT_EQ(v2.find("help"), std::string::npos);

    for (const auto form : {MESK_NOTES_FORM::Version2, MESK_NOTES_FORM::Version3}) {
        SCOPED_TRACE(static_cast<int>(form));
        // Both forms read the same version 3 text. What the version 2 form leaves at its default
        // was therefore present in the element and ignored, not absent.
        Parsed parsed(v3);
        PROJECT_NOTES read;
        // The element has no id attribute, and reading must then reset the id to 0 and not keep
        // 77.
        read.id = 77;
        EXPECT_TRUE(ReadProjectNotesElement(read, parsed.root, form));
        EXPECT_EQ(read.id, 0u);
        EXPECT_EQ(read.title.ToWString(), notes.title.ToWString());
        EXPECT_EQ(read.notes.ToWString(), notes.notes.ToWString());
        EXPECT_EQ(read.website.ToWString(), notes.website.ToWString());
        const bool v3form = form == MESK_NOTES_FORM::Version3;
        EXPECT_EQ(read.category.ToWString(), v3form ? u"Animals" : u"");
        EXPECT_EQ(read.keywords[3].ToWString(), v3form ? u"night" : u"");
        // A new record starts with PROJECT_CUT and no help, which is what the version 2 form
        // leaves in place.
        EXPECT_EQ(read.cutType, v3form ? PROJECT_PRINT_AND_CUT : PROJECT_CUT);
        EXPECT_EQ(read.helpType, v3form ? PROJECT_HELP_TEXT : PROJECT_HELP_NONE);
    }
}

TEST(ProjectNotes, ReadingKeepsWhatTheElementDoesNotSay) {
    struct Case {
        const char* element;
        std::int32_t cutType;
        std::int32_t helpType;
        std::uint32_t id;
        const char16_t* title;
    };
    // Attributes differ in what a missing or unknown value does. The unknown cut types "vinyl" and
    // "Draw" keep the old one, since case counts, while an unknown or missing help type resets to
    // none and a missing id to 0. A missing title is kept, but an empty one clears it. An id may
    // be hexadecimal: "0x10" gives 16.
    const Case cases[] = {
        {"<project_notes cut_type=\"vinyl\" help=\"html\"/>", PROJECT_FONT, PROJECT_HELP_HTML, 0,
         u"kept"},
        {"<project_notes cut_type=\"Draw\" help=\"HTML\" id=\"0x10\"/>", PROJECT_FONT,
         PROJECT_HELP_NONE, 16, u"kept"},
        {"<project_notes cut_type=\"draw\" title=\"\" id=\"12\"/>", PROJECT_DRAW, PROJECT_HELP_NONE,
         12, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Parsed parsed(c.element);
        PROJECT_NOTES notes;
        // None of these starting values is the default, so a kept value can be told from a reset
        // one.
        notes.cutType = PROJECT_FONT;
        notes.helpType = PROJECT_HELP_TEXT;
        notes.title.Assign(u"kept");
        EXPECT_TRUE(ReadProjectNotesElement(notes, parsed.root, MESK_NOTES_FORM::Version3));
        EXPECT_EQ(notes.cutType, c.cutType);
        EXPECT_EQ(notes.helpType, c.helpType);
        EXPECT_EQ(notes.id, c.id);
        EXPECT_EQ(notes.title.ToWString(), c.title);
    }
    PROJECT_NOTES outside;
    outside.cutType = 9;  // outside the five words: written empty
    // An unknown cut type does not make the writer fail; the attribute is still there, with
    // nothing in it.
    EXPECT_NE(Written([&](CQZ_XmlWriter& w) {
                  WriteProjectNotesElement(outside, w, MESK_NOTES_FORM::Version3);
              }).find("cut_type=\"\" help=\"none\""),
              std::string::npos);
}

TEST(ProjectNotes, HasContentAndClear) {
    struct Case {
        // A pointer to member lets one loop run the same checks on every field in the table.
        CQZ_String PROJECT_NOTES::*field;
        bool content;
    };
    // Only title, author, email, website and notes count as content. A record with just a
    // category, a description or a help text still answers false.
    const Case cases[] = {
        {&PROJECT_NOTES::title, true},        {&PROJECT_NOTES::author, true},
        {&PROJECT_NOTES::email, true},        {&PROJECT_NOTES::website, true},
        {&PROJECT_NOTES::notes, true},        {&PROJECT_NOTES::category, false},
        {&PROJECT_NOTES::description, false}, {&PROJECT_NOTES::helpText, false},
    };
    for (const Case& c : cases) {
        PROJECT_NOTES notes;
        EXPECT_FALSE(notes.HasContent());
        (notes.*c.field).Assign(u"x");
        EXPECT_EQ(notes.HasContent(), c.content);
        notes.Clear();
        EXPECT_FALSE(notes.HasContent());
        EXPECT_TRUE((notes.*c.field).IsEmpty());
    }

    PROJECT_NOTES notes;
    // Leaves four resources, with those at index 0 and 2 marked to be kept.
    for (bool keep : {true, false, true, false}) {
        auto resource = std::make_unique<PROJECT_RESOURCE>();
        resource->keep = keep;
        resource->first.Assign(keep ? u"kept" : u"dropped");
        notes.resources.push_back(std::move(resource));
    }
    // Taken before the call because the vector changes. Of the two marked resources only the later
    // one remains, and comparing pointers shows that it is the same object and not a copy.
    PROJECT_RESOURCE* last = notes.resources[2].get();
    notes.ClearResources();
    ASSERT_EQ(notes.resources.size(), 1u);
    EXPECT_EQ(notes.resources[0].get(), last);
    notes.AddHelpFile(CQZ_FilePath(u"/h/a.html"));
    notes.helpType = PROJECT_HELP_HTML;
    notes.id = 5;
    notes.Clear();
    EXPECT_TRUE(notes.helpFiles.empty());
    EXPECT_EQ(notes.helpType, PROJECT_HELP_NONE);
    EXPECT_EQ(notes.id, 0u);
    // Clear resets the fields, the help files and the id but leaves the resources alone; those
    // have their own ClearResources.
    EXPECT_EQ(notes.resources.size(), 1u);
}

TEST(ProjectNotes, FactoryGivesNewDocumentsTheRecord) {
    ScopedModelServices services;
    // The factory has to be installed before the document is constructed, because the document
    // gets its notes record while it is being built.
    InstallProjectNotesFactory();
    PROJECT_DOCUMENT document;
    ASSERT_NE(document.notes, nullptr);
    // The cast tells the full record apart from any other type the document's notes pointer could
    // hold.
    EXPECT_NE(dynamic_cast<PROJECT_NOTES*>(document.notes.get()), nullptr);
}

TEST(ProjectHelp, ElementCarriesTextOrPackage) {
    TempDir dir;
    PROJECT_NOTES notes;
    // Without a help type no element is written at all, not even an empty one.
    EXPECT_EQ(Written([&](CQZ_XmlWriter& w) { WriteProjectHelpElement(notes, w); }), "");
    notes.helpType = PROJECT_HELP_TEXT;
    notes.helpText.Assign(u"Weed <carefully>");
    const std::string text = Written([&](CQZ_XmlWriter& w) { WriteProjectHelpElement(notes, w); });
    EXPECT_EQ(text, "<project_help type=\"text\" txt=\"Weed &lt;carefully&gt;\" />\n");
    notes.helpType = PROJECT_HELP_HTML;
    // HTML help without files still writes its element, holding an empty package. Six bytes are 48
    // bits, which makes 8 base64 characters of 6 bits each and needs no padding.
    EXPECT_EQ(Written([&](CQZ_XmlWriter& w) { WriteProjectHelpElement(notes, w); }),
              "<project_help type=\"html\" data=\"AAAAAAAA\" />\n");  // six zero bytes

    // Reads back the text form kept from above; the HTML form makes its round trip in
    // ReadHelpFromFile's test.
    Parsed parsed(text);
    PROJECT_NOTES read;
    EXPECT_TRUE(ReadProjectHelpElement(read, parsed.root));
    EXPECT_EQ(read.helpType, PROJECT_HELP_TEXT);
    EXPECT_EQ(read.helpText.ToWString(), u"Weed <carefully>");
}

TEST(ProjectHelp, TextHelpPage) {
    TempDir dir;
    PROJECT_NOTES notes;
    // The folder exists, so it is the missing help type that makes this call answer false.
    EXPECT_FALSE(notes.WriteHelpPage(PathOf(dir.path())));
    notes.helpType = PROJECT_HELP_TEXT;
    notes.title.Assign(u"T<1>");
    // The ampersand must be escaped for HTML, and the line feed must become a br tag to remain
    // visible on the page.
    notes.helpText.Assign(u"a & b\nc");
    ASSERT_TRUE(notes.WriteHelpPage(PathOf(dir.path())));
    const std::string page = dir.read("index.html");
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // page's opening text.
    EXPECT_EQ(page.rfind("<html><head><style>body,html {color: #000;", 0), 0u);
    EXPECT_NE(page.find("#hint_header hr {margin-top:2px;margin-bottom:6px;color:#960;}"
                        "</style></head><body><div id=\"hintheader\"><h3>T&lt;1&gt;</h3>"
                        "<hr/></div>a &amp; b<br>c</body></html>"),
              std::string::npos);
    // A missing folder is not created; the call fails.
    EXPECT_FALSE(notes.WriteHelpPage(PathOf(dir / "missing")));
}

TEST(ProjectHelp, ReadHelpFromFilePutsTheHelpIntoAFolder) {
    TempDir dir;
    PROJECT_NOTES source;
    source.helpType = PROJECT_HELP_HTML;
    source.AddHelpFile(PathOf(dir.write("src/page.html", "<p>page</p>")));
    // The real writer makes this element, so the HTML case below unpacks a genuine package.
    const std::string html = Written([&](CQZ_XmlWriter& w) { WriteProjectHelpElement(source, w); });
    struct Case {
        const char* name;
        std::string file;
        bool result;
        std::int32_t helpType;
        const char* written;  // the file expected in the folder, or null
        const char* content;  // part of what it holds
    };
    // The answer tells only whether a project_help element was found, at the root or deeper down.
    // An element with no type, or with "TEXT" in capitals, still answers true but leaves the help
    // type at none and writes nothing. Text help without a txt attribute sets the type but makes
    // no page.
    const Case cases[] = {
        {"html", "<xml><vandrel><preview/>" + html + "</vandrel></xml>", true, PROJECT_HELP_HTML,
         "page.html", "<p>page</p>"},
        {"text", "<xml><project_help type=\"text\" txt=\"Hi\"/></xml>", true, PROJECT_HELP_TEXT,
         "index.html", "<h3>Title</h3><hr/></div>Hi</body>"},
        {"text without txt", "<xml><project_help type=\"text\"/></xml>", true, PROJECT_HELP_TEXT,
         nullptr, nullptr},
        {"no type", "<xml><project_help/></xml>", true, PROJECT_HELP_NONE, nullptr, nullptr},
        {"other type", "<xml><project_help type=\"TEXT\" txt=\"x\"/></xml>", true,
         PROJECT_HELP_NONE, nullptr, nullptr},
        {"no help", "<xml><vandrel/></xml>", false, PROJECT_HELP_NONE, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / "help";
        // The temporary folder is shared by all cases, so files of the case before must go or the
        // count below would include them.
        fs::remove_all(folder);
        fs::create_directory(folder);
        PROJECT_NOTES notes;
        // The help element carries no title; the one on the page comes from the record handed in.
        notes.title.Assign(u"Title");
        CQZ_MivoMesk mesk;
        EXPECT_EQ(
            mesk.ReadHelpFromFile(PathOf(dir.write("p.mesk3", c.file)), PathOf(folder), notes),
            c.result);
        EXPECT_EQ(notes.helpType, c.helpType);
        // Counting what is in the folder also catches a file that no case expects.
        const std::size_t count = static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
        EXPECT_EQ(count, c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_NE(testing_support::readFile(folder / c.written).find(c.content),
                      std::string::npos);
        }
    }
}

TEST(FontElement, WrittenAndReadBack) {
    FONT_INFO font;
    font.kind = FONT_KIND_CONTENT;
    font.name.Assign(u"Sans & Co");
    font.bold = 1;
    EXPECT_EQ(Written([&](CQZ_XmlWriter& w) { WriteFontElement(font, w); }),
              "<font src=\"digi\" name=\"Sans &amp; Co\" bold=\"true\" italic=\"false\" >\n"
              "</font>\n");
    // A kind with no source word of its own is written as an empty src, and the rest of the
    // element follows as usual.
    font.kind = 7;
    EXPECT_EQ(Written([&](CQZ_XmlWriter& w) {
                  WriteFontElement(font, w);
              }).rfind("<font src=\"\" name=", 0),
              0u);

    // Holds a single face, so a lookup by name can succeed only for "Known".
    FONT_CACHE cache;
    auto known = std::make_unique<FONT_INFO>();
    ASSERT_TRUE(known->CreateByName(u"Known"));
    cache.allFonts.push_back(std::move(known));
    struct Case {
        const char* element;
        MESK_NOTES_FORM form;
        std::uint32_t kind;
        const char16_t* name;
        bool bold, italic;
    };
    // Each case starts as a file font named "Old". True is read in any letter case, and "no" or a
    // missing attribute gives false. The second case says "file" but names a cached face, so the
    // font becomes a system font. In the version 2 form an empty name changes nothing: kind and
    // name stay as they were.
    const Case cases[] = {
        {"<font src=\"sys\" name=\"Unknown\" bold=\"TRUE\" italic=\"no\"/>",
         MESK_NOTES_FORM::Version3, FONT_KIND_SYSTEM, u"Unknown", true, false},
        {"<font src=\"file\" name=\"Known\" italic=\"True\"/>", MESK_NOTES_FORM::Version2,
         FONT_KIND_SYSTEM, u"Known", false, true},
        {"<font src=\"SYS\" name=\"known\"/>", MESK_NOTES_FORM::Version2, FONT_KIND_SYSTEM,
         u"known", false, false},
        {"<font name=\"\"/>", MESK_NOTES_FORM::Version2, FONT_KIND_FILE, u"Old", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Parsed parsed(c.element);
        FONT_INFO read;
        read.kind = FONT_KIND_FILE;
        read.name.Assign(u"Old");
        EXPECT_TRUE(ReadFontElement(read, parsed.root, c.form, &cache));
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.name.ToWString(), c.name);
        EXPECT_EQ(read.bold != 0, c.bold);
        EXPECT_EQ(read.italic != 0, c.italic);
    }
    // Version 3: an empty name looks up the font's own face.
    Parsed parsed("<font name=\"\"/>");
    FONT_INFO own;
    own.name.Assign(u"Known");
    // Starting as a file font makes the lookup visible: finding "Known" in the cache turns the
    // kind into the system one.
    own.kind = FONT_KIND_FILE;
    EXPECT_TRUE(ReadFontElement(own, parsed.root, MESK_NOTES_FORM::Version3, &cache));
    EXPECT_EQ(own.kind, FONT_KIND_SYSTEM);
}

// Versions 4 to 6: a face nobody has keeps its name (it is written back as
// it was read), as a system font the font system draws in the desktop's
// sans face; neither Arial nor the list's order takes its place.
TEST(FontElement, AFaceThatIsNotInstalledKeepsItsName) {
    // `installed` lists the faces in cache order, `face` is the name expected after reading, and
    // `result` the expected answer.
    struct Case {
        const char* name;
        std::vector<const char16_t*> installed;
        std::string element;
        const char16_t* face;
        bool result;
    };
    // In these cases the answer is false whenever the element has a name attribute, even an empty
    // one or one that is installed, and true only when it has none. An empty name leaves "Old" in
    // place.
    const Case cases[] = {
        {"installed face", {u"Arial", u"Known"}, "<font name=\"Known\"/>", u"Known", false},
        {"Arial there", {u"Helvetica", u"Arial"}, "<font name=\"Gone\"/>", u"Gone", false},
        {"Helvetica there", {u"Zed", u"Helvetica"}, "<font name=\"Gone\"/>", u"Gone", false},
        {"a dingbat face first", {u"D050000L", u"Beta"}, "<font src=\"sys\" name=\"Arial\"/>",
         u"Arial", false},
        {"one unknown font", {u"Alpha"}, "<font name=\"Gone\"/>", u"Gone", false},
        {"an empty name", {u"Alpha"}, "<font name=\"\"/>", u"Old", false},
        {"no name", {u"Arial"}, "<font bold=\"true\"/>", u"Old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cache for each case, so that faces of an earlier one cannot be found.
        FONT_CACHE cache;
        for (const char16_t* face : c.installed) {
            auto font = std::make_unique<FONT_INFO>();
            ASSERT_TRUE(font->CreateByName(face));
            cache.allFonts.push_back(std::move(font));
        }
        Parsed parsed(c.element);
        FONT_INFO read;
        read.name.Assign(u"Old");
        EXPECT_EQ(ReadFontElementWithFallback(read, parsed.root, &cache), c.result);
        EXPECT_EQ(read.name.ToWString(), c.face);
        // The face is wrapped in a string because comparing the two pointers would compare
        // addresses and not text.
        if (std::u16string(c.face) == u"Gone") {
            EXPECT_EQ(read.kind, FONT_KIND_SYSTEM);
            // The name must reach the logical font as well, since that is what the font system is
            // asked for.
            EXPECT_EQ(std::u16string(platform::LogFontFaceName(read.logFont)), u"Gone");
        }
    }
}

TEST(ProjectNotesElement, VersionFiveWritesThePositiveId) {
    PROJECT_NOTES notes;
    // Zero means that there is no id, so the attribute is left out; 41 must appear between notes
    // and category.
    for (std::uint32_t id : {0u, 41u}) {
        SCOPED_TRACE(id);
        notes.id = id;
        const std::string v5 = Written([&](CQZ_XmlWriter& w) {
            WriteProjectNotesElement(notes, w, MESK_NOTES_FORM::Version5);
        });
        const std::string v3 = Written([&](CQZ_XmlWriter& w) {
            WriteProjectNotesElement(notes, w, MESK_NOTES_FORM::Version3);
        });
        // Searching for the neighbours too pins the attribute's place. The search must succeed for
        // 41 and fail for 0, which is what comparing it with id > 0 states.
        EXPECT_EQ(v5.find(" notes=\"\" id=\"41\" category=") != std::string::npos, id > 0);
        // The version 3 form leaves the id out even when the record has one.
        EXPECT_EQ(v3.find(" id="), std::string::npos);
        EXPECT_NE(v5.find(" cut_type="), std::string::npos);
    }
}

}  // namespace
