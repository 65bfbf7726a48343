/*
 * Turns a cut's numeric error code into what the user sees: the kind of box, a caption id, and a
 * text id or a ready string. A second function looks at the page's visible leaves to choose the
 * text for a cut that found nothing to cut. Neither keeps state between calls.
 */
#include "cutui/cut/cut_errors.h"

#include "device/devices/chunked_flush.h"
#include "device/devices/device_messages.h"
#include "model/document/page_data.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "resources/resource_ids.h"

CUT_ERROR_MESSAGE CutErrorMessage(std::int32_t code) {
    CUT_ERROR_MESSAGE message;
    // The error box with the error caption is the starting point, so most cases only choose a
    // text.
    message.captionId = res::IDS_ERROR;
    message.show = CUT_ERROR_SHOW_ERROR_BOX;
    switch (code) {
    case 0: message.show = CUT_ERROR_SHOW_NOTHING; break;
    case 6:
        message.show = CUT_ERROR_SHOW_INFORMATION;
        message.captionId = res::IDS_CUT_SESSION;
        message.textId = res::IDS_CUT_CANCELLED;
        break;
    // 18 and 19 leave textId at 0 and text empty: the show value alone selects their dialog.
    case 18: message.show = CUT_ERROR_SHOW_NOT_FOUND_DEFAULT; break;
    case 19: message.show = CUT_ERROR_SHOW_NOT_FOUND; break;
    case 1:
    case 5:
    case 12: message.textId = res::IDS_CUT_ERROR_GENERAL; break;
    case 2: message.textId = res::IDS_CUT_PATH_OFFSET_FAILED; break;
    case 7:
    case 8:
    case 9: message.textId = res::IDS_CUT_CORNERS_FAILED; break;
    case 3: message.textId = res::IDS_CUT_LOAD_MAT_PLEASE; break;
    case 10: message.textId = res::IDS_CUT_NO_COMMUNICATION; break;
    case 11: message.textId = res::IDS_CUT_USB_DRIVER; break;
    case 13: message.textId = res::IDS_CUT_COMMUNICATION_ERROR; break;
    case 14: message.textId = res::IDS_CUT_PAPER_JAMMED; break;
    case 15: message.textId = res::IDS_CUT_NO_PAPER; break;
    case 16: message.textId = res::IDS_CUT_PAPER_USED_UP; break;
    case 17: message.textId = res::IDS_CUT_TROLLEY_HIT; break;
    case 20: message.textId = res::IDS_CUT_REGMARKS_FAILED; break;
    case 22: message.textId = res::IDS_CUT_NO_SHAPES; break;
    case 23: message.textId = res::IDS_CUT_NO_DRAW_SHAPES; break;
    case 24: message.textId = res::IDS_CUT_NO_CUT_OR_DRAW_SHAPES; break;
    case 25: message.textId = res::IDS_CUT_TOO_LARGE; break;
    case 26: message.textId = res::IDS_CUT_DRIVER_MISSING; break;
    case 30: message.textId = res::IDS_CUT_START_FAILED; break;
    case DEVICE_ERROR_CONNECTION_LOST:
    case DEVICE_ERROR_OUTPUT_FILE: message.text = DeviceErrorMessage(code); break;
    // A code without a case still gets an error box with a text, so a failure does not pass
    // silently.
    default: message.textId = res::IDS_CUT_FAILED_1100; break;
    }
    return message;
}

std::uint32_t NoShapesTextId(PAGE_DATA* page) {
    if (page == nullptr || page->root == nullptr) return res::IDS_CUT_NO_SHAPES;
    std::vector<CQZ_MivoObject*> leaves;
    page->root->CollectLeaves(leaves, LEAVES_SKIP_HIDDEN);
    bool printOnly = false;
    for (CQZ_MivoObject* leaf : leaves) {
        // One visible leaf of another type settles it: print, print, cut gives the plain text at
        // the third leaf.
        if (leaf->cutDrawType != CUT_DRAW_TYPE_PRINTCUT_PRINT) return res::IDS_CUT_NO_SHAPES;
        printOnly = true;
    }
    // With no visible leaves the loop never runs, printOnly stays false and the plain text is
    // used.
    return printOnly ? res::IDS_CUT_NO_SHAPES_PRINT_ONLY : res::IDS_CUT_NO_SHAPES;
}
