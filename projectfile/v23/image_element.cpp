// The "image" element of versions 2 and 3, in its embedded and reference
// forms, and the older form with raw pixels that is still read.
//
// Picture paths are outside input: a path from the file is taken only when
// it names a file of this instance's own asset folder; any other is ignored
// (never read, kept, counted or written back as a picture), and the picture
// comes from the embedded data or becomes a placeholder.
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "model/kinds/image_file_cache.h"
#include "model/kinds/picture_codec.h"
#include "platform/files/file_system.h"
#include "platform/text/c_locale.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

// The limit handed to ReadWholeFile, both for embedding a working copy and for reading an imported
// JPEG. It is 1,073,741,824 bytes, which fits 32 bits, so the casts of those sizes to uint32 lose
// nothing. Data decoded from the element itself is not measured against it.
constexpr std::uint64_t kMaxEmbeddedPictureBytes = std::uint64_t{1} << 30;

// The path of the attribute when it names one of our own asset files.
bool ReadAssetPath(const CQZ_XmlElement& element, const char* name, CQZ_FilePath& path) {
    // The target is assigned on success alone. After a refusal the image field still holds
    // whatever it held before, so a caller must go by the returned flag and not by the field being
    // filled.
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value) || value.text.IsEmpty()) return false;
    CQZ_FilePath candidate;
    candidate.SetPathUtf8(value.text.ToUtf8String());
    if (!IsAssetFile(candidate)) return false;
    path = candidate;
    return true;
}

bool FileExists(const CQZ_FilePath& path) {
    return !path.IsEmpty() && platform::PathExists(path.GetPathUtf8());
}

// An empty result stands for a missing attribute, a failed decoding or no data at all; callers
// treat the three alike. The length comes from the decoding and not from the "img_data_sz"
// attribute.
std::vector<std::uint8_t> DecodeEmbedded(const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    std::vector<std::uint8_t> bytes;
    if (!element.GetAttribute("img_data", value)) return bytes;
    std::uint32_t size = 0;
    // The decoder hands over an array that this pointer frees, so the bytes are copied out before
    // the function ends.
    std::unique_ptr<std::uint8_t[]> block(value.GetBase64Data(size, false));
    if (block != nullptr) bytes.assign(block.get(), block.get() + size);
    return bytes;
}

// Stores the embedded picture (with an import copy); false when the bytes
// are neither a JPEG (when one is declared) nor a PNG. A picture whose size
// the element does not state takes its own.
bool TakeEmbeddedPicture(CQZ_MivoObjectImage* image, const std::vector<std::uint8_t>& bytes,
                         bool sized) {
    if (bytes.empty()) return false;
    // Only the display copy is made here: decoded at its own size.
    CQZ_Image thumbnail;
    // Receives the size of the full picture, as opposed to that of the display copy.
    std::array<std::uint32_t, 2> full{};
    const auto size = static_cast<std::uint32_t>(bytes.size());
    bool taken = false;
    // A declared JPEG that does not decode as one drops to the PNG branch, so PNG bytes marked
    // "jpg" are still taken. Once the JPEG decoding has succeeded, a failure to store it is final
    // and PNG is not tried.
    if (image->pictureFormat == PICTURE_FORMAT_JPEG &&
        image->DecodeThumbnail(bytes, PictureFormat::Jpeg, thumbnail, &full)) {
        taken = image->SetFromJpegData(bytes.data(), size, true) &&
                image->TakeThumbnail(std::move(thumbnail));
    } else if (image->DecodeThumbnail(bytes, PictureFormat::Png, thumbnail, &full)) {
        taken = image->SetFromPngData(bytes.data(), size, true) &&
                image->TakeThumbnail(std::move(thumbnail));
    }
    // The size is filled in after the picture has been stored, so a refused picture leaves the
    // stated numbers alone for the fallbacks.
    if (taken && !sized) {
        image->pictureWidth = full[0];
        image->pictureHeight = full[1];
    }
    return taken;
}

// Encoding, storing and making the display copy run in this order and stop at the first failure. A
// false result from the last step therefore comes after the PNG data has already been set on the
// image.
bool StoreAsPng(CQZ_MivoObjectImage* image, const CQZ_Image& picture, bool asImport) {
    std::vector<std::uint8_t> png;
    return EncodePng(picture, png) &&
           image->SetFromPngData(png.data(), static_cast<std::uint32_t>(png.size()), asImport) &&
           image->MakeThumbnail(picture);
}

