/*
 * Switches both global locales on construction and restores them on destruction, even when the
 * named one was missing.
 */
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace testing_support {

UserLocale::UserLocale(const char* name)
    : previousC_(std::setlocale(LC_ALL, nullptr)), previousCpp_(std::locale()) {
    try {
        std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << name << " is not installed; scripts/setup.sh generates it";
        return;
    }
    std::setlocale(LC_ALL, name);
    adopted_ = true;
}

UserLocale::~UserLocale() {
    // Setting a named C++ locale also sets the C one, so the C locale is restored last.
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace testing_support
