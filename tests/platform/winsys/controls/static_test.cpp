/*
 * Builds dialogs from XML text and checks how their static controls report clicks, own their icons
 * and are drawn. The fixture wraps the items of a test in a dialog, adds one icon resource, and
 * creates the dialog with a log of the commands it receives. Clicks are followed by a run of the
 * dialog's messages before the log is read, and each test destroys its dialog at the end.
 */
#include <gtest/gtest.h>

#include "control_test_support.h"
#include "platform/winsys/controls/button_messages.h"
#include "support/image_compare.h"

using namespace platform;
using namespace winsys_test;

namespace {

class StaticTest : public ::testing::Test {
protected:
    // Items are spliced in as markup, so an ampersand in a caption must be written as an entity.
    // Icon 7 is a generated 24-pixel image that items can name as '#7'.
    HWND Host(const std::string& items) {
        resources.Add(
            "<dialog id='1' caption='Statics' width='240' height='130'"
            " style='WS_POPUP|WS_CAPTION|WS_VISIBLE'>" +
                items + "</dialog><icon id='7' file='i.png'/>",
            {{"i.png", DiamondPng(24, 0.7, 0.2, 0.6)}});
        return MakeHost(resources, log);
    }

    TestResources resources;
    HostLog log;
};

}  // namespace

TEST_F(StaticTest, OnlyNotifyingStaticsReportClicks) {
    HWND dialog = Host(
        "<label id='10' text='Quiet' x='5' y='5' width='60' height='10'/>"
        "<label id='11' text='Link' x='5' y='20' width='60' height='10' style='SS_NOTIFY'/>");
    ClickCentre(GetDlgItem(dialog, 10));
    PumpDialog(dialog);
    EXPECT_TRUE(log.commands.empty());
    ClickCentre(GetDlgItem(dialog, 11));
    PumpDialog(dialog);
    // The log is not cleared between the clicks, so a single entry for 11 also shows that the
    // quiet label sent nothing late.
    const std::vector<std::pair<int, int>> expected{{11, STN_CLICKED}};
    EXPECT_EQ(log.commands, expected);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 10, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    DestroyWindow(dialog);
}

TEST_F(StaticTest, IconStaticsLoadTheirIconAndSwapImages) {
    HWND dialog = Host(
        "<icon id='20' text='#7' x='5' y='5'/>"
        "<icon id='21' text='#99' x='40' y='5'/>");
    HWND icon = GetDlgItem(dialog, 20);
    HICON loaded = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
    // The rest of the test measures and later destroys this handle, so it stops here if no icon
    // was loaded.
    ASSERT_NE(loaded, nullptr);
    SIZE size;
    GetIconSize(loaded, &size);
    EXPECT_EQ(size.cx, 24);
    RECT rect;
    GetClientRect(icon, &rect);
    EXPECT_EQ(rect.right, 24);  // sized to its icon
    // A missing icon leaves the item empty; the dialog is still made.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 21, STM_GETICON, 0, 0), 0);
    HICON other = SystemIcon(IDI_INFORMATION);
    // Setting an icon answers the one it replaces, and the control no longer uses that one. The
    // system icon put in its place is shared and is not destroyed here.
    EXPECT_EQ(SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(other), 0),
              reinterpret_cast<LRESULT>(loaded));
    EXPECT_EQ(SendMessageW(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(other));
    DestroyIcon(loaded);  // handed back to us
    DestroyWindow(dialog);
}

TEST_F(StaticTest, EveryKindRendersAsExpected) {
    // The ampersand before a letter underlines that letter, except with SS_NOPREFIX, where it is
    // shown as it stands. The last item must remain the SS_ICON control, because it is found by
    // its place and not by an id.
    HWND dialog = Host(
        "<label text='Left &amp;text that wraps onto a second line' x='5' y='5' width='70'"
        " height='20'/>"
        "<label text='Centred' x='80' y='5' width='70' style='SS_CENTER'/>"
        "<label text='Right' x='155' y='5' width='70' style='SS_RIGHT'/>"
        "<label text='No &amp;prefix' x='80' y='17' width='70' style='SS_NOPREFIX'/>"
        "<label text='Disabled' x='155' y='17' width='70' style='WS_DISABLED'/>"
        "<label text='Sunken' x='5' y='32' width='70' height='10' style='SS_SUNKEN'/>"
        "<control class='STATIC' style='SS_ETCHEDHORZ' x='5' y='50' width='220' height='2'/>"
        "<control class='STATIC' style='SS_ETCHEDVERT' x='230' y='5' width='2' height='110'/>"
        "<control class='STATIC' style='SS_ETCHEDFRAME' x='5' y='58' width='40' height='25'/>"
        "<control class='STATIC' style='SS_BLACKRECT' x='50' y='58' width='20' height='12'/>"
        "<control class='STATIC' style='SS_GRAYRECT' x='75' y='58' width='20' height='12'/>"
        "<control class='STATIC' style='SS_WHITERECT' x='100' y='58' width='20' height='12'/>"
        "<control class='STATIC' style='SS_BLACKFRAME' x='50' y='73' width='20' height='12'/>"
        "<control class='STATIC' style='SS_GRAYFRAME' x='75' y='73' width='20' height='12'/>"
        "<control class='STATIC' style='SS_WHITEFRAME' x='100' y='73' width='20' height='12'/>"
        "<icon text='#7' x='130' y='58'/>"
        "<control class='STATIC' style='SS_ICON|SS_CENTERIMAGE' x='160' y='58' width='40'"
        " height='30'/>");
    // Goes from the dialog's first child to the last of its siblings, which relies on the children
    // being in the order of the markup.
    HWND last = GetWindow(GetWindow(dialog, GW_CHILD), GW_HWNDLAST);  // the centred icon
    ASSERT_NE(last, nullptr);
    // The centred item has no icon of its own in the markup, so it is given one here, before the
    // messages are run and the picture is taken.
    SendMessageW(last, STM_SETICON, reinterpret_cast<WPARAM>(SystemIcon(IDI_ERROR)), 0);
    PumpDialog(dialog);
    cairo_surface_t* picture = headless::CaptureWindow(dialog);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "controls/statics.png"));
    cairo_surface_destroy(picture);
    DestroyWindow(dialog);
}