// The 1 x 1 picture of an image whose picture cannot be had.
void TakePlaceholder(CQZ_MivoObjectImage* image) {
    // One pixel of 32 bits takes four bytes, all zero here. It is stored without an import copy.
    CQZ_Image placeholder;
    placeholder.width = 1;
    placeholder.height = 1;
    placeholder.bitsPerPixel = 32;
    placeholder.pixels.assign(4, 0);
    StoreAsPng(image, placeholder, false);
}

// The picture named by the import path, when there is no other.
bool TakeImportedPicture(CQZ_MivoObjectImage* image, bool importAccepted) {
    // Without the flag, importPath may be left over from before this element and must not be
    // opened.
    if (!importAccepted) return false;
    CQZ_Image picture;
    // A JPEG keeps its own bytes: the decoding serves as a check and as the source of the display
    // copy, with no second compression. If the file cannot be read or decoded as JPEG, the general
    // loader below gets its turn and the result is stored as PNG.
    if (image->pictureFormat == PICTURE_FORMAT_JPEG) {
        std::vector<std::uint8_t> bytes;
        if (ReadWholeFile(image->importPath, bytes, kMaxEmbeddedPictureBytes) &&
            DecodeJpeg(bytes, picture)) {
            return image->SetFromJpegData(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                          false) &&
                   image->MakeThumbnail(picture);
        }
    }
    return image->LoadImageFile(image->importPath, picture, nullptr, false) &&
           StoreAsPng(image, picture, false);
}

// The appearance and the children "transform" and the outline.
void ReadImageBody(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                   const CQZ_XmlElement& element) {
    // Shared by both readers, which call it once the picture is settled. Child elements that are
    // not geometry are left to ReadGeometryElement to sort out.
    ReadAppearanceV23(mesk, form, image, element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        ReadGeometryElement(form, image, name, child);
    });
}

// Raw pixels of the old form to a picture; a byte count that does not match
// the stated size gives a cleared picture of that size. False when the size
// is empty or beyond the cap.
bool PictureFromRawPixels(const std::vector<std::uint8_t>& bytes, std::int32_t width,
                          std::int32_t height, std::int32_t depth, CQZ_Image& picture) {
    if (width <= 0 || height <= 0) return false;
    // The factors are widened before multiplying. 65536 by 65536 would wrap to 0 in 32 bits and
    // slip under the cap; in 64 bits it is 4,294,967,296. The cap is tested before the buffer is
    // allocated.
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    if (pixels > kMaxOldPicturePixels) return false;
    picture.width = static_cast<std::uint32_t>(width);
    picture.height = static_cast<std::uint32_t>(height);
    picture.bitsPerPixel = 32;
    // Cleared in advance, so the early return below already has a complete picture of the stated
    // size.
    picture.pixels.assign(pixels * 4, 0);
    // Depth is in bits and the division drops the rest: 24 gives 3 bytes, 8 gives 1, and 1 gives
    // 0, which leads to the cleared picture. The byte count must match exactly: 10 by 10 pixels at
    // depth 24 need 300 bytes.
    const std::uint64_t bytesPerPixel = depth > 0 ? std::uint64_t(depth) / 8 : 0;
    if (bytesPerPixel == 0 || bytesPerPixel > 4 || bytes.size() != pixels * bytesPerPixel) {
        return true;
    }
    for (std::uint64_t k = 0; k < pixels; ++k) {
        const std::uint8_t* from = bytes.data() + k * bytesPerPixel;
        std::uint8_t* to = picture.pixels.data() + k * 4;
        // One or two bytes per pixel are both read as grey from the first byte; a second byte is
        // skipped. Alpha becomes opaque because these depths carry none.
        if (bytesPerPixel < 3) {
            to[0] = to[1] = to[2] = from[0];  // one grey channel
            to[3] = 255;
        } else {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = bytesPerPixel == 4 ? from[3] : 255;
        }
    }
    return true;
}

// The order matters: imageMatrix copies the transform after SetTransform has run, and the display
// surface is requested last, with matrix and style in place.
void FinishImage(CQZ_MivoObjectImage* image) {
    image->SetTransform(image->transform, TRANSFORM_NONE);
    image->imageMatrix = image->transform;
    image->SetStyle(image->style, true);
    image->EnsureDisplaySurface();
}

}  // namespace

