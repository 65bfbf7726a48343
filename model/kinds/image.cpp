// The image object: its files, its display copy and its frame outline.
#include "model/kinds/image.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "model/kinds/image_assets.h"
#include "model/kinds/image_file_cache.h"
#include "model/kinds/picture_codec.h"
#include "model/object/object_matrix.h"

namespace {

// Larger source files are not loaded.
constexpr std::uint64_t kMaxPictureFileBytes = 1ull << 30;
// The first attempt uses the identifiers the image already has, the other three take new ones.
constexpr int kNameAttempts = 4;
// Decoded pictures waiting for their files hold at most this much memory
// together; a picture past it is written at once.
constexpr std::size_t kMaxPendingPictureBytes = std::size_t(256) << 20;
// The longest side of a display copy: a picture of few inches but many
// pixels (at the size cap 1 GiB) would otherwise be its own display copy,
// and once more as the surface it is drawn from; this one takes 64 MiB.
constexpr std::uint32_t kMaxDisplaySide = 4096;
// KeepPendingPicture adds to this total and the destructor of PENDING_PIXELS subtracts. Pixels
// shared by several images are counted once.
std::atomic<std::size_t> g_pendingPictureBytes{0};

std::string AssetName(const char* pattern, int serial, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, serial, number);
    return name;
}

// Crops in place; an empty result returns false and leaves the picture as it was. The crop {-10,
// 20, 5000, 120} on a picture of 640 x 480 is clamped to {0, 20, 640, 120} and gives 640 x 100.
// The picture must hold four bytes per pixel.
bool CropPicture(const std::array<int32_t, 4>& crop, CQZ_Image& picture) {
    const auto clamp = [](int32_t v, std::uint32_t limit) {
        // Clamped in 64 bits, since the unsigned limit may not fit in an int32_t.
        return static_cast<std::uint32_t>(std::clamp<int64_t>(v, 0, limit));
    };
    const std::uint32_t left = clamp(crop[0], picture.width);
    const std::uint32_t top = clamp(crop[1], picture.height);
    const std::uint32_t right = clamp(crop[2], picture.width);
    const std::uint32_t bottom = clamp(crop[3], picture.height);
    if (right <= left || bottom <= top) return false;
    CQZ_Image cropped;
    cropped.width = right - left;
    cropped.height = bottom - top;
    cropped.resolutionX = picture.resolutionX;
    cropped.resolutionY = picture.resolutionY;
    cropped.bitsPerPixel = 32;
    cropped.pixels.resize(std::size_t(cropped.width) * cropped.height * 4);
    for (std::uint32_t y = 0; y < cropped.height; ++y) {
        // The row is widened to size_t before the multiplication, so the offset into a large
        // picture does not wrap at 32 bits.
        const auto* from = &picture.pixels[(std::size_t(top + y) * picture.width + left) * 4];
        std::copy(from, from + cropped.width * 4,
                  &cropped.pixels[std::size_t(y) * cropped.width * 4]);
    }
    picture = std::move(cropped);
    return true;
}

}  // namespace

// The pixels of a stored picture not yet written, shared by the images that
// show them, and the memory they take.
struct PENDING_PIXELS {
    // Adds nothing to the total: the caller has reserved the bytes before, and the destructor
    // gives them back.
    explicit PENDING_PIXELS(std::size_t held) : bytes(held) {}
    ~PENDING_PIXELS() { g_pendingPictureBytes -= bytes; }
    // A copy would subtract the same bytes a second time when destroyed.
    PENDING_PIXELS(const PENDING_PIXELS&) = delete;
    PENDING_PIXELS& operator=(const PENDING_PIXELS&) = delete;
    std::size_t bytes;
    CQZ_Image picture;
};

// A stored picture not yet written, whether the display copy is reduced
// from it, and whether a display file is due.
struct PENDING_PICTURE {
    std::shared_ptr<const CQZ_Image> picture;
    bool reduced = false;
    bool writeDisplay = false;
};

CacheReferenceScope::CacheReferenceScope(CQZ_MivoObjectImage& image) : image_(image) {
    IMAGE_FILE_CACHE::Release(&image_);
}

CacheReferenceScope::~CacheReferenceScope() {
    IMAGE_FILE_CACHE::AddRef(&image_);
}

CQZ_MivoObjectImage::~CQZ_MivoObjectImage() {
    IMAGE_FILE_CACHE::Release(this);
}

