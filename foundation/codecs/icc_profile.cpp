/*
 * Gathers an ICC profile from saved JPEG markers, reads its texts and converts pixels to sRGB
 * through Little CMS. A record is opened with a profile, prepared for a colour kind, used for any
 * number of conversions and then released. It remembers the library that made its handles, so
 * later calls on it go back to that one. CMYK also has a plain arithmetic conversion for when no
 * transform can be made.
 */
#include "foundation/codecs/icc_profile.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "foundation/codecs/lcms_library.h"

namespace {

constexpr int kApp2 = JPEG_APP0 + 2;
constexpr unsigned kIccHeaderSize = 14;  // "ICC_PROFILE\0", sequence number, count
constexpr char kIccIdentifier[12] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', '\0'};

// The length is tested before the bytes are compared. A marker that passes has at least 14 bytes,
// so callers may read bytes 12 and 13 without a check of their own.
bool IsIccMarker(const jpeg_saved_marker_ptr marker) {
    return marker->marker == kApp2 && marker->data_length >= kIccHeaderSize &&
           marker->data != nullptr &&
           std::memcmp(marker->data, kIccIdentifier, sizeof kIccIdentifier) == 0;
}

// The numbering must stay in step with kInfo in GetIccInfoText and targets in ReadIccProfileInfo.
// Zero stands for no tag and makes GetIccInfoText return null.
cmsTagSignature TagFor(int which) {
    switch (which) {
    case 0: return cmsSigProfileDescriptionTag;
    case 1: return cmsSigDeviceMfgDescTag;
    case 2: return cmsSigDeviceModelDescTag;
    case 3: return cmsSigCopyrightTag;
    default: return static_cast<cmsTagSignature>(0);
    }
}

// The library that made the record's handles, else the one loaded now.
const LCMS_LIBRARY* LibraryOf(const ICC_TRANSFORM& record) {
    return record.library != nullptr ? record.library : GetLcmsLibrary();
}

// Length (terminator included) of the English text of a multi-localised tag, 0 when absent.
cmsUInt32Number EnglishLength(const LCMS_LIBRARY& lcms, cmsHPROFILE profile, cmsTagSignature tag) {
    if (!lcms.isTag(profile, tag)) return 0;
    auto* mlu = static_cast<cmsMLU*>(lcms.readTag(profile, tag));
    if (mlu == nullptr) return 0;
    // Without a buffer the call only reports the size the text needs.
    return lcms.mluGetASCII(mlu, "en", "US", nullptr, 0);
}

}  // namespace

bool CollectJpegIccProfile(j_decompress_ptr decompressor, std::uint8_t** profile,
                           std::uint32_t* size) {
    *profile = nullptr;
    *size = 0;
    if (decompressor == nullptr || decompressor->marker_list == nullptr) return false;

    // Sequence numbers are one byte, so at most 255 pieces.
    std::array<bool, 256> seen{};
    // Both tables are indexed by sequence number, which starts at 1, so entry 0 stays unused.
    std::array<std::uint32_t, 256> lengths{};
    unsigned count = 0;
    bool found = false;
    for (jpeg_saved_marker_ptr m = decompressor->marker_list; m != nullptr; m = m->next) {
        if (!IsIccMarker(m)) continue;
        // The sequence number and the count follow the 12 identifier bytes.
        const unsigned sequence = m->data[12];
        const unsigned markers = m->data[13];
        if (!found) {
            count = markers;
            found = true;
        } else if (markers != count) {
            return false;
        }
        // With a count of 3, sequence 0 or 4 is refused, and so is a second marker numbered 2. A
        // count of 0 refuses every marker.
        if (sequence < 1 || sequence > count || seen[sequence]) return false;
        // A marker saved under a shorter length limit holds only part of its piece.
        if (m->data_length != m->original_length) return false;
        seen[sequence] = true;
        lengths[sequence] = m->data_length - kIccHeaderSize;
    }
    if (!found) return false;

    // Markers may stand in any order in the list, so each piece gets its place from its number.
    // Lengths of 100, 50 and 20 give offsets 0, 100 and 150 and a total of 170.
    std::array<std::uint32_t, 256> offsets{};
    std::uint32_t total = 0;
    for (unsigned i = 1; i <= count; ++i) {
        if (!seen[i]) return false;
        offsets[i] = total;
        total += lengths[i];  // 255 markers of under 64 KiB: no overflow
    }
    // Markers that hold nothing but their headers carry no profile.
    if (total == 0) return false;

    auto* block = static_cast<std::uint8_t*>(std::malloc(total));
    if (block == nullptr) return false;
    // The first pass has checked every ICC marker, and the block is exactly the sum of their
    // lengths, so this pass copies without further tests.
    for (jpeg_saved_marker_ptr m = decompressor->marker_list; m != nullptr; m = m->next) {
        if (!IsIccMarker(m)) continue;
        const unsigned sequence = m->data[12];
        std::memcpy(block + offsets[sequence], m->data + kIccHeaderSize, lengths[sequence]);
    }
    *profile = block;
    *size = total;
    return true;
}

bool OpenIccProfile(ICC_TRANSFORM& record, const std::uint8_t* profile, std::uint32_t size) {
    const LCMS_LIBRARY* lcms = LibraryOf(record);
    if (lcms == nullptr) return false;
    // An earlier profile is closed even if the new block then fails to open. A null or empty block
    // therefore just leaves the record without an input profile.
    if (record.inputProfile != nullptr) lcms->closeProfile(record.inputProfile);
    record.library = lcms;
    record.inputProfile =
        profile != nullptr && size != 0 ? lcms->openProfileFromMem(profile, size) : nullptr;
    return record.inputProfile != nullptr;
}

