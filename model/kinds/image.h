#pragma once
// An image object: a picture placed on the mat. The pixels live in files of
// the private asset folder (picture, display and import files); the object
// keeps their paths, the picture's size and resolution and a display copy.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/kinds/image_print_settings.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/object/object.h"
#include "platform/core/flag_enum.h"

enum : int {
    PICTURE_FORMAT_NONE = 0,
    PICTURE_FORMAT_JPEG = 1,
    PICTURE_FORMAT_PNG = 2,
};

// Flags of CQZ_MivoObjectImage::SetPicture.
enum SET_PICTURE_FLAGS : int {
    SET_PICTURE_NONE = 0,
    SET_PICTURE_STORE = 1,    // write the picture and import files
    SET_PICTURE_DISPLAY = 2,  // the picture itself becomes the display copy, no file
    SET_PICTURE_SIZE = 8,     // size the object to the picture's physical size
    // With SET_PICTURE_STORE: the picture is kept decoded and its files are
    // written when first needed (StorePendingPicture), unless the pictures
    // so kept already hold their share of memory.
    SET_PICTURE_STORE_LATER = 16,
};
template <>
inline constexpr bool kIsFlagEnum<SET_PICTURE_FLAGS> = true;

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class CQZ_MivoObjectImage;
struct PENDING_PICTURE;

// The record GetDefaultParams fills: seven values 0.0, an eighth 1.0 and a
// flag 1. Nothing here reads it.
struct CQZ_ImageDefaultParams {
    double values[8] = {};
    int32_t flag = 0;
};

// Frees the display copy's cairo surface.
struct CQZ_CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
};

// Drops the image's file reference for the time its files change and takes
// the reference for whatever file it holds afterwards, failed or not.
class CacheReferenceScope {
public:
    explicit CacheReferenceScope(CQZ_MivoObjectImage& image);
    ~CacheReferenceScope();
    CacheReferenceScope(const CacheReferenceScope&) = delete;
    CacheReferenceScope& operator=(const CacheReferenceScope&) = delete;

private:
    CQZ_MivoObjectImage& image_;
};

class CQZ_MivoObjectImage : public CQZ_MivoObject {
public:
    CQZ_MivoObjectImage();
    // Drops the reference on the picture file; the files stay.
    ~CQZ_MivoObjectImage() override;