// The write flags choose between two forms. The reference form carries the file ids and the
// display size, the embedded form the picture type and, where it can be read, the data. Both share
// the paths, size and resolution before the branch and the appearance and geometry after it.
void WriteImageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                   CQZ_XmlWriter& writer) {
    // The element names the picture's files and may embed them.
    image->StorePendingPicture();
    writer << "<image img_src2=\"";
    writer.WritePath(image->importPath);
    writer << "\" thumb_src=\"";
    writer.WritePath(image->displayPath);
    writer << "\" img_src_tmp=\"";
    writer.WritePath(image->picturePath);
    writer << "\" img_w=\"";
    writer.WriteDouble(image->pictureWidth);
    writer << "\" img_h=\"";
    writer.WriteDouble(image->pictureHeight);
    writer << "\" img_dpix=\"";
    writer.WriteInt32(image->resolutionX);
    writer << "\" img_dpiy=\"";
    writer.WriteInt32(image->resolutionY);
    if ((mesk.context.writeFlags & MESK_CONTEXT_WRITE_REFERENCES) != 0) {
        writer << "\" img_data_id=\"";
        writer.WriteUInt32(static_cast<std::uint32_t>(image->fileSerial));
        writer << "\" img_data_id2=\"";
        writer.WriteUInt32(static_cast<std::uint32_t>(image->fileNumber));
        writer << "\" img_th_w=\"";
        writer.WriteInt32(image->displayWidth);
        writer << "\" img_th_h=\"";
        writer.WriteInt32(image->displayHeight);
    } else {
        writer << "\" img_data_type=\""
               << (image->pictureFormat == PICTURE_FORMAT_JPEG ? "jpg" : "png");
        // Only a working copy of our own is embedded.
        std::vector<std::uint8_t> bytes;
        // The folder test comes first, so a path outside the asset folder is not opened at all.
        const bool read = IsAssetFile(image->picturePath) &&
                          ReadWholeFile(image->picturePath, bytes, kMaxEmbeddedPictureBytes);
        writer << "\" img_data_sz=\"";
        // A picture that could not be read is written with size 0 and without "img_data". On
        // loading, ReadImageV23 then goes on to the working file and the import path.
        writer.WriteUInt32(read ? static_cast<std::uint32_t>(bytes.size()) : 0);
        if (read && !bytes.empty()) {
            writer << "\" img_data=\"";
            writer.WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        }
    }
    // Both branches leave a value open. It is closed here because the appearance begins with an
    // attribute of its own; the value that the appearance leaves open is closed by the next line.
    writer << "\"";
    WriteAppearanceV23(mesk, form, image, writer);
    writer << "\" >\n";
    WriteTransformV23(image, writer);
    WriteOutlineV23(form, image, writer);
    writer << "</image>\n";
}

