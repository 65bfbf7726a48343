#pragma once
// The media importers of the five picture formats the program reads.
#include <cstdint>

#include "raster/gif/gif_decoder.h"
#include "ui/file_dialog/media_importer.h"

// 24 bits, or 32 when the file's alpha is not opaque, through the BMP reader;
// its content check is "BM".
class CQZ_MediaImporterBmp : public CQZ_MediaImporter {
public:
    CQZ_MediaImporterBmp() { formatCode = 8; }
    std::int32_t resolutionX = 0;
    std::int32_t resolutionY = 0;

    bool Open(const CQZ_FilePath& path) override;
    std::unique_ptr<CQZ_MediaImporter> CreateInstance() const override;
    bool GetResolution(int* x, int* y) const override;
    bool CanOpen(const CQZ_FilePath& path) override;

protected:
    const char16_t* ShortName() const override { return u"BMP"; }
};

// 32 bits, through the GIF decoder. ReadImage leaves the image's tag and
// resolution as they were.
class CQZ_MediaImporterGif : public CQZ_MediaImporter {
public:
    CQZ_MediaImporterGif() { formatCode = 9; }
    ~CQZ_MediaImporterGif() override { CloseGifDecoder(&decoder); }
    GIF_DECODER decoder;

    bool Open(const CQZ_FilePath& path) override;
    std::unique_ptr<CQZ_MediaImporter> CreateInstance() const override;
    bool CanOpen(const CQZ_FilePath& path) override;

protected:
    const char16_t* ShortName() const override { return u"GIF"; }
    void SetImageDetails(CQZ_Image&) const override {}
};

// 24 bits, or 32 with transparency (an alpha channel or a tRNS chunk; the
// image's tag then becomes 1): fully transparent pixels read as white.
class CQZ_MediaImporterPng : public CQZ_MediaImporter {
public:
    CQZ_MediaImporterPng() { formatCode = 7; }
    std::int32_t resolutionX = 0;
    std::int32_t resolutionY = 0;
    bool hasAlpha = false;

    bool Open(const CQZ_FilePath& path) override;
    std::unique_ptr<CQZ_MediaImporter> CreateInstance() const override;
    bool GetResolution(int* x, int* y) const override;
    bool CanOpen(const CQZ_FilePath& path) override;

protected:
    const char16_t* ShortName() const override { return u"PNG"; }
    void SetImageDetails(CQZ_Image& image) const override;
};

// 24 bits, turned upright by the EXIF orientation. The resolution is the
// JFIF density (dots per centimetre converted), else EXIF's.
class CQZ_MediaImporterJpg : public CQZ_MediaImporter {
public:
    CQZ_MediaImporterJpg() { formatCode = 6; }
    std::int32_t resolutionX = 0;
    std::int32_t resolutionY = 0;
    std::int32_t densityUnit = 0;  // 0 none, 1 the resolution is known
    std::int32_t errorCode = 0;    // libjpeg's message code of the last failure

    bool Open(const CQZ_FilePath& path) override;
    std::unique_ptr<CQZ_MediaImporter> CreateInstance() const override;
    bool GetResolution(int* x, int* y) const override;
    bool CanOpen(const CQZ_FilePath& path) override;
    bool TransferImage(CQZ_Image* image) override;

protected:
    const char16_t* ShortName() const override { return u"Jpeg"; }
};

// 32 bits through libtiff's RGBA reading, colour straight (not
// premultiplied); a file whose pixels cannot be decoded does not open.
class CQZ_MediaImporterTiff : public CQZ_MediaImporter {
public:
    CQZ_MediaImporterTiff() { formatCode = 11; }
    float resolutionX = 0;
    float resolutionY = 0;
    std::int32_t resolutionUnit = 0;

    bool Open(const CQZ_FilePath& path) override;
    std::unique_ptr<CQZ_MediaImporter> CreateInstance() const override;
    bool GetResolution(int* x, int* y) const override;
    bool CanOpen(const CQZ_FilePath& path) override;

protected:
    const char16_t* ShortName() const override { return u"TIFF"; }
};
