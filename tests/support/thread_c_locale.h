#pragma once
// Puts the calling thread under the "C" locale while it lives, whatever the
// process's: for tests that write or read their own number texts with the C
// library (snprintf, sscanf) to hand to outside tools or compare with them.
#include <clocale>
#include <locale.h>

namespace testing_support {

class ThreadCLocale {
public:
    ThreadCLocale() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(c_)) {}
    ~ThreadCLocale() {
        uselocale(previous_);
        freelocale(c_);
    }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

}  // namespace testing_support
