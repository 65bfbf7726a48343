/*
 * Binds the Little CMS functions by name into one table of pointers, which the getter hands out.
 * The getter and the setter share one process-wide binding, so a new file name affects later gets,
 * while a record that stored its table pointer keeps using that.
 */
#include "foundation/codecs/lcms_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// One missing name fails the whole binding, so callers need to test only the table pointer and not
// each function in it.
bool BindLcms(void* handle, LCMS_LIBRARY& l) {
    return BindLibrarySymbol(handle, "cmsOpenProfileFromMem", l.openProfileFromMem) &&
           BindLibrarySymbol(handle, "cmsCloseProfile", l.closeProfile) &&
           BindLibrarySymbol(handle, "cmsCreate_sRGBProfile", l.createSrgbProfile) &&
           BindLibrarySymbol(handle, "cmsGetProfileContextID", l.getProfileContextID) &&
           BindLibrarySymbol(handle, "cmsCreateMultiprofileTransformTHR",
                             l.createMultiprofileTransformTHR) &&
           BindLibrarySymbol(handle, "cmsDeleteTransform", l.deleteTransform) &&
           BindLibrarySymbol(handle, "cmsDoTransform", l.doTransform) &&
           BindLibrarySymbol(handle, "cmsIsTag", l.isTag) &&
           BindLibrarySymbol(handle, "cmsReadTag", l.readTag) &&
           BindLibrarySymbol(handle, "cmsMLUgetASCII", l.mluGetASCII) &&
           BindLibrarySymbol(handle, "cmsGetProfileInfoASCII", l.getProfileInfoASCII);
}

platform::LazyLibrary<LCMS_LIBRARY>& LcmsBinding() {
    return platform::ProcessLibrary<LCMS_LIBRARY>(ZV_LCMS2_LIBRARY_FILE, "colour profile",
                                                  "lacks a function", BindLcms);
}

}  // namespace

const LCMS_LIBRARY* GetLcmsLibrary(std::string* error) {
    return LcmsBinding().Get(error);
}

// ICC records hold pointers into the table and must be released before the name changes.
void SetLcmsLibraryName(const char* fileName) {
    LcmsBinding().SetFileName(fileName);
}
