#pragma once
// Embedded ICC colour profiles: gathering a profile from the APP2 markers of
// a JPEG file, reading its descriptive texts and preparing a transform of its
// pixels to sRGB. Little CMS is loaded on the first call that needs it
// (foundation/codecs/lcms_library.h); without it no profile opens and no
// transform is made, so the pixels take the simple conversions.
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <string>

#include <jpeglib.h>
#include <lcms2.h>

struct LCMS_LIBRARY;

// Converts one pixel of the input kind to three RGB bytes.
using IccPixelConverter = void (*)(const std::uint8_t* input, std::uint8_t* rgb);

// Pixels go through `transform` when there is one, else through `fallback`.
struct ICC_TRANSFORM {
    cmsHPROFILE inputProfile = nullptr;   // owned; the embedded profile
    cmsHPROFILE outputProfile = nullptr;  // owned; made by PrepareIccTransform
    cmsHTRANSFORM transform = nullptr;    // owned
    IccPixelConverter fallback = nullptr;
    // The library that made the transform and the output profile, which
    // releases them (and the input profile) even after another is chosen.
    const LCMS_LIBRARY* library = nullptr;
};

struct ICC_PROFILE_INFO {
    std::string description;
    std::string manufacturer;
    std::string model;
    std::string copyright;
};

// Colour kinds of the input pixels, 8 bits per channel, interleaved.
enum ICC_COLOR_KIND { ICC_KIND_GRAY = 0, ICC_KIND_RGB = 1, ICC_KIND_CMYK = 2 };

// Joins the ICC pieces carried by the saved APP2 markers (jpeg_save_markers
// must have been called for JPEG_APP0 + 2 with the limit 0xFFFF: a marker
// saved cut short spoils the profile). The block is allocated with
// malloc; the caller frees it with free. False (null, 0) unless a complete,
// consistent set of pieces is present.
bool CollectJpegIccProfile(j_decompress_ptr decompressor, std::uint8_t** profile,
                           std::uint32_t* size);

// Opens the profile block (as gathered above) as the record's input profile,
// closing an earlier one. False when the block is no readable profile or the
// colour library cannot be loaded: the pixels are then treated as having no
// profile.
bool OpenIccProfile(ICC_TRANSFORM& record, const std::uint8_t* profile, std::uint32_t size);

// Fills the texts the profile has; the others keep their values. False, with
// nothing filled, when the colour library cannot be loaded.
bool ReadIccProfileInfo(cmsHPROFILE profile, ICC_PROFILE_INFO& info);

// which: 0 description, 1 manufacturer, 2 model, 3 copyright. Null when the
// profile has no such text (or the colour library cannot be loaded).
std::unique_ptr<char[]> GetIccInfoText(cmsHPROFILE profile, int which);

// Makes the transform from the input profile to sRGB (perceptual), or sets
// the CMYK fallback. False when grey or RGB input gets no transform (also
// when the colour library cannot be loaded).
bool PrepareIccTransform(ICC_TRANSFORM& record, int colorKind);

// Converts `count` pixels through the record's transform, which must exist.
void DoIccTransform(const ICC_TRANSFORM& record, const void* input, void* rgb, std::uint32_t count);

void ConvertCmykPixelToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb);

// Closes what the record holds. A profile opened by a caller that links the
// library itself is closed through that library, which the loader finds too.
void ReleaseIccProfile(ICC_TRANSFORM& record);
