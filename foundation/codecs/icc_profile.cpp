#include "foundation/codecs/icc_profile.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kApp2 = JPEG_APP0 + 2;
constexpr unsigned kIccHeaderSize = 14;  // "ICC_PROFILE\0", sequence number, count
constexpr char kIccIdentifier[12] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', '\0'};

bool IsIccMarker(const jpeg_saved_marker_ptr marker) {
    return marker->marker == kApp2 && marker->data_length >= kIccHeaderSize &&
           marker->data != nullptr &&
           std::memcmp(marker->data, kIccIdentifier, sizeof kIccIdentifier) == 0;
}

cmsTagSignature TagFor(int which) {
    switch (which) {
    case 0: return cmsSigProfileDescriptionTag;
    case 1: return cmsSigDeviceMfgDescTag;
    case 2: return cmsSigDeviceModelDescTag;
    case 3: return cmsSigCopyrightTag;
    default: return static_cast<cmsTagSignature>(0);
    }
}

// Length (terminator included) of the English text of a multi-localised tag, 0 when absent.
cmsUInt32Number EnglishLength(cmsHPROFILE profile, cmsTagSignature tag) {
    if (!cmsIsTag(profile, tag)) return 0;
    auto* mlu = static_cast<cmsMLU*>(cmsReadTag(profile, tag));
    if (mlu == nullptr) return 0;
    return cmsMLUgetASCII(mlu, "en", "US", nullptr, 0);
}

}  // namespace

bool CollectJpegIccProfile(j_decompress_ptr decompressor, std::uint8_t** profile,
                           std::uint32_t* size) {
    *profile = nullptr;
    *size = 0;
    if (decompressor == nullptr || decompressor->marker_list == nullptr) return false;

    // Sequence numbers are one byte, so at most 255 pieces.
    std::array<bool, 256> seen{};
    std::array<std::uint32_t, 256> lengths{};
    unsigned count = 0;
    bool found = false;
    for (jpeg_saved_marker_ptr m = decompressor->marker_list; m != nullptr; m = m->next) {
        if (!IsIccMarker(m)) continue;
        const unsigned sequence = m->data[12];
        const unsigned markers = m->data[13];
        if (!found) {
            count = markers;
            found = true;
        } else if (markers != count) {
            return false;
        }
        if (sequence < 1 || sequence > count || seen[sequence]) return false;
        // A marker saved under a shorter length limit holds only part of its piece.
        if (m->data_length != m->original_length) return false;
        seen[sequence] = true;
        lengths[sequence] = m->data_length - kIccHeaderSize;
    }
    if (!found) return false;

    std::array<std::uint32_t, 256> offsets{};
    std::uint32_t total = 0;
    for (unsigned i = 1; i <= count; ++i) {
        if (!seen[i]) return false;
        offsets[i] = total;
        total += lengths[i];  // 255 markers of under 64 KiB: no overflow
    }
    if (total == 0) return false;

    auto* block = static_cast<std::uint8_t*>(std::malloc(total));
    if (block == nullptr) return false;
    for (jpeg_saved_marker_ptr m = decompressor->marker_list; m != nullptr; m = m->next) {
        if (!IsIccMarker(m)) continue;
        const unsigned sequence = m->data[12];
        std::memcpy(block + offsets[sequence], m->data + kIccHeaderSize, lengths[sequence]);
    }
    *profile = block;
    *size = total;
    return true;
}

std::unique_ptr<char[]> GetIccInfoText(cmsHPROFILE profile, int which) {
    const cmsTagSignature tag = TagFor(which);
    if (profile == nullptr || tag == 0) return nullptr;
    const cmsUInt32Number length = EnglishLength(profile, tag);
    if (length == 0) return nullptr;
    static constexpr cmsInfoType kInfo[] = {cmsInfoDescription, cmsInfoManufacturer, cmsInfoModel,
                                            cmsInfoCopyright};
    const cmsUInt32Number bufferSize = length + 2;
    auto text = std::make_unique<char[]>(bufferSize);
    cmsGetProfileInfoASCII(profile, kInfo[which], "en", "US", text.get(), bufferSize);
    text[bufferSize - 1] = '\0';
    return text;
}

bool ReadIccProfileInfo(cmsHPROFILE profile, ICC_PROFILE_INFO& info) {
    std::string* targets[] = {&info.description, &info.manufacturer, &info.model, &info.copyright};
    for (int which = 0; which < 4; ++which) {
        if (auto text = GetIccInfoText(profile, which)) *targets[which] = text.get();
    }
    return true;
}

bool PrepareIccTransform(ICC_TRANSFORM& record, int colorKind) {
    record.fallback = nullptr;
    if (record.inputProfile != nullptr) {
        if (record.outputProfile == nullptr) {
            record.outputProfile = cmsCreate_sRGBProfile();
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
            if (record.transform != nullptr) cmsDeleteTransform(record.transform);
            cmsHPROFILE chain[2] = {record.inputProfile, record.outputProfile};
            record.transform = cmsCreateMultiprofileTransformTHR(
                cmsGetProfileContextID(record.inputProfile), chain, 2, inputFormat, TYPE_RGB_8,
                INTENT_PERCEPTUAL, 0);
            if (record.transform != nullptr) return true;
        }
    }
    if (colorKind == ICC_KIND_CMYK) {
        record.fallback = ConvertCmykPixelToRgb;
        return true;
    }
    return false;
}

void ConvertCmykPixelToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb) {
    const int k = cmyk[3];
    for (int i = 0; i < 3; ++i) {
        const int value = 255 - k - cmyk[i];
        rgb[i] = static_cast<std::uint8_t>(value < 0 ? 0 : value);
    }
}

void ReleaseIccProfile(ICC_TRANSFORM& record) {
    if (record.transform != nullptr) cmsDeleteTransform(record.transform);
    if (record.inputProfile != nullptr) cmsCloseProfile(record.inputProfile);
    if (record.outputProfile != nullptr) cmsCloseProfile(record.outputProfile);
    record.inputProfile = nullptr;
    record.outputProfile = nullptr;
    record.transform = nullptr;
}
