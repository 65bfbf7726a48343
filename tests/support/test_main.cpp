// The entry point of every test program. The program runs with the user's
// locale adopted (GTK adopts it at start-up), so the tests do the same: a
// number written in the user's locale instead of the "C" one then fails them
// when the suite runs under a decimal-comma locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

// The sanitized build compiles the tests themselves without the checks but
// links the runtime, leak checker included.
#if defined(ZV_SANITIZER_RUNTIME)
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "platform/core/library_allocations.h"
#define ZV_LEAK_CHECKED 1
#endif

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // The environment names a locale that is not installed: stay in "C".
    }
#ifdef ZV_LEAK_CHECKED
    // fontconfig loses memory while it first reads the machine's
    // configuration, once per process. Allocation stacks are recorded with
    // the fast unwinder, which stops at the first frame inside a library
    // built without frame pointers, so no suppression could tell that loss
    // from one the program causes: the first read is done here, unchecked.
    // cairo loses the pattern behind every toy font face it makes, and text
    // drawn where no face was chosen makes the default one: kept for the
    // whole run, it is made once, here, and found in cairo's table of toy
    // faces later.
    {
        const platform::UNCHECKED_LIBRARY_ALLOCATIONS librariesOwn;
        FcInit();
        static cairo_font_face_t* const defaultFace =
            cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        static_cast<void>(defaultFace);
    }
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