std::unique_ptr<char[]> GetIccInfoText(cmsHPROFILE profile, int which) {
    // Any number outside 0 to 3 ends here, which keeps the index into kInfo below in range.
    const cmsTagSignature tag = TagFor(which);
    if (profile == nullptr || tag == 0) return nullptr;
    const LCMS_LIBRARY* lcms = GetLcmsLibrary();
    if (lcms == nullptr) return nullptr;
    const cmsUInt32Number length = EnglishLength(*lcms, profile, tag);
    if (length == 0) return nullptr;
    static constexpr cmsInfoType kInfo[] = {cmsInfoDescription, cmsInfoManufacturer, cmsInfoModel,
                                            cmsInfoCopyright};
    // A reported length of 10 gives a buffer of 12 bytes. It starts zeroed and its last byte is
    // set to zero again after the call, so the text is terminated whatever was written.
    const cmsUInt32Number bufferSize = length + 2;
    auto text = std::make_unique<char[]>(bufferSize);
    lcms->getProfileInfoASCII(profile, kInfo[which], "en", "US", text.get(), bufferSize);
    text[bufferSize - 1] = '\0';
    return text;
}

bool ReadIccProfileInfo(cmsHPROFILE profile, ICC_PROFILE_INFO& info) {
    if (GetLcmsLibrary() == nullptr) return false;
    // The order follows the numbers GetIccInfoText takes.
    std::string* targets[] = {&info.description, &info.manufacturer, &info.model, &info.copyright};
    for (int which = 0; which < 4; ++which) {
        if (auto text = GetIccInfoText(profile, which)) *targets[which] = text.get();
    }
    return true;
}

bool PrepareIccTransform(ICC_TRANSFORM& record, int colorKind) {
    record.fallback = nullptr;
    const LCMS_LIBRARY* lcms = record.inputProfile != nullptr ? LibraryOf(record) : nullptr;
    if (lcms != nullptr) {
        record.library = lcms;
        // The sRGB profile does not depend on the colour kind, so it is made once and kept for
        // later calls on the same record.
        if (record.outputProfile == nullptr) {
            record.outputProfile = lcms->createSrgbProfile();
            if (record.outputProfile == nullptr) return false;
        }
        cmsUInt32Number inputFormat = 0;
        switch (colorKind) {
        case ICC_KIND_GRAY: inputFormat = TYPE_GRAY_8; break;
        case ICC_KIND_RGB: inputFormat = TYPE_RGB_8; break;
        case ICC_KIND_CMYK: inputFormat = TYPE_CMYK_8; break;
        default: break;
        }
        if (inputFormat != 0) {
            // Preparing a record again replaces its transform, so the old one is deleted first or
            // it would leak.
            if (record.transform != nullptr) lcms->deleteTransform(record.transform);
            cmsHPROFILE chain[2] = {record.inputProfile, record.outputProfile};
            // The transform is made in the context of the input profile. Its output is always
            // three bytes per pixel, whatever the input kind.
            record.transform = lcms->createMultiprofileTransformTHR(
                lcms->getProfileContextID(record.inputProfile), chain, 2, inputFormat, TYPE_RGB_8,
                INTENT_PERCEPTUAL, 0);
            if (record.transform != nullptr) return true;
        }
    }
    // Reached without an input profile, or when no transform could be made from it. Grey and RGB
    // input has no fallback and yields false.
    if (colorKind == ICC_KIND_CMYK) {
        record.fallback = ConvertCmykPixelToRgb;
        return true;
    }
    return false;
}

// Only the transform is used here, never the fallback, so the caller must choose between them. The
// rgb buffer needs 3 x count bytes.
void DoIccTransform(const ICC_TRANSFORM& record, const void* input, void* rgb,
                    std::uint32_t count) {
    record.library->doTransform(record.transform, input, rgb, count);
}

void ConvertCmykPixelToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb) {
    const int k = cmyk[3];
    for (int i = 0; i < 3; ++i) {
        // Zero means no ink. With k = 55 and cyan = 100, red becomes 100; with k = 200 and cyan =
        // 100, the result of -45 is clamped to 0.
        const int value = 255 - k - cmyk[i];
        rgb[i] = static_cast<std::uint8_t>(value < 0 ? 0 : value);
    }
}

void ReleaseIccProfile(ICC_TRANSFORM& record) {
    // A record without handles (every picture without a profile) leaves the
    // library unloaded. A caller's profile with the loader pointed at a
    // missing file cannot be closed.
    const bool holds = record.transform != nullptr || record.inputProfile != nullptr ||
                       record.outputProfile != nullptr;
    if (const LCMS_LIBRARY* lcms = holds ? LibraryOf(record) : nullptr) {
        if (record.transform != nullptr) lcms->deleteTransform(record.transform);
        if (record.inputProfile != nullptr) lcms->closeProfile(record.inputProfile);
        if (record.outputProfile != nullptr) lcms->closeProfile(record.outputProfile);
    }
    // Cleared handles make a second release harmless, and a cleared library lets the record take
    // whichever one is loaded at its next use.
    record.inputProfile = nullptr;
    record.outputProfile = nullptr;
    record.transform = nullptr;
    record.library = nullptr;
}
