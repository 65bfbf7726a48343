#pragma once
// libxml2 is loaded on first use and set up once per process, and its global
// clean-up runs once at exit: cleaning up after each document would break
// other threads' parsers.
#include <string>

#include "platform/resources/xml_library.h"

// The library, set up; null when it cannot be loaded, and then `error`
// (when given) says why.
const XML_LIBRARY* EnsureXmlLibrary(std::string* error = nullptr);