bool ReadImageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                  const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    // The presence of "img_src" marks the old form. The hand-over happens before anything on the
    // image is changed.
    if (element.GetAttribute("img_src", value)) return ReadImageOldV23(mesk, form, image, element);
    // Released while the image still has its earlier paths and ids; AddRef follows below, once the
    // new ones are settled. Moving either across the changes would make the two calls work on
    // different files than intended.
    IMAGE_FILE_CACHE::Release(image);
    const bool importAccepted = ReadAssetPath(element, "img_src2", image->importPath);
    ReadAssetPath(element, "thumb_src", image->displayPath);
    const bool workingAccepted = ReadAssetPath(element, "img_src_tmp", image->picturePath);
    if (element.GetAttribute("img_w", value)) image->pictureWidth = value.GetInt(0);
    if (element.GetAttribute("img_h", value)) image->pictureHeight = value.GetInt(0);
    if (element.GetAttribute("img_dpix", value)) image->resolutionX = value.GetInt(0);
    if (element.GetAttribute("img_dpiy", value)) image->resolutionY = value.GetInt(0);
    image->pictureFormat = PICTURE_FORMAT_PNG;
    if (element.GetAttribute("img_data_type", value)) {
        const std::u16string kind = value.text.ToWString();
        if (kind == u"jpg") image->pictureFormat = PICTURE_FORMAT_JPEG;
        CQZ_XmlElement source;
        // The file name is consulted when a type is given but is not "jpg". "photo.JPG" is lowered
        // to "jpg" and makes the picture a JPEG, while "jpeg" does not match. The name serves as
        // plain text here, even if its path was refused above.
        if (image->pictureFormat != PICTURE_FORMAT_JPEG &&
            element.GetAttribute("img_src2", source)) {
            std::string name = source.text.ToUtf8String();
            const std::size_t dot = name.rfind('.');
            std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
            for (char& c : extension) c = platform::AsciiLower(c);
            if (extension == "jpg") image->pictureFormat = PICTURE_FORMAT_JPEG;
        }
    }
    if (element.GetAttribute("img_data_id", value))
        image->fileSerial = static_cast<int>(value.GetUInt());
    if (element.GetAttribute("img_data_id2", value))
        image->fileNumber = static_cast<int>(value.GetUInt());
    if (element.GetAttribute("img_th_w", value)) image->displayWidth = value.GetInt(0);
    if (element.GetAttribute("img_th_h", value)) image->displayHeight = value.GetInt(0);

    bool pictured = false;
    if (element.GetAttribute("img_data", value)) {
        image->NewFileIds();
        // Both attributes must be present as well as positive, so a size left from before does not
        // count as stated. With "img_w" alone, the picture takes its own width and height. These
        // calls overwrite value, which is why DecodeEmbedded looks up "img_data" again.
        const bool sized = image->pictureWidth > 0 && image->pictureHeight > 0 &&
                           element.GetAttribute("img_w", value) &&
                           element.GetAttribute("img_h", value);
        pictured = TakeEmbeddedPicture(image, DecodeEmbedded(element), sized);
    }
    // The sources are tried in turn: embedded data, working file, import path, placeholder. A
    // later one is used when all before it have failed, so the image has been through one of them
    // before it enters the cache.
    if (!pictured) pictured = workingAccepted && FileExists(image->picturePath);
    if (!pictured) pictured = TakeImportedPicture(image, importAccepted);
    if (!pictured) TakePlaceholder(image);
    IMAGE_FILE_CACHE::AddRef(image);
    ReadImageBody(mesk, form, image, element);
    FinishImage(image);
    return true;
}

bool ReadImageOldV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                     const CQZ_XmlElement& element) {
    IMAGE_FILE_CACHE::Release(image);
    ReadAssetPath(element, "img_src", image->importPath);
    ReadAssetPath(element, "thumb_src", image->displayPath);
    const bool workingAccepted = ReadAssetPath(element, "img_src_tmp", image->picturePath);
    CQZ_XmlElement value;
    // A missing size or depth counts as 1. Depth 1 means zero whole bytes per pixel, so data
    // without "img_d" ends as a cleared picture of the stated size.
    const std::int32_t width = element.GetAttribute("img_w", value) ? value.GetInt(0) : 1;
    const std::int32_t height = element.GetAttribute("img_h", value) ? value.GetInt(0) : 1;
    const std::int32_t depth = element.GetAttribute("img_d", value) ? value.GetInt(0) : 1;
    image->pictureWidth = width;
    image->pictureHeight = height;
    image->resolutionX = 72;
    image->resolutionY = 72;
    image->pictureFormat = PICTURE_FORMAT_PNG;

    bool pictured = false;
    if (element.GetAttribute("img_data", value)) {
        ++image->reloadCount;
        image->NewFileIds();
        CQZ_Image picture;
        // A size that is empty or over the cap gives false and passes on to the working file.
        // Unlike the newer form, the import path is not tried as a source.
        if (PictureFromRawPixels(DecodeEmbedded(element), width, height, depth, picture)) {
            pictured = StoreAsPng(image, picture, true);
        }
    }
    if (!pictured) pictured = workingAccepted && FileExists(image->picturePath);
    if (!pictured) TakePlaceholder(image);
    IMAGE_FILE_CACHE::AddRef(image);
    ReadImageBody(mesk, form, image, element);

    // The outline becomes the picture's frame, placed where the read one was.
    const MATRIX_3X3 matrix = image->transform;
    image->SetTransform(matrix, TRANSFORM_NONE);
    double left = 0.0;
    double top = 0.0;
    // The position is noted while the outline that was read is still there, because building the
    // frame replaces it.
    image->GetPosition(left, top);
    // The frame is built under the identity matrix and then receives the saved matrix once. Left
    // in place, the old transform would be combined with the same matrix again.
    image->transform = MATRIX_3X3::Identity();
    image->BuildFrameOutline();
    image->ApplyTransform(matrix, TRANSFORM_COMMIT);
    image->imageMatrix = image->transform;
    image->SetPosition(left, top);
    image->SetStyle(image->style, true);
    image->EnsureDisplaySurface();
    return true;
}
