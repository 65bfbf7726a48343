// A dialog laid out in rows with every kind of button and static, kept as
// tests/data/controls/gallery.png for review of the whole look.
#include <gtest/gtest.h>

#include "control_test_support.h"
#include "support/image_compare.h"

using namespace platform;
using namespace winsys_test;

// The controls are created from the XML text, put into mixed states and compared as one picture,
// so a change in the layout of rows or in the drawing of any kind shows here.
TEST(Gallery, RowsDialogWithEveryButtonAndStaticKind) {
    TestResources resources;
    // In the texts &amp; is XML for a single &, which marks the mnemonic letter. The icon text
    // '#2' names a resource by number, here the icon with id 2 at the end; the Cancel button's id
    // 2 is a control id and does not clash with it.
    resources.Add(
        "<dialog id='1' caption='Cut Settings' style='WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_VISIBLE'>"
        "<rows width='220' labelwidth='70'>"
        "<row><icon text='#2' width='20' height='20'/>"
        "<label text='Choose how the design is cut. Settings apply to every copy.'"
        " height='20'/></row>"
        "<pair label='&amp;Material:'><label id='10' text='Vinyl, 0.1 mm' style='SS_SUNKEN'"
        " height='10'/></pair>"
        "<group text='Blade'>"
        "<row><radio id='20' text='&amp;Standard' style='WS_GROUP|WS_TABSTOP'/>"
        "<radio id='21' text='&amp;Deep cut'/><radio id='22' text='Pen' style='WS_DISABLED'/></row>"
        "</group>"
        "<group text='Options'>"
        "<row><check id='30' text='&amp;Mirror'/><check id='31' text='&amp;Weed lines'/></row>"
        "<row><control id='32' class='BUTTON' text='Registration marks'"
        " style='BS_AUTO3STATE|WS_TABSTOP' height='10'/>"
        "<control id='33' class='BUTTON' text='Preview' "
        "style='BS_AUTOCHECKBOX|BS_PUSHLIKE|WS_TABSTOP'"
        " width='50' height='14'/></row>"
        "</group>"
        "<control class='STATIC' style='SS_ETCHEDHORZ' height='2'/>"
        "<buttons><button id='9' text='&amp;Help'/><defbutton id='1' text='Cut'/>"
        "<button id='2' text='Cancel'/></buttons>"
        "</rows></dialog>"
        "<icon id='2' file='cut.png'/>",
        {{"cut.png", DiamondPng(32, 0.15, 0.45, 0.8)}});
    HostLog log;
    HWND dialog = MakeHost(resources, log);
    ASSERT_NE(dialog, nullptr);
    // Checks 21 and clears the others in the range 20 to 22.
    CheckRadioButton(dialog, 20, 22, 21);
    CheckDlgButton(dialog, 30, BST_CHECKED);
    // The third state is open to this box because its style is BS_AUTO3STATE.
    CheckDlgButton(dialog, 32, BST_INDETERMINATE);
    CheckDlgButton(dialog, 33, BST_CHECKED);
    PumpDialog(dialog);
    cairo_surface_t* picture = headless::CaptureWindow(dialog);
    // EXPECT rather than ASSERT, so that a differing picture still lets the surface and the dialog
    // be released below.
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "controls/gallery.png"));
    cairo_surface_destroy(picture);
    DestroyWindow(dialog);
}
