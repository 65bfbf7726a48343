#pragma once
// Puts the process under a decimal-comma locale (de_DE.UTF-8), as a user's
// may be, and restores the previous one at the end.
#include "support/user_locale.h"

namespace testing_support {

class DecimalCommaLocale : public UserLocale {
public:
    DecimalCommaLocale();

    static constexpr const char* kName = kDecimalCommaLocaleName;
};

}  // namespace testing_support
