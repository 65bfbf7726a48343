/*
 * Feeds XML text and files to the resource loader and checks what ends up in a ResourceModule.
 * Most tests go through Load and Find, which turn the loader's byte-range input and the module's
 * out-parameter lookup into single expressions. Accepted input must fill the module with decoded
 * strings, while refused input must leave it as it was and give a reason. The later tests turn to
 * files on disk, the resources built into the program, and a missing XML library.
 */
#include "platform/resources/resource_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resources/embedded_resources.h"
#include "platform/resources/xml_library.h"
#include "support/missing_library.h"
#include "support/temp_dir.h"

using platform::LoadResourceData;
using platform::ResourceModule;

namespace {

// The length goes along with the pointer, so an empty string reaches the loader as zero bytes. A
// caller that only wants the verdict leaves error null.
bool Load(const std::string& xml, ResourceModule& module, std::string* error = nullptr) {
    return LoadResourceData(xml.data(), xml.size(), module, error);
}

std::u16string Find(const ResourceModule& module, std::uint32_t id) {
    std::u16string text;
    return module.FindString(id, text) ? text : u"<none>";
}

}  // namespace

TEST(ResourceFile, ReadsStringTables) {
    ResourceModule module;
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<resources>\n"
        "  <stringtable>\n"
        "    <string id=\"133\">Fehler</string>\n"
        "    <string id=\"0x10\">A &amp; B &lt;x&gt; &#x263A;</string>\n"
        "    <!-- a comment -->\n"
        "    <string id=\"7\"><![CDATA[<raw>]]> and\nmore  </string>\n"
        "    <string id=\"8\"></string>\n"
        "  </stringtable>\n"
        "  <laterkind id=\"926\"><item id=\"1\"/></laterkind>\n"  // a kind this reader skips
        "  <stringtable><string id=\"65535\">last</string></stringtable>\n"
        "</resources>\n";
    std::string error;
    ASSERT_TRUE(Load(xml, module, &error)) << error;
    EXPECT_EQ(Find(module, 133), u"Fehler");
    // The id 0x10 is hexadecimal for 16. Entities and the numeric character reference arrive
    // decoded.
    EXPECT_EQ(Find(module, 16), u"A & B <x> \u263A");
    // The CDATA section and the plain text after it join into one string. The line break and both
    // trailing spaces survive, so the reader must not trim.
    EXPECT_EQ(Find(module, 7), u"<raw> and\nmore  ");
    EXPECT_EQ(Find(module, 8), u"");
    EXPECT_EQ(Find(module, 65535), u"last");
    // The five are 133, 16, 7, 8 and 65535: the empty string counts, the item inside laterkind
    // does not. 65535 is also the highest id taken, as 65536 is refused in the next test.
    EXPECT_EQ(module.StringCount(), 5u);
}

TEST(ResourceFile, RefusesBadAndHostileInput) {
    // Each level repeats the one below ten times, so the single reference &c; stands for 10 * 10 *
    // 10 = 1000 characters.
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
        "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
        "<resources><stringtable><string id=\"1\">&c;</string></stringtable></resources>";
    // Resolving this entity would copy the contents of a local file into string 1.
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
        "<resources><stringtable><string id=\"1\">&x;</string></stringtable></resources>";
    // Valid as it stands. The "truncated" case keeps 77 / 2 = 38 characters, which ends just
    // before the > that closes the string's opening tag.
    const std::string full =
        "<resources><stringtable><string id=\"1\">one</string></stringtable></resources>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"entity expansion", laughs},
        {"external entity", external},
        {"truncated", full.substr(0, full.size() / 2)},
        {"not XML", "\x01\x02garbage"},
        {"wrong root", "<strings><stringtable/></strings>"},
        {"duplicate id",
         "<resources><stringtable><string id=\"1\">a</string></stringtable>"
         "<stringtable><string id=\"1\">b</string></stringtable></resources>"},
        {"id too large",
         "<resources><stringtable><string id=\"65536\">a</string></stringtable></resources>"},
        {"id not a number",
         "<resources><stringtable><string id=\"1x\">a</string></stringtable></resources>"},
        {"id missing", "<resources><stringtable><string>a</string></stringtable></resources>"},
        {"negative id",
         "<resources><stringtable><string id=\"-1\">a</string></stringtable></resources>"},
        {"markup in a string",
         "<resources><stringtable><string id=\"1\">a<b/></string></stringtable></resources>"},
        {"unknown element in a table",
         "<resources><stringtable><text id=\"1\">a</text></stringtable></resources>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceModule module;
        // The module starts with id 1, which several cases also define. A loader that added
        // strings while still parsing would show up as a changed count or a changed text. The
        // duplicate case needs this most, since its first table is fine and the clash only appears
        // in the second.
        module.AddString(1, u"kept");
        std::string error;
        EXPECT_FALSE(Load(c.xml, module, &error));
        EXPECT_FALSE(error.empty());
        // Nothing of a refused file is added.
        EXPECT_EQ(module.StringCount(), 1u);
        EXPECT_EQ(Find(module, 1), u"kept");
    }
}

