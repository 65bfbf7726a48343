#pragma once
// CQZ_MivoImageFx: the base of the image effects (black and white,
// brightness/contrast, grayscale, halftone). Like the vector effects it
// collects entries from a selection, computes results on Apply and commits
// them on OK; its entries are the selection's image objects (found inside
// groups too; shapes are passed over), and a result is a filtered picture
// that the commit puts into its image object in place.
//
// Each picture is decoded once, when the first preview needs it, and kept
// for the later previews; its colour is straight, as the image object
// stores it, so a commit changes only what the filter changed. A picture
// that cannot be read or filtered gets no result, and its image object is
// left as it is.
#include <cstddef>
#include <map>
#include <memory>

#include "geometry/math/box_2d.h"

class CQZ_Image;
class CQZ_MivoObject;
class CQZ_MivoObjectImage;
class SELECTION_SET;

class CQZ_MivoImageFxSettings {
public:
    virtual ~CQZ_MivoImageFxSettings() = default;
};

// The dither choices the black-and-white and grayscale effects share
// (values as the filters define them: DITHER_MODE, DITHER_PATTERN_*).
class CQZ_MivoImageFxDitherBaseSettings : public CQZ_MivoImageFxSettings {
public:
    int ditherMode = 0;
    int matrixSize = 8;
    int patternType = 1;
};

class CQZ_MivoImageFxBlackWhiteSettings : public CQZ_MivoImageFxDitherBaseSettings {
public:
    int threshold = 128;
};

class CQZ_MivoImageFxGrayscaleSettings : public CQZ_MivoImageFxDitherBaseSettings {
public:
    int method = 0;
    int shades = 255;
};

class CQZ_MivoImageFxBrightnessSettings : public CQZ_MivoImageFxSettings {
public:
    int brightness = 0;
    int contrast = 0;
};

class CQZ_MivoImageFxHalftoneSettings : public CQZ_MivoImageFxSettings {
public:
    int halftoneMode = 0;
    int diffusionKernel = 0;
    int matrixType = 8;
    int patternType = 1;
};

// One image object of the selection and its last result.
struct IMAGE_FX_ENTRY {
    IMAGE_FX_ENTRY();
    ~IMAGE_FX_ENTRY();
    std::unique_ptr<CQZ_Image> picture;                   // the filtered picture
    std::unique_ptr<CQZ_MivoObjectImage> previewObject;  // shows it where the source is
    // The object's own picture, decoded on the first Apply (24 or 32 bits);
    // null when it could not be read.
    std::unique_ptr<CQZ_Image> source;
    bool sourceRead = false;
    // The picture of the previous preview, whose memory the next one reuses
    // (a large picture's fresh pages cost as much as a filter run).
    std::unique_ptr<CQZ_Image> spare;
};

class CQZ_MivoImageFx {
public:
    CQZ_MivoImageFx();
    virtual ~CQZ_MivoImageFx();
    CQZ_MivoImageFx(const CQZ_MivoImageFx&) = delete;
    CQZ_MivoImageFx& operator=(const CQZ_MivoImageFx&) = delete;

    // Takes every image object of the selection, inside groups too; the
    // flags are not used. True.
    virtual bool SetSource(SELECTION_SET* selection, int flags);
    // Drops the last results and filters every picture anew. True.
    virtual bool Apply();
    // Every result becomes its image object's picture, stored as a new
    // file; the objects keep their place, size and transformation. True.
    virtual bool CommitResults();
    virtual CQZ_MivoImageFxSettings* GetSettings() = 0;
    // Filters the object's picture into the entry's result; false (and no
    // result) when the picture cannot be read or the filter fails.
    virtual bool ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) = 0;

    // Ordered by object; the effect owns the entries.
    std::map<CQZ_MivoObjectImage*, std::unique_ptr<IMAGE_FX_ENTRY>> entries;
    std::size_t entryCount = 0;
    BOX_2D sourceBounds{0.0, 0.0, 0.0, 0.0};  // inches

protected:
    // The entry's source picture, decoded on first use; null when the
    // object's file cannot be read as a picture.
    const CQZ_Image* SourcePicture(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry);
    // A picture of the source's size, depth and resolution for the filter
    // to write.
    static std::unique_ptr<CQZ_Image> MakeTarget(const CQZ_Image& source, IMAGE_FX_ENTRY& entry);
    // Stores the filtered target as the entry's result with its preview
    // object placed as the source object is.
    static void TakeResult(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry,
                           std::unique_ptr<CQZ_Image> target);

private:
    void Collect(CQZ_MivoObject* object);
};

class CQZ_MivoImageFxBlackWhite : public CQZ_MivoImageFx {
public:
    CQZ_MivoImageFxSettings* GetSettings() override { return &settings; }
    bool ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) override;
    CQZ_MivoImageFxBlackWhiteSettings settings;
};

// Brightness and the stored contrast about the midpoint 127.
class CQZ_MivoImageFxBrightness : public CQZ_MivoImageFx {
public:
    CQZ_MivoImageFxSettings* GetSettings() override { return &settings; }
    bool ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) override;
    CQZ_MivoImageFxBrightnessSettings settings;
};

// Grey shades; the picture keeps its own transparency.
class CQZ_MivoImageFxGrayscale : public CQZ_MivoImageFx {
public:
    CQZ_MivoImageFxSettings* GetSettings() override { return &settings; }
    bool ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) override;
    CQZ_MivoImageFxGrayscaleSettings settings;
};

// Halftone by the mode (and, for error diffusion, the kernel); the picture
// keeps its own transparency.
class CQZ_MivoImageFxHalftone : public CQZ_MivoImageFx {
public:
    CQZ_MivoImageFxSettings* GetSettings() override { return &settings; }
    bool ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) override;
    CQZ_MivoImageFxHalftoneSettings settings;
};