bool CQZ_MivoObjectImage::KeepPendingPicture(const CQZ_Image& picture) {
    return KeepPendingPicture(picture, nullptr);
}

// Reserves the memory first and touches the picture after that, so on false `movable` still holds
// its pixels and the caller can write them at once.
bool CQZ_MivoObjectImage::KeepPendingPicture(const CQZ_Image& copied, CQZ_Image* movable) {
    const std::size_t bytes = copied.pixels.size();
    std::size_t held = g_pendingPictureBytes.load();
    do {
        // The first test keeps the subtraction in the second from wrapping below zero. With 200
        // MiB held, a picture of 60 MiB is refused, because 200 is more than 256 - 60 = 196.
        if (bytes > kMaxPendingPictureBytes || held > kMaxPendingPictureBytes - bytes) return false;
    } while (!g_pendingPictureBytes.compare_exchange_weak(held, held + bytes));
    // From here on the reservation belongs to this object and ends with it.
    auto pixels = std::make_shared<PENDING_PIXELS>(bytes);
    if (movable != nullptr) {
        pixels->picture = std::move(*movable);
    } else {
        pixels->picture = copied;
    }
    pixels->picture.palette.reset();
    pixels->picture.tag = 0;
    // The pointer leads to the picture but owns the whole PENDING_PIXELS, so the bytes return to
    // the total when the last image sharing them lets go.
    KeepSharedPicture(std::shared_ptr<const CQZ_Image>(pixels, &pixels->picture));
    return true;
}

// Starts a fresh record with both flags false; PlacePicture sets them once it knows the size of
// the display copy. No memory is reserved here, as shared pixels are already counted.
void CQZ_MivoObjectImage::KeepSharedPicture(std::shared_ptr<const CQZ_Image> picture) {
    pending_ = std::make_unique<PENDING_PICTURE>();
    pending_->picture = std::move(picture);
}

// The pointer holds only while the picture waits. Storing or dropping it may free the pixels;
// SharedPendingPicture keeps them alive beyond that.
const CQZ_Image* CQZ_MivoObjectImage::PendingPicture() const {
    return pending_ ? pending_->picture.get() : nullptr;
}

std::shared_ptr<const CQZ_Image> CQZ_MivoObjectImage::SharedPendingPicture() const {
    return pending_ ? pending_->picture : nullptr;
}

void CQZ_MivoObjectImage::DropPendingPicture() {
    pending_.reset();
}

bool CQZ_MivoObjectImage::StorePendingPicture() {
    if (!pending_) return true;
    CacheReferenceScope reference(*this);
    std::vector<std::uint8_t> png;
    // Encoded before anything changes, so a failure here leaves the picture waiting.
    if (!EncodePng(*pending_->picture, png)) return false;
    // Taken first: storing the bytes drops whatever picture waits.
    std::unique_ptr<PENDING_PICTURE> pending = std::move(pending_);
    if (!StorePictureBytes(png, PICTURE_FORMAT_PNG, true)) {
        // Put back so that the pixels are not lost and a later call can try again.
        pending_ = std::move(pending);
        return false;
    }
    if (!pending->writeDisplay) return true;
    // The reduced copy is the display copy made with the picture.
    const CQZ_Image* thumbnail = pending->picture.get();
    CQZ_Image reduced;
    if (pending->reduced) {
        const auto width = static_cast<std::uint32_t>(displayWidth);
        const auto height = static_cast<std::uint32_t>(displayHeight);
        // The copy in memory is used only if it still has the recorded size. Otherwise the
        // reduction is made again from the full picture.
        if (displayCopy.width == width && displayCopy.height == height &&
            displayCopy.HasPixels()) {
            thumbnail = &displayCopy;
        } else {
            reduced = ResamplePicture(*thumbnail, width, height);
            thumbnail = &reduced;
        }
    }
    std::vector<std::uint8_t> small;
    CQZ_FilePath written;
    // The name is formed after the picture is stored, because StorePictureBytes may have moved on
    // to new identifiers and the display file has to carry the same ones.
    if (!EncodePng(*thumbnail, small, PngEncoding::Fast) ||
        !WriteNewAssetFile(AssetName("img_%d_%d_th.png", fileSerial, fileNumber), small, written))
        return false;
    displayPath = written;
    return true;
}

