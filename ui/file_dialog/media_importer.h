#pragma once
// CQZ_MediaImporter: the reader of one format of picture files. An importer
// opens one file, decodes the whole picture into its own buffer and copies
// it (or a rectangle of it) into a CQZ_Image. The readers and their registry
// live in the raster subsystem, which installs a finder at start-up; until it
// does, no file has an importer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "platform/winsys/gdi/win_types.h"

// What Describe reports: 0, width, height, bits per pixel, 0 and the
// format's short name.
struct MEDIA_DESCRIPTION {
    std::int32_t values[5] = {};
    std::u16string name;
};

class CQZ_MediaImporter {
public:
    virtual ~CQZ_MediaImporter() = default;

    std::int32_t formatCode = 0;  // JPEG 6, PNG 7, BMP 8, GIF 9, TIFF 11
    CQZ_FilePath path;
    std::uint8_t infoBlock[20] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 0;  // of `pixels`: 24 or 32
    PixelBytes pixels;               // rows top down, R, G, B(, A)

    // Decodes the whole file; false leaves no usable picture.
    virtual bool Open(const CQZ_FilePath& path) = 0;
    // A new, empty importer of the same format.
    virtual std::unique_ptr<CQZ_MediaImporter> CreateInstance() const { return nullptr; }
    // Dots per inch; false when the file gives none.
    virtual bool GetResolution(int* x, int* y) const;
    void GetSize(int* w, int* h) const;
    // The content check: whether the file is of this format. Leaves the
    // decoded picture alone.
    virtual bool CanOpen(const CQZ_FilePath& path);
    virtual int GetFrameCount() const { return 0; }
    virtual int GetFrameRate() const { return 0; }
    virtual int GetCurrentFrame() const { return 0; }
    // 0 without a frame rate.
    int FrameAtTime(unsigned milliseconds) const;
    std::int64_t GetCurrentTime() const;
    std::int64_t GetDuration() const;
    // Hands the decoded buffer to the image without copying; false by default.
    virtual bool TransferImage(CQZ_Image* image);
    // Copies the picture, or the region of it, into the image at 24 bits
    // (opaque) or 32 (the file's transparency). False without a picture, for
    // another depth, or for a region that is empty or not inside the picture.
    virtual bool ReadImage(int frame, CQZ_Image* image, const platform::RECT* region,
                           int bitsPerPixel);
    // The name the file dialog's preview knows ReadImage by.
    virtual bool ReadPixels(int frame, CQZ_Image& picture, const platform::RECT* region,
                            int bitsPerPixel) {
        return ReadImage(frame, &picture, region, bitsPerPixel);
    }
    // ReadImage's copy into a buffer of rows x columns x bitsPerPixel / 8
    // bytes; false where ReadImage would be.
    bool CopyPixels(int frame, std::uint8_t* buffer, const platform::RECT* region,
                    int bitsPerPixel) const;
    bool GetInfo(std::uint8_t out[20]) const;
    // False without a decoded picture.
    bool Describe(MEDIA_DESCRIPTION* out) const;

protected:
    virtual const char16_t* ShortName() const { return u""; }
    // What ReadImage sets besides the pixels: by default tag 0 and the
    // resolution of GetResolution (72 x 72 when it gives none).
    virtual void SetImageDetails(CQZ_Image& image) const;
};

// Answers a new importer able to read the file, or null.
using MediaImporterFinder =
    std::function<std::unique_ptr<CQZ_MediaImporter>(const CQZ_FilePath& path)>;

// Null removes the finder: no file has an importer.
void SetMediaImporterFinder(MediaImporterFinder finder);

// An importer able to read the file, from the installed finder; null when
// there is none.
std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(const CQZ_FilePath& path);
