/*
 * Loads small resource files written as XML and checks the dialogs, strings and pictures that can
 * then be found in a ResourceModule. Most tests pass a body through Load, which wraps it and hands
 * it over from memory, then look the dialog up by id and compare its items in the order they were
 * written. The picture test works with real files in a temporary folder, because picture names are
 * resolved against the folder of the XML file. The style word test calls the parser directly.
 * Loads and lookups are asserted before their results are used, since the later lines follow the
 * pointers. Expected positions are mostly written as sums, so that each part of the layout can be
 * seen.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/resource_file.h"
#include "platform/resources/style_words.h"
#include "support/image_canvas.h"
#include "support/temp_dir.h"

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::LoadResourceData;
using platform::ResourceModule;

namespace {

// WS_CHILD (0x40000000) together with WS_VISIBLE (0x10000000), which all the items of the first
// test are expected to carry.
constexpr std::uint32_t kChildVisible = 0x50000000;

std::string Wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<resources>" + body + "</resources>";
}

// The wrapped text is a local and is gone when this returns, while the tests read the module
// afterwards; what was loaded must not point into it. `error` may be left null by callers that do
// not need the reason.
bool Load(const std::string& body, ResourceModule& module, std::string* error = nullptr) {
    const std::string xml = Wrap(body);
    return LoadResourceData(xml.data(), xml.size(), module, error);
}

struct Box {
    int x, y, width, height;
};

// The trace names the item, because one test calls this many times and the numbers alone would not
// tell which box is off. All four values are checked even if the first differs.
void ExpectBox(const DialogItemTemplate& item, Box expected) {
    SCOPED_TRACE("item " + std::to_string(item.id));
    EXPECT_EQ(item.x, expected.x);
    EXPECT_EQ(item.y, expected.y);
    EXPECT_EQ(item.width, expected.width);
    EXPECT_EQ(item.height, expected.height);
}

// A 4 x 3 PNG written by cairo.
std::string WritePng(const testing_support::TempDir& dir, const std::string& name) {
    const testing_support::ImageCanvas picture(4, 3);
    const std::string path = (dir / name).string();
    // A name may contain a folder, as in icons/cutter.png, and cairo does not create folders when
    // it writes.
    std::filesystem::create_directories((dir / name).parent_path());
    cairo_surface_write_to_png(picture.surface, path.c_str());
    return path;
}

}  // namespace

TEST(DialogTemplates, ExplicitItemsKeepTheirPlacesAndGetTheirKindsStyles) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(
        Load("<dialog id='612' caption='Cut' style='WS_POPUP|WS_CAPTION|DS_MODALFRAME'"
             " exstyle='WS_EX_TOPMOST' x='5' y='6' width='220' height='120' font='Sans'"
             " fontsize='9'>"
             "<label id='100' text='&amp;Name:' x='7' y='9' width='40' height='8'/>"
             "<edit id='101' x='50' y='7' width='160'/>"
             "<check id='102' text='Mirror' x='7' y='30' width='60' style='~WS_TABSTOP'/>"
             "<radio id='103' text='A' x='7' y='45' width='60' style='WS_GROUP'/>"
             "<defbutton id='1' text='OK' x='100' y='100'/>"
             "<control id='104' class='msctls_trackbar32' style='TBS_AUTOTICKS'"
             " x='7' y='60' width='100' height='15'/>"
             "</dialog>",
             module, &error))
        << error;
    const DialogTemplate* dialog = module.FindDialog(612);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, u"Cut");
    // In order WS_POPUP, WS_CAPTION and DS_MODALFRAME as given in the XML, then the font bit,
    // 0x80C000C0 in all. The comparison is exact, so a style bit added on the quiet would fail it.
    EXPECT_EQ(dialog->style, 0x80000000u | 0x00C00000u | 0x80u | 0x40u);  // DS_SETFONT from font=
    EXPECT_EQ(dialog->exStyle, 0x8u);
    EXPECT_EQ(dialog->fontFace, u"Sans");
    EXPECT_EQ(dialog->fontPointSize, 9);
    EXPECT_EQ(dialog->x, 5);
    EXPECT_EQ(dialog->width, 220);
    EXPECT_EQ(dialog->height, 120);
    ASSERT_EQ(dialog->items.size(), 6u);
    struct Expected {
        std::u16string className;
        std::uint32_t style;
        std::uint32_t exStyle;
        Box box;
    };
    // Sizes the XML leaves out come from the kind of item: 12 high for an edit, 10 for a check or
    // radio, 50 x 14 for a button. A style attribute adjusts the bits of the kind: the radio keeps
    // its 0x9 and gains WS_GROUP (0x20000), while ~WS_TABSTOP leaves the check without 0x10000.
    // The plain control gets its class and style from the XML, with no tab stop added.
    const Expected expected[] = {
        {u"STATIC", kChildVisible, 0, {7, 9, 40, 8}},
        {u"EDIT", kChildVisible | 0x10000 | 0x80, 0x200, {50, 7, 160, 12}},
        {u"BUTTON", kChildVisible | 0x3, 0, {7, 30, 60, 10}},
        {u"BUTTON", kChildVisible | 0x9 | 0x20000, 0, {7, 45, 60, 10}},
        {u"BUTTON", kChildVisible | 0x1 | 0x10000, 0, {100, 100, 50, 14}},
        {u"msctls_trackbar32", kChildVisible | 0x1, 0, {7, 60, 100, 15}},
    };
    // Runs over the table of six rows; the size asserted above keeps the index inside the items.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DialogItemTemplate& item = dialog->items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.style, expected[i].style);
        EXPECT_EQ(item.exStyle, expected[i].exStyle);
        ExpectBox(item, expected[i].box);
    }
    // &amp;amp; is the XML spelling of one ampersand, which stays in the text as the mark before
    // the mnemonic letter.
    EXPECT_EQ(dialog->items[0].text, u"&Name:");
}

TEST(DialogTemplates, RowsResolveToPositionsAndFitTheDialog) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(
        Load("<dialog id='5' caption='Layout'>"
             "<rows margin='7' spacing='4' labelwidth='40' width='150'>"
             "<pair label='Copies:'><edit id='10'/></pair>"
             "<row><check id='11' text='A'/><check id='12' text='B'/>"
             "<button id='13' text='More'/></row>"
             "<group id='14' text='Speed'><radio id='15' text='Slow'/></group>"
             "<buttons><defbutton id='1' text='OK'/><button id='2' text='Cancel'/></buttons>"
             "</rows></dialog>",
             module, &error))
        << error;
    const DialogTemplate* dialog = module.FindDialog(5);
    ASSERT_NE(dialog, nullptr);
    // The pair gives two items (its label and its edit), the row three, the group its box and one
    // radio, and the buttons two: 2 + 3 + 2 + 2 = 9. The box comes before its content.
    ASSERT_EQ(dialog->items.size(), 9u);
    // Pair at y 7: the 12-high edit sets the row; the 8-high label is centred (+2).
    ExpectBox(dialog->items[0], {7, 9, 40, 8});
    EXPECT_EQ(dialog->items[0].className, u"STATIC");
    // The edit takes what the label and the gap leave of the 150: it starts at 51, is 106 wide and
    // so ends at 157, the right edge of the rows.
    ExpectBox(dialog->items[1], {7 + 40 + 4, 7, 150 - 40 - 4, 12});
    // Row at y 7 + 12 + 4 = 23, 14 high (the button): the checks share
    // 150 - 50 - 2 * 4 = 92, 46 each, centred (+2); the button keeps 50.
    ExpectBox(dialog->items[2], {7, 25, 46, 10});
    ExpectBox(dialog->items[3], {7 + 46 + 4, 25, 46, 10});
    // The button starts at 107 and ends at 157, so the two checks, the gaps and the button fill
    // the row exactly.
    ExpectBox(dialog->items[4], {7 + 2 * (46 + 4), 23, 50, 14});
    // Group at y 23 + 14 + 4 = 41: content starts 11 lower, 7 in from the sides;
    // its one 10-high row ends at 62, and the box ends 7 below: 41 + 28.
    ExpectBox(dialog->items[5], {7, 41, 150, 28});
    // The group takes 7 from each side of its content: 7 + 7 = 14 for x and 150 - 14 = 136 for the
    // width.
    ExpectBox(dialog->items[6], {14, 52, 136, 10});
    // Buttons at y 41 + 28 + 4 = 73, packed to the right edge (157).
    ExpectBox(dialog->items[7], {157 - 50 - 4 - 50, 73, 50, 14});
    // The last button touches the right edge at 107, and the one before it ends 4 short of that,
    // from 53 to 103.
    ExpectBox(dialog->items[8], {157 - 50, 73, 50, 14});
    // The dialog gives no size of its own, so it is fitted: 150 with a margin on each side is 164
    // wide, and the buttons end at 87, which with the bottom margin makes 94 high.
    EXPECT_EQ(dialog->width, 150 + 2 * 7);
    EXPECT_EQ(dialog->height, 73 + 14 + 7);
}

// A drop-down list in a layout sits in its row at the field's height; its
// template height also holds the room of the list below it, unless given.
TEST(DialogTemplates, DropDownListsInRowsGetRoomForTheirList) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(Load("<dialog id='5' caption='Lists'>"
                     "<rows margin='7' spacing='4' labelwidth='40' width='150'>"
                     "<pair label='Port:'><combo id='10'/></pair>"
                     "<row><label text='Mode:' width='40'/><combo id='11'/></row>"
                     "<row><combo id='12' height='30'/></row>"
                     "<check id='13' text='After'/>"
                     "</rows></dialog>",
                     module, &error))
        << error;
    const DialogTemplate* dialog = module.FindDialog(5);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->items.size(), 6u);
    // The field is 12 high and the list below it gets 88, so the template says 100. The row still
    // counts as 12, which puts the next one at 7 + 12 + 4 = 23.
    ExpectBox(dialog->items[1], {7 + 40 + 4, 7, 150 - 40 - 4, 12 + 88});
    // In a plain row the combo has no width of its own and takes what the label of 40 and the gap
    // leave, just as in the pair above.
    ExpectBox(dialog->items[3], {7 + 40 + 4, 23, 150 - 40 - 4, 12 + 88});
    // The rows below follow the fields, not the lists.
    ExpectBox(dialog->items[4], {7, 39, 150, 30});
    // A height given in the XML is used as it stands: the combo is 30 high, with no 88 added, and
    // its row is 30 high as well. That puts the check at 73.
    ExpectBox(dialog->items[5], {7, 39 + 30 + 4, 150, 10});
}

TEST(DialogTemplates, RowsThatDoNotFitStayInsideTheDialog) {
    struct Case {
        const char* name;
        const char* rows;
        std::vector<Box> boxes;
    };
    // The rows get 89 - 2 * 7 = 75, but the two buttons need 104. Packed to the right edge at 82
    // they would start at 82 - 104 = -22, so the start is held at the left margin instead.
    const Case cases[] = {
        // 50 + 4 + 50 does not fit 89 - 2 * 7: the row runs on to the right.
        {"buttons wider than the rows",
         "<buttons><defbutton id='1' text='OK'/><button id='2' text='Cancel'/></buttons>",
         {{7, 7, 50, 14}, {7 + 50 + 4, 7, 50, 14}}},
        // 11 above the content and 7 below it, with no spacing to take off.
        {"group without rows",
         "<group id='3' text='Empty'> <!-- nothing yet --> </group>",
         {{7, 7, 89 - 2 * 7, 11 + 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceModule module;
        std::string error;
        // The spacing is large on purpose. Taken off the end of an empty group it would turn its
        // height of 18 into -82. It also shows that the gap between the buttons stays 4 whatever
        // the spacing between rows is.
        ASSERT_TRUE(Load(std::string("<dialog id='5' width='89'><rows spacing='100'>") + c.rows +
                             "</rows></dialog>",
                         module, &error))
            << error;
        const DialogTemplate* dialog = module.FindDialog(5);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->items.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) ExpectBox(dialog->items[i], c.boxes[i]);
    }
}

TEST(DialogTemplates, StyleWordsParseAndRefuseUnknownWords) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t start;
        std::uint32_t result;
    };
    // Words are joined by bars, may have spaces around them, and may be hexadecimal or decimal
    // numbers; a leading ~ clears bits, so 0x10003 without WS_TABSTOP leaves 0x3. A known word
    // with a letter too many, 0x without digits and an empty place between two bars are refused.
    const Case cases[] = {
        {"WS_TABSTOP|BS_AUTOCHECKBOX", true, 0, 0x10003},
        {" WS_GROUP | 0x4 ", true, 0, 0x20004},
        {"~WS_TABSTOP", true, 0x10003, 0x3},
        {"12", true, 0, 12},
        {"WS_TABSTOPX", false, 7, 7},
        {"0x", false, 7, 7},
        {"A||B", false, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from the bits of the case, not from 0: clearing needs something to clear, and a
        // refused text must leave the 7 as it was.
        std::uint32_t bits = c.start;
        EXPECT_EQ(platform::ApplyStyleWords(c.text, bits), c.ok);
        EXPECT_EQ(bits, c.result);
    }
}

TEST(DialogTemplates, BadAndHostileTemplatesAreRefusedWhole) {
    std::string manyItems = "<dialog id='1'>";
    // Each label is fine by itself; it is the number of them that has to be refused.
    for (int i = 0; i < 1100; ++i) manyItems += "<label x='1'/>";
    manyItems += "</dialog>";
    std::string deep = "<dialog id='1'><rows>";
    // The twelve groups are properly closed below, so the XML is well formed and the depth is what
    // is left to refuse.
    for (int i = 0; i < 12; ++i) deep += "<group text='g'>";
    deep += "<label/>";
    for (int i = 0; i < 12; ++i) deep += "</group>";
    deep += "</rows></dialog>";
    std::string tall = "<dialog id='1'><rows>";
    // A button row is 14 high, so 400 of them come to 5600 even before any spacing.
    for (int i = 0; i < 400; ++i) tall += "<row><button/></row>";
    tall += "</rows></dialog>";
    // Several bodies go too far by adding up: a button of 4096 beside one of the usual 50 makes a
    // row of at least 4146, and rows of 4096 with margins of 100 need a dialog 4296 wide. In
    // "twice" each dialog could stand alone, and the repeated id is the trouble.
    const std::pair<const char*, std::string> cases[] = {
        {"no id", "<dialog caption='x'/>"},
        {"id too large", "<dialog id='70000'/>"},
        {"twice", "<dialog id='3'/><dialog id='3'/>"},
        {"unknown style word", "<dialog id='1' style='WS_NOTHING'/>"},
        {"item style", "<dialog id='1'><button style='BS_MAYBE'/></dialog>"},
        {"negative size", "<dialog id='1' width='-5'/>"},
        {"huge coordinate", "<dialog id='1'><label x='99999'/></dialog>"},
        {"not a number", "<dialog id='1'><label x='1e3'/></dialog>"},
        {"unknown item", "<dialog id='1'><blink/></dialog>"},
        {"control without class", "<dialog id='1'><control id='4'/></dialog>"},
        {"empty pair", "<dialog id='1'><rows><pair label='x'/></rows></dialog>"},
        {"too many items", manyItems},
        {"nested too deeply", deep},
        {"taller than a dialog", tall},
        {"row wider than a dialog",
         "<dialog id='1'><rows><row><button width='4096'/><button/></row></rows></dialog>"},
        {"fitted dialog too wide", "<dialog id='1'><rows width='4096' margin='100'/></dialog>"},
        {"fitted dialog too tall", "<dialog id='1'><rows y='4096' margin='100'/></dialog>"},
        {"pair wider than a dialog",
         "<dialog id='1'><rows labelwidth='4096' width='4096'><pair><edit/></pair></rows>"
         "</dialog>"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        // A new module for each case, so nothing from an earlier body can affect the checks.
        ResourceModule module;
        std::string error;
        // A good string goes ahead of each bad body. A loader that added things as it met them
        // would have stored it before reaching the error, and the string count below would show
        // it.
        EXPECT_FALSE(Load("<stringtable><string id='1'>kept out</string></stringtable>" + body,
                          module, &error));
        EXPECT_FALSE(error.empty());
        // Nothing of a refused file is added.
        EXPECT_EQ(module.StringCount(), 0u);
        EXPECT_EQ(module.FindDialog(1), nullptr);
    }
}

TEST(DialogTemplates, BundlePicturesComeFromTheBundleFolderOnly) {
    testing_support::TempDir dir;
    // The XML files will sit in bundle/, next to icons/ and outside.png. Since outside.png is a
    // real picture, refusing ../outside.png has to come from its place and not from its bytes.
    WritePng(dir, "icons/cutter.png");
    WritePng(dir, "outside.png");
    // Has the right ending but not the bytes of a PNG, so a check of the name alone would let it
    // through.
    dir.write("icons/fake.png", "not a png at all");
    const std::string good =
        "<icon id='5' file='icons/cutter.png'/>"
        "<cursor id='6' file='icons/cutter.png' hotx='2' hoty='1'/>"
        "<picture id='7' file='icons/cutter.png'/>";
    dir.write("bundle/lang.xml", Wrap(good));
    // Comes after the XML is written, because copying a folder creates the target but not its
    // parent, so bundle/ has to exist already.
    std::filesystem::copy(dir / "icons", dir / "bundle/icons");
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(platform::LoadResourceFile((dir / "bundle/lang.xml").string(), module, &error))
        << error;
    const platform::PictureResource* cursor = module.FindPicture(platform::PictureKind::Cursor, 6);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->hotX, 2);
    EXPECT_EQ(cursor->hotY, 1);
    EXPECT_NE(module.FindPicture(platform::PictureKind::Icon, 5), nullptr);
    EXPECT_NE(module.FindPicture(platform::PictureKind::Picture, 7), nullptr);
    // Ids count within a kind: 7 was loaded as a picture, so asking for an icon with that id finds
    // nothing.
    EXPECT_EQ(module.FindPicture(platform::PictureKind::Icon, 7), nullptr);

    const std::pair<const char*, std::string> refused[] = {
        {"parent folder", "<icon id='1' file='../outside.png'/>"},
        {"absolute", "<icon id='1' file='/etc/passwd.png'/>"},
        {"not png name", "<icon id='1' file='icons/cutter.bmp'/>"},
        {"missing", "<icon id='1' file='icons/none.png'/>"},
        {"not png bytes", "<icon id='1' file='icons/fake.png'/>"},
        {"hot spot", "<cursor id='1' file='icons/cutter.png' hotx='-1'/>"},
    };
    for (const auto& [name, body] : refused) {
        SCOPED_TRACE(name);
        dir.write("bundle/bad.xml", Wrap(body));
        // The file is already there from the copy of the whole folder and from each earlier pass.
        // Without overwrite_existing the copy would throw.
        std::filesystem::copy(dir / "icons/fake.png", dir / "bundle/icons/fake.png",
                              std::filesystem::copy_options::overwrite_existing);
        ResourceModule bad;
        EXPECT_FALSE(platform::LoadResourceFile((dir / "bundle/bad.xml").string(), bad, &error));
    }
}

TEST(DialogTemplates, AttributeValuesReadWithTheirReferencesResolved) {
    // Values are taken from the parsed tree in place: references inside them,
    // empty values and absent attributes must read as the parser gives them.
    ResourceModule module;
    std::string error;
    // The references stand inside numbers as well as texts: 1&amp;#50; reads as 12, 0x1&amp;#48;
    // as 0x10, which is 16, &amp;#55; as 7 and &amp;#x33; as 3. A reader that took the raw
    // characters would miss these ids.
    ASSERT_TRUE(Load("<stringtable><string id='1&#50;'>twelve</string></stringtable>"
                     "<dialog id='0x1&#48;' caption='Save &amp; &#x263A; &lt;x&gt;' font=''"
                     " x='&#55;' width='90'>"
                     "<button id='&#x33;' text='A&#10;B' x='4' y='5'/>"
                     "</dialog>",
                     module, &error))
        << error;
    std::u16string text;
    ASSERT_TRUE(module.FindString(12, text));
    EXPECT_EQ(text, u"twelve");
    const DialogTemplate* dialog = module.FindDialog(16);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, u"Save & \u263A <x>");
    EXPECT_EQ(dialog->x, 7);
    EXPECT_EQ(dialog->width, 90);
    EXPECT_EQ(dialog->fontPointSize, 8);  // absent: the default
    EXPECT_TRUE(dialog->style & 0x0040);  // an empty font is still a font given
    EXPECT_EQ(dialog->fontFace, u"");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].id, 3u);
    // The line break is written as a reference because XML turns a plain one inside an attribute
    // into a space.
    EXPECT_EQ(dialog->items[0].text, u"A\nB");
}