CQZ_MivoObjectImage::CQZ_MivoObjectImage() {
    type = OBJECT_TYPE_IMAGE;
    cutDrawType = 4;
    fileNumber = NewImageFileIds().number;
    fileSerial = PeekImageFileSerial();
}

int CQZ_MivoObjectImage::NewFileIds() {
    const CQZ_ImageFileIds ids = NewImageFileIds();
    fileSerial = ids.serial;
    fileNumber = ids.number;
    return PeekImageFileSerial();
}

void CQZ_MivoObjectImage::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // Saved before the base call, which may change the transform; the product below would
    // otherwise contain the matrix twice.
    const MATRIX_3X3 before = transform;
    CQZ_MivoObject::ApplyTransform(matrix, flags);
    imageMatrix = MatrixProduct(before, matrix);
}

int CQZ_MivoObjectImage::GetCutDrawType(int& result) {
    result = 4;
    return 0;
}

void CQZ_MivoObjectImage::SetCutDrawType(int /*newType*/) {
    cutDrawType = 4;
}

// Keeps its own copy of the values. Right and bottom are stored as given, so {-5, -3, 100, 80}
// becomes {0, 0, 100, 80}; CropPicture limits them to the picture's size when it cuts.
void CQZ_MivoObjectImage::SetCropRect(const std::array<int32_t, 4>* crop) {
    if (!crop) {
        cropRect.reset();
        return;
    }
    if (!cropRect) cropRect = std::make_unique<std::array<int32_t, 4>>();
    *cropRect = *crop;
    (*cropRect)[0] = std::max((*cropRect)[0], 0);
    (*cropRect)[1] = std::max((*cropRect)[1], 0);
}

// The paths and the format change only after the files asked for are written, so on failure they
// still name the old ones. The identifiers may have advanced all the same, and a waiting picture
// is dropped in either case; a caller that still needs it must hold it, as StorePendingPicture
// does.
bool CQZ_MivoObjectImage::StorePictureBytes(const std::vector<std::uint8_t>& bytes, int format,
                                            bool asImport) {
    DropPendingPicture();
    const bool jpeg = format == PICTURE_FORMAT_JPEG;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        if (attempt > 0) NewFileIds();
        CQZ_FilePath picture, import;
        const char* pictureName = jpeg ? "img_%d_%d.jpg" : "img_%d_%d.png";
        const char* importName = jpeg ? "img_import_%d_%d.jpg" : "img_import_%d_%d.png";
        if (!WriteNewAssetFile(AssetName(pictureName, fileSerial, fileNumber), bytes, picture))
            continue;
        if (asImport &&
            !WriteNewAssetFile(AssetName(importName, fileSerial, fileNumber), bytes, import)) {
            ::unlink(picture.GetPathUtf8().c_str());
            continue;
        }
        picturePath = picture;
        if (asImport) importPath = import;
        pictureFormat = format;
        return true;
    }
    return false;
}

// Changes the files, their paths and the format only. The bytes are not decoded, so the recorded
// size, the resolution, the display copy and the frame keep their values.
bool CQZ_MivoObjectImage::SetFromJpegData(const std::uint8_t* bytes, std::uint32_t size,
                                          bool asImport) {
    if (!bytes) return false;
    return StorePictureBytes(std::vector<std::uint8_t>(bytes, bytes + size), PICTURE_FORMAT_JPEG,
                             asImport);
}

bool CQZ_MivoObjectImage::SetFromPngData(const std::uint8_t* bytes, std::uint32_t size,
                                         bool asImport) {
    if (!bytes) return false;
    return StorePictureBytes(std::vector<std::uint8_t>(bytes, bytes + size), PICTURE_FORMAT_PNG,
                             asImport);
}

// Gives the whole stored picture as a copy of its own; the crop rectangle is not applied here.
bool CQZ_MivoObjectImage::LoadImage(CQZ_Image& out) {
    if (pending_) {
        out = *pending_->picture;
        // As the written file gives it back: no resolution is 72 per inch.
        if (out.resolutionX <= 0 || out.resolutionY <= 0) out.resolutionX = out.resolutionY = 72;
        return true;
    }
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(picturePath, bytes, kMaxPictureFileBytes) && DecodePicture(bytes, out);
}