    // --- Filling --------------------------------------------------------------
    // Takes new file identifiers; returns the next serial.
    virtual int NewFileIds();
    // False when storing asked for fails (nothing of the object changes then).
    virtual bool SetPicture(const CQZ_Image& picture, SET_PICTURE_FLAGS flags);
    // SetPicture of a picture no longer needed: a 32-bit one kept to be
    // written later is taken, not copied.
    bool TakePicture(CQZ_Image&& picture, SET_PICTURE_FLAGS flags);
    // TakePicture with SET_PICTURE_STORE | SET_PICTURE_STORE_LATER of the
    // picture another image waits with (its SharedPendingPicture), whose
    // display copy that image made: both are taken, not made again.
    bool TakeSharedPicture(std::shared_ptr<const CQZ_Image> picture, const CQZ_Image& sameDisplay);
    // Loads a PNG or JPEG file, names the object after it and sizes it.
    virtual bool LoadFromFile(const CQZ_FilePath& path, const std::array<int32_t, 4>* crop);
    // Null frees the crop rectangle; left and top are raised to 0.
    void SetCropRect(const std::array<int32_t, 4>* crop);
    // Decodes the file (cropped when asked); with keepCopy stores it as the
    // picture file, a JPEG or PNG without crop byte for byte.
    bool LoadImageFile(const CQZ_FilePath& path, CQZ_Image& out, const std::array<int32_t, 4>* crop,
                       bool keepCopy);
    // The display copy and its file; false when the file cannot be written.
    bool MakeThumbnail(const CQZ_Image& picture);
    // Decodes a picture file of the format straight at the size MakeThumbnail
    // gives its picture (a reduced decode, never the whole picture of a large
    // PNG or JPEG); false when the bytes are no such picture. `fullSize`,
    // when given, receives the picture's own width and height.
    bool DecodeThumbnail(const std::vector<std::uint8_t>& bytes, PictureFormat format,
                         CQZ_Image& out, std::array<std::uint32_t, 2>* fullSize = nullptr) const;
    // A picture of the thumbnail's size becomes the display copy, written to
    // its file; false when the file cannot be written.
    bool TakeThumbnail(CQZ_Image thumbnail);
    // The size of the display copy of a picture of the given size: the
    // picture's own, or fitted into the display limit's square when the
    // picture is larger than the limit at the image's resolution, or into
    // 4096 pixels a side when it has more pixels than that. The given
    // size decides, not the recorded one: a file that states no size (or
    // another) must not make a picture at the size cap its own display copy.
    void ThumbnailSize(std::uint32_t width, std::uint32_t height, std::uint32_t& thumbnailWidth,
                       std::uint32_t& thumbnailHeight) const;
    // Store the bytes as a new picture file (and import copy when asked).
    // False for no bytes or when a file cannot be written whole.
    bool SetFromJpegData(const std::uint8_t* bytes, std::uint32_t size, bool asImport);
    bool SetFromPngData(const std::uint8_t* bytes, std::uint32_t size, bool asImport);
    // Decodes the picture file (a picture still waiting for its files comes
    // as decoding its file would give it).
    bool LoadImage(CQZ_Image& out);
    // Writes the files of a picture stored with SET_PICTURE_STORE_LATER, the
    // same bytes SET_PICTURE_STORE writes; true when none wait or all are
    // written. Whatever reads the picture, import or display file by its
    // path calls this first.
    bool StorePendingPicture();
    bool HasPendingPicture() const { return pending_ != nullptr; }
    // The picture waiting for its file, to read in place; null when none waits.
    const CQZ_Image* PendingPicture() const;
    // The waiting picture as images of the same pixels can share it.
    std::shared_ptr<const CQZ_Image> SharedPendingPicture() const;
    void BuildFrameOutline();
    // Loads another file, keeping the crop rectangle and the placement (a
    // picture of another pixel size changes the object's size in
    // proportion). False, with the old picture kept, when it cannot be read.
    virtual bool ReplacePicture(const CQZ_FilePath& path);
    virtual CQZ_ImageDefaultParams& GetDefaultParams(CQZ_ImageDefaultParams& out);
    // The nine values become the transform and the image matrix; the outline
    // is left as it is.
    virtual void SetMatrix(const double values[9]);
    // Reloads the display copy from the display file when it is marked stale
    // or missing. False when the file cannot be read (the copy kept).
    bool EnsureDisplaySurface();

    // --- Drawing -----------------------------------------------------------------
    // The picture's shape in white with the picture's alpha, at fill alpha
    // (the display copy's shape on the mat, the picture file's for output).
    virtual bool DrawSilhouette(DRAW_SURFACE* surface, RENDER_FLAGS flags);
    // The image fitted into the pixel rectangle (96 per inch), centred.
    virtual void DrawIntoRect(DRAW_SURFACE* surface, const platform::RECT& rectangle);
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;
    // The display copy under the image matrix, without opacity.
    void DrawPlain(DRAW_SURFACE* surface, RENDER_FLAGS flags) override;

    // --- Printing (worker thread: reads the object, never changes it) ----------
    // Picture pixels to printer pixels, a turned page's rotation included.
    MATRIX_3X3 GetPrintMatrix(const CQZ_ImagePrintSettings& settings) const;
    // Paints the display copy without opacity; false when there is none.
    bool DrawForPrint(cairo_t* context, const CQZ_ImagePrintSettings& settings) const;

