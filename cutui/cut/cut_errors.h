#pragma once
// What the user is shown for a failed cut's error code.
#include <cstdint>
#include <string>

enum CUT_ERROR_SHOW : std::int32_t {
    CUT_ERROR_SHOW_NOTHING,            // code 0
    CUT_ERROR_SHOW_INFORMATION,        // the cancelled cut: an information box
    CUT_ERROR_SHOW_NOT_FOUND_DEFAULT,  // the cutter-not-found dialog of the default model
    CUT_ERROR_SHOW_NOT_FOUND,          // the cutter-not-found dialog of the cutter's model
    CUT_ERROR_SHOW_ERROR_BOX,          // "Error" with the text
};

struct CUT_ERROR_MESSAGE {
    CUT_ERROR_SHOW show = CUT_ERROR_SHOW_NOTHING;
    // The caption's and the text's string ids (0: the text below).
    std::uint32_t captionId = 0;
    std::uint32_t textId = 0;
    std::u16string text;
};

CUT_ERROR_MESSAGE CutErrorMessage(std::int32_t errorCode);

struct PAGE_DATA;

// The text that says a cut found nothing to cut: the plain one, or, when the
// page's visible shapes are all set to "Print only" (as imported designs
// come in), one that says so and where to change it.
std::uint32_t NoShapesTextId(PAGE_DATA* page);