// With the default limit of 10 inches at 72 per inch, a picture of 3000 x 2000 at resolution 72 is
// too large and becomes 720 x 480. One of 6000 x 3000 at 1200 per inch measures 5 x 2.5 inches but
// has too many pixels, and becomes 4096 x 2048.
void CQZ_MivoObjectImage::ThumbnailSize(std::uint32_t width, std::uint32_t height,
                                        std::uint32_t& thumbnailWidth,
                                        std::uint32_t& thumbnailHeight) const {
    thumbnailWidth = width;
    thumbnailHeight = height;
    // Divides by the image's own resolution, so the callers record a new picture's resolution
    // before they ask for its thumbnail size.
    const bool tooLarge =
        double(width) / resolutionX > displayLimit || double(height) / resolutionY > displayLimit;
    const bool tooManyPixels = width > kMaxDisplaySide || height > kMaxDisplaySide;
    if ((!tooLarge && !tooManyPixels) || width == 0 || height == 0) return;
    const auto limit =
        tooLarge ? static_cast<std::uint32_t>(displayResolution * displayLimit) : kMaxDisplaySide;
    thumbnailWidth = limit;
    thumbnailHeight = static_cast<std::uint32_t>(double(limit) * height / width);
    // A tall picture is fitted by its height instead: 1500 x 3000 first gives 720 x 1440, then 360
    // x 720.
    if (thumbnailHeight > limit) {
        thumbnailHeight = limit;
        thumbnailWidth = static_cast<std::uint32_t>(double(width) / height * limit);
    }
}

bool CQZ_MivoObjectImage::MakeThumbnail(const CQZ_Image& picture) {
    std::uint32_t width = 0, height = 0;
    ThumbnailSize(picture.width, picture.height, width, height);
    // Reduced straight from the picture: a copy of a picture at the size cap
    // would cost as much again.
    if (width != picture.width || height != picture.height)
        return TakeThumbnail(ResamplePicture(picture, width, height));
    return TakeThumbnail(picture);
}

bool CQZ_MivoObjectImage::DecodeThumbnail(const std::vector<std::uint8_t>& bytes,
                                          PictureFormat format, CQZ_Image& out,
                                          std::array<std::uint32_t, 2>* fullSize) const {
    // The decoder passes the full size to the callback, which answers with the size to decode at.
    // `fullSize` is filled there, so it stays untouched if the callback is not reached.
    return DecodePictureFitted(
        bytes, format,
        [this, fullSize](std::uint32_t fullWidth, std::uint32_t fullHeight, std::uint32_t& width,
                         std::uint32_t& height) {
            if (fullSize != nullptr) *fullSize = {fullWidth, fullHeight};
            ThumbnailSize(fullWidth, fullHeight, width, height);
        },
        out);
}

bool CQZ_MivoObjectImage::TakeThumbnail(CQZ_Image thumbnail) {
    std::vector<std::uint8_t> png;
    CQZ_FilePath written;
    // The file comes first: when it cannot be written, the old display path, size and copy all
    // stay as they were.
    if (!EncodePng(thumbnail, png, PngEncoding::Fast) ||
        !WriteNewAssetFile(AssetName("img_%d_%d_th.png", fileSerial, fileNumber), png, written))
        return false;
    displayPath = written;
    // The size is read before the thumbnail is moved away.
    displayWidth = static_cast<int>(thumbnail.width);
    displayHeight = static_cast<int>(thumbnail.height);
    TakeDisplayCopy(std::move(thumbnail));
    reloadCount = 0;  // the copy in memory is what the file holds
    return true;
}

// The frame is in picture pixels, from (0, 0) to the picture's width and height. Physical size
// comes from the transform, which is why the callers scale afterwards.
void CQZ_MivoObjectImage::BuildFrameOutline() {
    ClearOutline();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(pictureWidth, 0);
    path->LineTo(pictureWidth, pictureHeight);
    path->LineTo(0, pictureHeight);
    path->Close();
    outline.AddPath(path);
    ApplyIdentityPathTransform(TRANSFORM_NONE);
}

bool CQZ_MivoObjectImage::SetPicture(const CQZ_Image& given, SET_PICTURE_FLAGS flags) {
    return PlacePicture(given, flags, nullptr);
}

bool CQZ_MivoObjectImage::TakePicture(CQZ_Image&& given, SET_PICTURE_FLAGS flags) {
    // Only a 32-bit picture can be moved, as others are expanded into a new one first. Without
    // storing for later, or when the memory limit refuses it, `given` keeps its pixels.
    return PlacePicture(given, flags, given.bitsPerPixel == 32 ? &given : nullptr);
}

