// The entry point of every test program. The program runs with the user's
// locale adopted (GTK adopts it at start-up), so the tests do the same: a
// number written in the user's locale instead of the "C" one then fails them
// when the suite runs under a decimal-comma locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // The environment names a locale that is not installed: stay in "C".
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