    // --- Base operations ------------------------------------------------------
    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectImage; }
    // Shares the source's files (and takes its own reference on them).
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
    // An image has no style outline, dashes or attachments, and is never
    // welded or checked against the cut area: these change nothing.
    void SetStyle(int /*newStyle*/, bool /*rebuild*/) override {}
    void SetShadowType(int /*newType*/, bool /*rebuild*/) override {}
    void SetCustomStroke(DASH_PATTERN* /*pattern*/, bool /*build*/) override {}
    void CheckOutsideArea(double, double, double, double,
                          std::vector<CQZ_MivoObject*>& /*outside*/) override {}
    void ApplyTransformToChildren() override {}
    bool SetShadowSize(double /*inches*/) override { return true; }
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* /*settings*/, bool /*build*/) override {
        return true;
    }
    bool SetLatticeSettings(const LATTICE_SETTINGS* /*settings*/, bool /*build*/) override {
        return true;
    }
    bool SetPatternFill(const CQZ_PatternFillRecord* /*fill*/) override { return true; }
    void SetWeld(int /*value*/) override { weld = false; }
    // Composes into the transform and the image matrix; the outline stays.
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    int BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) override;
    // Moves the image where the imported drawing's mirrored outline puts it.
    void OffsetStoredOutline(double dx, double dy, double height, bool flip) override;
    bool HasVisibleFill() override { return visible; }
    bool CanBeCut() override { return false; }
    bool HasVisibleStroke() override { return false; }
    bool HasEditableNodes() override { return false; }
    bool IsStrokeCheckCandidate() override { return true; }
    // Always print-and-cut print.
    int GetCutDrawType(int& result) override;
    void SetCutDrawType(int newType) override;
    // The image matrix follows: the transform times the matrix, also while
    // only shown.
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    std::string BinaryFormRefusal() override;
    void WriteRecordBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key) override;
    bool ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) override;

    CQZ_FilePath importPath;   // "img_src2"
    CQZ_FilePath displayPath;  // "thumb_src"
    CQZ_FilePath picturePath;  // "img_src_tmp"
    int pictureFormat = PICTURE_FORMAT_PNG;
    CQZ_Image displayCopy;
    std::unique_ptr<std::array<int32_t, 4>> cropRect;  // left, top, right, bottom
    MATRIX_3X3 imageMatrix = MATRIX_3X3::Identity();
    int displayResolution = 72;
    int displayWidth = 1;
    int displayHeight = 1;
    int fileNumber;
    int fileSerial;
    double pictureWidth = 1.0;
    double pictureHeight = 1.0;
    int resolutionX = 72;
    int resolutionY = 72;
    // Whether a scaled drawing blends neighbouring pixels; without it each
    // pixel stays a sharp square (a picture of a format whose samples are
    // not smoothed unless it asks). Not kept in the design's file.
    bool smoothed = true;
    double displayLimit = 10.0;
    int reloadCount = 0;
    // The display copy as cairo draws it; made on demand.
    std::unique_ptr<cairo_surface_t, CQZ_CairoSurfaceDeleter> displaySurface;

private:
    // The picture waiting for its files, and the memory all such take.
    std::unique_ptr<PENDING_PICTURE> pending_;
    // Keeps `picture` (32-bit) to be written later; false when the memory
    // set aside for waiting pictures would be exceeded.
    bool KeepPendingPicture(const CQZ_Image& picture);
    // Takes `picture` when given it to move from, else copies `copied`.
    bool KeepPendingPicture(const CQZ_Image& copied, CQZ_Image* movable);
    struct SHARED_PICTURE {
        const std::shared_ptr<const CQZ_Image>* picture;
        const CQZ_Image* display;
    };
    bool PlacePicture(const CQZ_Image& given, SET_PICTURE_FLAGS flags, CQZ_Image* movable,
                      const SHARED_PICTURE* shared = nullptr);
    void KeepSharedPicture(std::shared_ptr<const CQZ_Image> picture);
    void DropPendingPicture();
    // The new display copy; its cairo surface is made again when drawn.
    void TakeDisplayCopy(CQZ_Image copy);
    // The decoded file becomes the picture (sizes, resolution, import path,
    // display copy and frame); false when the display file cannot be written.
    bool TakeLoadedPicture(const CQZ_FilePath& path, const CQZ_Image& picture);
    // The picture file for output, else the display copy (reloaded when
    // stale), at the opacity; white with `silhouette`.
    bool PaintPicture(DRAW_SURFACE* surface, RENDER_FLAGS flags, double opacity, bool silhouette);
    // Paints the display copy (white with `silhouette`) under the image
    // matrix; false without one.
    bool PaintDisplayCopy(cairo_t* context, double opacity, bool silhouette);
    // Paints the picture file at full size (white with `silhouette`): false
    // when it cannot be read, true (nothing painted) for no known format.
    bool PaintFullPicture(cairo_t* context, double opacity, bool silhouette);
    // Writes the bytes as a picture file named for the format (and an import
    // copy), taking new identifiers while a name is taken.
    bool StorePictureBytes(const std::vector<std::uint8_t>& bytes, int format, bool asImport);
};
