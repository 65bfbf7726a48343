#pragma once
// Puts the process under a decimal-comma locale (de_DE.UTF-8, both the C and
// the C++ global locale), as a user's may be, and restores the previous ones
// at the end. The set-up script generates the locale; a test fails when it
// is missing rather than passing without checking anything.
#include <locale>
#include <string>

namespace testing_support {

class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    static constexpr const char* kName = "de_DE.UTF-8";

private:
    std::string previousC_;
    std::locale previousCpp_;
};

}  // namespace testing_support
