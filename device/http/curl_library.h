#pragma once
// libcurl, bound at run time: it and the dozen libraries it brings (TLS,
// HTTP/2, IDN, SSH, LDAP, Kerberos, compressors) are loaded by the first
// HTTP client made, not at every start of the program.
#include <curl/curl.h>

#include <string>

struct CURL_LIBRARY {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_mime_init) mimeInit = nullptr;
    decltype(&::curl_mime_addpart) mimeAddpart = nullptr;
    decltype(&::curl_mime_name) mimeName = nullptr;
    decltype(&::curl_mime_data) mimeData = nullptr;
    decltype(&::curl_mime_filedata) mimeFiledata = nullptr;
    decltype(&::curl_mime_free) mimeFree = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

// The library, loaded and globally initialised on first use; null when it
// cannot be loaded, lacks one of the functions above or does not start. Then
// `error` (when given) says why, naming the file; the first failure is also
// written to the standard error.
const CURL_LIBRARY* GetCurlLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while no client
// of the earlier library is in use.
void SetCurlLibraryName(const char* fileName);
