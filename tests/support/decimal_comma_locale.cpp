/*
 * Leaves the switch to the base class and, once adopted, expects a comma as decimal point.
 */
#include "support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testing_support {

DecimalCommaLocale::DecimalCommaLocale() : UserLocale(kName) {
    if (adopted()) {
        EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
    }
}

}  // namespace testing_support
