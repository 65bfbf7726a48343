#pragma once
// Puts the process under a named locale (both the C and the C++ global
// locale), as a user's may be, and restores the previous ones at the end. The
// set-up script generates the locales named here; a test fails when one is
// missing rather than passing without checking anything.
#include <locale>
#include <string>

namespace testing_support {

// Writes numbers with a decimal comma.
constexpr const char* kDecimalCommaLocaleName = "de_DE.UTF-8";
// Folds case unlike ASCII: 'i' upper-cases to U+0130 and 'I' lower-cases to
// U+0131.
constexpr const char* kDottedCapitalILocaleName = "tr_TR.UTF-8";

class UserLocale {
public:
    explicit UserLocale(const char* name);
    ~UserLocale();
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    // False when the locale is not installed (the test has then failed).
    bool adopted() const { return adopted_; }

private:
    std::string previousC_;
    std::locale previousCpp_;
    bool adopted_ = false;
};

}  // namespace testing_support
