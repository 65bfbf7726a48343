#pragma once
// ZV_ADDRESS_CHECKER is defined when this build carries the address checker
// (AddressSanitizer, under clang's or gcc's spelling of the test).
#if defined(__SANITIZE_ADDRESS__)
#define ZV_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ADDRESS_CHECKER 1
#endif
#endif
