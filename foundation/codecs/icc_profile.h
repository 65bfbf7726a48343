#pragma once
// Embedded ICC colour profiles: gathering a profile from the APP2 markers of
// a JPEG file, reading its descriptive texts and preparing a transform of its
// pixels to sRGB.
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <string>

#include <jpeglib.h>
#include <lcms2.h>

// Converts one pixel of the input kind to three RGB bytes.
using IccPixelConverter = void (*)(const std::uint8_t* input, std::uint8_t* rgb);

// Pixels go through `transform` when there is one, else through `fallback`.
struct ICC_TRANSFORM {
    cmsHPROFILE inputProfile = nullptr;   // owned; the embedded profile
    cmsHPROFILE outputProfile = nullptr;  // owned; made by PrepareIccTransform
    cmsHTRANSFORM transform = nullptr;    // owned
    IccPixelConverter fallback = nullptr;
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

// Fills the texts the profile has; the others keep their values. True.
bool ReadIccProfileInfo(cmsHPROFILE profile, ICC_PROFILE_INFO& info);

// which: 0 description, 1 manufacturer, 2 model, 3 copyright. Null when the
// profile has no such text.
std::unique_ptr<char[]> GetIccInfoText(cmsHPROFILE profile, int which);

// Makes the transform from the input profile to sRGB (perceptual), or sets
// the CMYK fallback. False when grey or RGB input gets no transform.
bool PrepareIccTransform(ICC_TRANSFORM& record, int colorKind);

void ConvertCmykPixelToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb);

void ReleaseIccProfile(ICC_TRANSFORM& record);