bool CQZ_MivoObjectImage::TakeSharedPicture(std::shared_ptr<const CQZ_Image> picture,
                                            const CQZ_Image& sameDisplay) {
    if (picture == nullptr || picture->bitsPerPixel != 32) return false;
    // Holds pointers to the arguments, valid for this call only; PlacePicture copies the shared
    // pointer and the display pixels.
    const SHARED_PICTURE shared{&picture, &sameDisplay};
    return PlacePicture(*picture, SET_PICTURE_STORE | SET_PICTURE_STORE_LATER, nullptr, &shared);
}

// Keeps or writes the picture, records its size and resolution, makes the display copy and then
// rebuilds the frame and the matrix. The display copy depends on the resolution, and the matrix on
// the finished frame, so the order matters.
bool CQZ_MivoObjectImage::PlacePicture(const CQZ_Image& given, SET_PICTURE_FLAGS flags,
                                       CQZ_Image* movable, const SHARED_PICTURE* shared) {
    // The stored file, thumbnail and display copy are all 32-bit.
    CQZ_Image expanded;
    if (given.bitsPerPixel != 32) {
        // Fails before the object is touched.
        if (!expanded.CopyFrom(given) || !expanded.ExpandTo32Bits()) return false;
    }
    CacheReferenceScope reference(*this);
    // Marks the display copy as stale. The branches that install a new copy set the count back to
    // 0.
    ++reloadCount;
    NewFileIds();
    bool later = (flags & SET_PICTURE_STORE) && (flags & SET_PICTURE_STORE_LATER);
    if (later && shared != nullptr) {
        KeepSharedPicture(*shared->picture);
    } else if (later) {
        // When the memory limit refuses the picture, `later` turns false and the files are written
        // at once in the branch below.
        later = KeepPendingPicture(given.bitsPerPixel != 32 ? expanded : given, movable);
    }
    // A picture taken is read from where it waits from here on.
    const CQZ_Image& picture = later && movable != nullptr ? *pending_->picture
                               : given.bitsPerPixel != 32  ? expanded
                                                           : given;
    if (later) {
        // The files come when first asked for; the old ones are no longer this picture's.
        importPath = displayPath = picturePath = CQZ_FilePath();
        pictureFormat = PICTURE_FORMAT_PNG;
    } else if (flags & SET_PICTURE_STORE) {
        // The bytes are complete before StorePictureBytes runs, so an encoding failure leaves the
        // old files in place.
        std::vector<std::uint8_t> png;
        if (!EncodePng(picture, png) || !StorePictureBytes(png, PICTURE_FORMAT_PNG, true))
            return false;
    }
    pictureWidth = picture.width;
    pictureHeight = picture.height;
    resolutionX = picture.resolutionX > 0 ? picture.resolutionX : 72;
    resolutionY = picture.resolutionY > 0 ? picture.resolutionY : 72;
    if (flags & SET_PICTURE_DISPLAY) {
        TakeDisplayCopy(picture);
        displayWidth = static_cast<int>(picture.width);
        displayHeight = static_cast<int>(picture.height);
        // This copy has no file: a display file left from an earlier picture
        // must not replace it.
        reloadCount = 0;
    } else if (later) {
        // The display copy as MakeThumbnail makes it, its file written later.
        std::uint32_t width = 0, height = 0;
        ThumbnailSize(picture.width, picture.height, width, height);
        const bool reduced = width != picture.width || height != picture.height;
        const CQZ_Image* same = shared != nullptr ? shared->display : nullptr;
        // The other image's display copy is used only if it has the size this image would give its
        // own; a different resolution or limit can lead to another size.
        const bool known = same != nullptr && same->width == width && same->height == height &&
                           same->HasPixels();
        CQZ_Image thumbnail = known     ? CopyOfPicture(*same)
                              : reduced ? ResamplePicture(picture, width, height)
                                        : CopyOfPicture(picture);
        // Tells StorePendingPicture whether the display file comes from the reduced copy or from
        // the full picture.
        pending_->reduced = reduced;
        pending_->writeDisplay = true;
        displayWidth = static_cast<int>(thumbnail.width);
        displayHeight = static_cast<int>(thumbnail.height);
        TakeDisplayCopy(std::move(thumbnail));
        reloadCount = 0;
    } else if (!MakeThumbnail(picture)) {
        return false;
    }
    BuildFrameOutline();
    // The object is measured at 96 units per inch. A picture 600 pixels wide at 300 per inch is
    // scaled by 0.32 to 192 units, which is 2 inches.
    if (flags & SET_PICTURE_SIZE) Scale(96.0 / resolutionX, 96.0 / resolutionY, TRANSFORM_COMMIT);
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    // Taken last, so that the image is drawn with the same scale as its frame.
    imageMatrix = transform;
    EnsureDisplaySurface();
    return true;
}

