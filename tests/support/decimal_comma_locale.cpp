#include "support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace testing_support {

DecimalCommaLocale::DecimalCommaLocale()
    : previousC_(std::setlocale(LC_ALL, nullptr)), previousCpp_(std::locale()) {
    try {
        std::locale::global(std::locale(kName));
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << kName << " is not installed; scripts/setup.sh generates it";
        return;
    }
    std::setlocale(LC_ALL, kName);
    EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace testing_support