TEST(ResourceFile, FilesAndSizeLimit) {
    testing_support::TempDir dir;
    const auto file = dir.write(
        "de.xml",
        "<resources><stringtable><string id=\"2\">zwei</string></stringtable></resources>");
    ResourceModule module;
    EXPECT_TRUE(platform::LoadResourceFile(file.string(), module));
    EXPECT_EQ(Find(module, 2), u"zwei");
    std::string error;
    EXPECT_FALSE(platform::LoadResourceFile((dir / "missing.xml").string(), module, &error));
    // The message has to name the file that could not be read.
    EXPECT_NE(error.find("missing.xml"), std::string::npos);
    // A directory exists and has a path, yet it must not pass for a resource file.
    EXPECT_FALSE(platform::LoadResourceFile(dir.path().string(), module));

    // The text alone is as long as the limit, so the tags around it push the document over. It is
    // well formed, which leaves its size as the reason for the refusal, both from memory and from
    // disk.
    std::string huge = "<resources><stringtable><string id=\"3\">";
    huge.append(platform::kMaxResourceFileSize, 'x');
    huge += "</string></stringtable></resources>";
    EXPECT_FALSE(Load(huge, module, &error));
    EXPECT_FALSE(platform::LoadResourceFile(dir.write("huge.xml", huge).string(), module));
    EXPECT_EQ(Find(module, 3), u"<none>");
}

TEST(ResourceFile, BuiltInResourcesAreEmbeddedAndValid) {
    // With an empty table the load below could succeed without reading anything.
    ASSERT_FALSE(platform::EmbeddedResources().empty());
    ResourceModule module;
    std::string failed;
    EXPECT_TRUE(platform::LoadEmbeddedResources(module, &failed)) << failed;
    EXPECT_EQ(Find(module, 133), u"Error");
    // The program module is filled from them without any registration call.
    EXPECT_EQ(Find(platform::ProgramModule(), 722), u"My Workspace");
    EXPECT_EQ(platform::ProgramModule().StringCount(), module.StringCount());
}

// Every built-in file is found by its name, whatever the table's order; a
// name that is only part of one, or a folder, finds nothing.
TEST(ResourceFile, BuiltInFilesAreFoundByTheirNames) {
    // The loop variable has to stay a reference: the lookup is compared by address with the
    // table's own entry, and a copy would never match. Two entries sharing a name would fail here
    // too.
    for (const platform::EmbeddedResource& resource : platform::EmbeddedResources()) {
        SCOPED_TRACE(resource.name);
        EXPECT_EQ(platform::FindEmbeddedResource(resource.name), &resource);
    }
    // One character short, one too many, the folder alone and nothing at all: a prefix match in
    // either direction would let one of these through.
    EXPECT_EQ(platform::FindEmbeddedResource("workspace/workspace.xm"), nullptr);
    EXPECT_EQ(platform::FindEmbeddedResource("workspace/workspace.xml2"), nullptr);
    EXPECT_EQ(platform::FindEmbeddedResource("workspace/"), nullptr);
    EXPECT_EQ(platform::FindEmbeddedResource(""), nullptr);
}

// Without libxml2 (loaded on first use) a resource file is refused with the
// library's reason and adds nothing; with it back the same file loads.
TEST(ResourceFile, WithoutTheXmlLibraryAFileIsRefusedAndSaysWhy) {
    const std::string xml =
        "<resources><stringtable><string id=\"5\">five</string></stringtable></resources>";
    ResourceModule module;
    std::string error;
    {
        // The replaced library name lasts until the closing brace, so the load that must succeed
        // has to stay outside this block.
        testing_support::MissingLibrary missing(SetXmlLibraryName);
        EXPECT_FALSE(Load(xml, module, &error));
        EXPECT_NE(error.find("The XML library could not be loaded"), std::string::npos) << error;
        EXPECT_NE(error.find(testing_support::kMissingLibrary), std::string::npos) << error;
        EXPECT_EQ(module.StringCount(), 0u);
    }
    // The earlier failure must not be remembered: the next load has to try the library again.
    ASSERT_TRUE(Load(xml, module, &error)) << error;
    EXPECT_EQ(Find(module, 5), u"five");
}
