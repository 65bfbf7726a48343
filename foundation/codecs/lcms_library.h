#pragma once
// Little CMS, bound at run time: loaded by the first colour conversion
// through an ICC profile, not at every start of the program. The PDF code
// links the library itself; the loader then finds that same library.
#include <lcms2.h>

#include <string>

struct LCMS_LIBRARY {
    decltype(&::cmsOpenProfileFromMem) openProfileFromMem = nullptr;
    decltype(&::cmsCloseProfile) closeProfile = nullptr;
    decltype(&::cmsCreate_sRGBProfile) createSrgbProfile = nullptr;
    decltype(&::cmsGetProfileContextID) getProfileContextID = nullptr;
    decltype(&::cmsCreateMultiprofileTransformTHR) createMultiprofileTransformTHR = nullptr;
    decltype(&::cmsDeleteTransform) deleteTransform = nullptr;
    decltype(&::cmsDoTransform) doTransform = nullptr;
    decltype(&::cmsIsTag) isTag = nullptr;
    decltype(&::cmsReadTag) readTag = nullptr;
    decltype(&::cmsMLUgetASCII) mluGetASCII = nullptr;
    decltype(&::cmsGetProfileInfoASCII) getProfileInfoASCII = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const LCMS_LIBRARY* GetLcmsLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetLcmsLibraryName(const char* fileName);