bool CQZ_MivoObjectImage::LoadImageFile(const CQZ_FilePath& path, CQZ_Image& out,
                                        const std::array<int32_t, 4>* crop, bool keepCopy) {
    std::vector<std::uint8_t> bytes;
    // The crop is remembered before the file is read, so it stays set even if reading fails.
    // ReplacePicture passes this very rectangle, which is then assigned to itself.
    if (crop) {
        if (!cropRect) cropRect = std::make_unique<std::array<int32_t, 4>>();
        *cropRect = *crop;
    }
    if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes) || !DecodePicture(bytes, out))
        return false;
    if (crop && !CropPicture(*crop, out)) return false;
    if (!keepCopy) return true;
    // A JPEG is kept as it came, never encoded a second time; so is a PNG,
    // whose encoding a second time would cost as much as it saves (some
    // seconds for a picture at the size cap).
    const PictureFormat format = SniffPictureFormat(bytes);
    // The original bytes can be stored only without a crop. A cropped picture no longer matches
    // them and is encoded as PNG below.
    if (!crop && format == PictureFormat::Jpeg)
        return StorePictureBytes(bytes, PICTURE_FORMAT_JPEG, false);
    if (!crop && format == PictureFormat::Png)
        return StorePictureBytes(bytes, PICTURE_FORMAT_PNG, false);
    std::vector<std::uint8_t> png;
    // No import file is written here; TakeLoadedPicture records the source path as the import
    // path.
    return EncodePng(out, png) && StorePictureBytes(png, PICTURE_FORMAT_PNG, false);
}

bool CQZ_MivoObjectImage::TakeLoadedPicture(const CQZ_FilePath& path, const CQZ_Image& picture) {
    pictureWidth = picture.width;
    pictureHeight = picture.height;
    // Set before MakeThumbnail, which works out the display size from them.
    resolutionX = picture.resolutionX;
    resolutionY = picture.resolutionY;
    importPath = path;
    if (!MakeThumbnail(picture)) return false;
    BuildFrameOutline();
    return true;
}

bool CQZ_MivoObjectImage::LoadFromFile(const CQZ_FilePath& path,
                                       const std::array<int32_t, 4>* crop) {
    CacheReferenceScope reference(*this);
    ++reloadCount;
    NewFileIds();
    EditRare().sourcePath = path;
    CQZ_Image picture;
    if (!LoadImageFile(path, picture, crop, true)) {
        // After a failed load the image names no file and holds no waiting picture, so nothing of
        // the previous picture can be written or read under this object.
        DropPendingPicture();
        importPath = displayPath = picturePath = CQZ_FilePath();
        return false;
    }
    CQZ_String fileName;
    path.GetFileNameString(fileName);
    name = fileName;
    StoreAltName(fileName);
    if (!TakeLoadedPicture(path, picture)) return false;
    // The frame was just built in pixels; this brings it to 96 units per inch, as SET_PICTURE_SIZE
    // does in PlacePicture.
    Scale(96.0 / resolutionX, 96.0 / resolutionY, TRANSFORM_COMMIT);
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    imageMatrix = transform;
    return true;
}

bool CQZ_MivoObjectImage::ReplacePicture(const CQZ_FilePath& path) {
    ++reloadCount;
    NewFileIds();
    CacheReferenceScope reference(*this);
    CQZ_Image picture;
    // The stored crop applies to the new file too. No scaling to the physical size follows, unlike
    // in LoadFromFile, so the scale the user gave the object is kept.
    if (!LoadImageFile(path, picture, cropRect.get(), true) || !TakeLoadedPicture(path, picture))
        return false;
    // The whole object below the root is laid out again.
    CQZ_MivoObject* top = this;
    // An image directly below the root, or without a parent, is its own top object.
    if (parent != nullptr && parent->type != OBJECT_TYPE_ROOT) top = FindTopObject(parent);
    top->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // Read after the layout, which may have changed this image's transform along with the rest of
    // its group.
    imageMatrix = transform;
    return true;
}
