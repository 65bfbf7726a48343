// The "image" element: a picture's paths, size, resolution and crop, and
// the picture itself embedded (Base64), linked relative to the project, or
// named by its numbers in the program's own snapshots.
//
// Paths to picture files are outside input: a working copy, thumbnail or
// source named by path is used only in a snapshot read (undo, auto-save) and
// only when it lies in the program's private asset folder (or, when an ended
// instance's snapshot is recovered, directly in that instance's). Any other
// file named in a project is never read, kept as a picture or deleted.
#include <array>
#include <memory>
#include <vector>

#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "model/kinds/image_file_cache.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

namespace {

// Larger working copies are not embedded.
constexpr std::uint64_t kMaxEmbeddedBytes = 1ull << 30;

void WritePathAttribute(CQZ_XmlWriter& writer, const char* name, const CQZ_FilePath& path) {
    writer << " " << name << "=\"";
    writer.WritePath(path);
    writer << "\"";
}

bool HasJpegExtension(const CQZ_FilePath& path) {
    const std::u16string text = path.GetPath();
    const std::size_t dot = text.rfind(u'.');
    if (dot == std::u16string::npos || text.size() - dot != 4) return false;
    std::u16string extension = text.substr(dot + 1);
    for (char16_t& c : extension) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return extension == u"jpg";
}

// A picture file the element names by path: only the program's own files
// in a snapshot read, in this instance's asset folder or, for a snapshot
// left by an instance that is gone, in that instance's.
bool UsablePictureFile(const MESK_CONTEXT& context, const CQZ_FilePath& path) {
    if ((context.readFlags & MESK_CONTEXT_READ_SNAPSHOT) == 0 || path.IsEmpty()) return false;
    return IsAssetFile(path) ||
           (!context.snapshotAssets.IsEmpty() &&
            IsPlainFileDirectlyIn(context.snapshotAssets.GetPathUtf8(), path.GetPathUtf8(), false));
}

// The embedded bytes as the picture: JPEG first for data kind 1, else (or
// when that fails) PNG. The image takes fresh numbers in any case, and the
// picture's own size when the element states none.
bool TakeEmbeddedPicture(CQZ_MivoObjectImage& image, const CQZ_XmlElement& data, bool sized) {
    image.NewFileIds();
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes(data.GetBase64Data(size, false));
    if (bytes == nullptr || size == 0) return false;
    const std::vector<std::uint8_t> block(bytes.get(), bytes.get() + size);
    bytes.reset();
    // Only the display copy is made here: decoded at its own size.
    CQZ_Image thumbnail;
    std::array<std::uint32_t, 2> full{};
    bool taken = false;
    if (image.pictureFormat == PICTURE_FORMAT_JPEG &&
        image.DecodeThumbnail(block, PictureFormat::Jpeg, thumbnail, &full)) {
        taken = image.SetFromJpegData(block.data(), size, true) &&
                image.TakeThumbnail(std::move(thumbnail));
    } else if (image.DecodeThumbnail(block, PictureFormat::Png, thumbnail, &full)) {
        taken = image.SetFromPngData(block.data(), size, true) &&
                image.TakeThumbnail(std::move(thumbnail));
    }
    if (taken && !sized) {
        image.pictureWidth = full[0];
        image.pictureHeight = full[1];
    }
    return taken;
}

// One transparent pixel stands in for a picture that cannot be had.
void TakePlaceholder(CQZ_MivoObjectImage& image) {
    CQZ_Image pixel;
    pixel.width = 1;
    pixel.height = 1;
    pixel.resolutionX = image.resolutionX;
    pixel.resolutionY = image.resolutionY;
    pixel.bitsPerPixel = 32;
    pixel.pixels.assign(4, 0);
    std::vector<std::uint8_t> png;
    if (EncodePng(pixel, png) &&
        image.SetFromPngData(png.data(), static_cast<std::uint32_t>(png.size()), false)) {
        image.MakeThumbnail(pixel);
    }
}

bool LoadFileIfPresent(CQZ_MivoObjectImage& image, const CQZ_FilePath& path,
                       const std::array<int32_t, 4>* crop) {
    return !path.IsEmpty() && path.Exists() && image.LoadFromFile(path, crop);
}

// Version 4: a snapshot's working copy is kept as it is; else the source
// file is loaded (JPEG bytes as they are, other pictures as PNG).
bool TakeVersion4Files(CQZ_MivoObjectImage& image, const MESK_CONTEXT& context) {
    if (UsablePictureFile(context, image.picturePath)) return true;
    const CQZ_FilePath source = image.importPath;
    if (!UsablePictureFile(context, source)) return false;
    CQZ_Image picture;
    if (!image.LoadImageFile(source, picture, nullptr, false)) return false;
    std::vector<std::uint8_t> bytes;
    if (image.pictureFormat == PICTURE_FORMAT_JPEG &&
        ReadWholeFile(source, bytes, kMaxEmbeddedBytes) &&
        SniffPictureFormat(bytes) == PictureFormat::Jpeg) {
        return image.SetFromJpegData(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                     false) &&
               image.MakeThumbnail(picture);
    }
    std::vector<std::uint8_t> png;
    return EncodePng(picture, png) &&
           image.SetFromPngData(png.data(), static_cast<std::uint32_t>(png.size()), false) &&
           image.MakeThumbnail(picture);
}

}  // namespace

void WriteImageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                       CQZ_XmlWriter& writer) {
    const MESK_CONTEXT& context = mesk.context;
    // The element names the picture's files and may embed them.
    image->StorePendingPicture();
    writer << "<image";
    WritePathAttribute(writer, "img_src2", image->importPath);
    WritePathAttribute(writer, "thumb_src", image->displayPath);
    WritePathAttribute(writer, "img_src_tmp", image->picturePath);
    WriteAttributeDouble(writer, "img_w", image->pictureWidth);
    WriteAttributeDouble(writer, "img_h", image->pictureHeight);
    WriteAttributeInt(writer, "img_dpix", image->resolutionX);
    WriteAttributeInt(writer, "img_dpiy", image->resolutionY);
    if (form.version >= 5 && image->cropRect != nullptr) {
        const std::array<int32_t, 4>& crop = *image->cropRect;
        WriteAttributeInt(writer, "img_cropl", crop[0]);
        WriteAttributeInt(writer, "img_cropr", crop[2]);
        WriteAttributeInt(writer, "img_cropt", crop[1]);
        WriteAttributeInt(writer, "img_cropb", crop[3]);
    }
    if ((context.writeFlags & MESK_CONTEXT_WRITE_REFERENCES) != 0) {
        WriteAttributeUInt(writer, "img_data_id", static_cast<std::uint32_t>(image->fileSerial));
        WriteAttributeUInt(writer, "img_data_id2", static_cast<std::uint32_t>(image->fileNumber));
        WriteAttributeInt(writer, "img_th_w", image->displayWidth);
        WriteAttributeInt(writer, "img_th_h", image->displayHeight);
    } else {
        writer << " img_data_type=\""
               << (image->pictureFormat == PICTURE_FORMAT_JPEG ? "jpg" : "png") << "\"";
        if (form.version >= 5 && (context.writeFlags & MESK_CONTEXT_WRITE_RELATIVE_IMAGES) != 0) {
            writer << " rel=\"";
            writer.WriteEscapedWide(GetRelativePath(context.filePath, image->importPath).c_str());
            writer << "\"";
        } else {
            std::vector<std::uint8_t> bytes;
            if (!ReadWholeFile(image->picturePath, bytes, kMaxEmbeddedBytes)) bytes.clear();
            WriteAttributeUInt(writer, "img_data_sz", static_cast<std::uint32_t>(bytes.size()));
            if (!bytes.empty()) {
                writer << " img_data=\"";
                writer.WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
                writer << "\"";
            }
        }
    }
    WriteAppearance(form, *image, writer);
    EndObjectStartTag(writer);
    WriteTransformElement(image->transform, writer);
    WritePathList(form, *image, writer);
    writer << "</image>\n";
}

bool ReadImageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                      const CQZ_XmlElement& element) {
    MESK_CONTEXT& context = mesk.context;
    IMAGE_FILE_CACHE::Release(image);
    CQZ_XmlElement value;
    if (element.GetAttribute("img_src", value)) {
        return ReadLegacyImage(mesk, form, image, element);
    }
    // Every path is kept as text; only the program's own files are used.
    CQZ_FilePath source, thumbnail, working;
    if (element.GetAttribute("img_src2", value)) source.SetPath(value.text.ToWString());
    if (element.GetAttribute("thumb_src", value)) thumbnail.SetPath(value.text.ToWString());
    if (element.GetAttribute("img_src_tmp", value)) working.SetPath(value.text.ToWString());
    if (!source.IsEmpty()) image->importPath = source;
    if (UsablePictureFile(context, thumbnail)) image->displayPath = thumbnail;
    if (UsablePictureFile(context, working)) image->picturePath = working;

    if (element.GetAttribute("img_w", value)) image->pictureWidth = value.GetInt(0);
    if (element.GetAttribute("img_h", value)) image->pictureHeight = value.GetInt(0);
    const bool sized = image->pictureWidth > 0 && image->pictureHeight > 0 &&
                       element.GetAttribute("img_w", value) && element.GetAttribute("img_h", value);
    int recordedX = 0, recordedY = 0;
    if (element.GetAttribute("img_dpix", value)) image->resolutionX = recordedX = value.GetInt(72);
    if (element.GetAttribute("img_dpiy", value)) image->resolutionY = recordedY = value.GetInt(72);

    std::array<int32_t, 4> crop{};
    bool cropped = false;
    if (form.version >= 5) {
        constexpr std::pair<const char*, int> kCrop[] = {
            {"img_cropl", 0}, {"img_cropr", 2}, {"img_cropt", 1}, {"img_cropb", 3}};
        int found = 0;
        for (const auto& [name, index] : kCrop) {
            if (element.GetAttribute(name, value)) {
                crop[static_cast<std::size_t>(index)] = value.GetInt(0);
                ++found;
            }
        }
        cropped = found == 4;
        if (cropped) {
            image->SetCropRect(&crop);
            crop = *image->cropRect;
        }
    }

    image->pictureFormat = PICTURE_FORMAT_PNG;
    if (element.GetAttribute("img_data_type", value)) {
        const std::u16string word = value.text.ToWString();
        if (word == u"jpg") image->pictureFormat = PICTURE_FORMAT_JPEG;
        if (image->pictureFormat != PICTURE_FORMAT_JPEG && HasJpegExtension(image->importPath)) {
            image->pictureFormat = PICTURE_FORMAT_JPEG;
        }
    }
    if (element.GetAttribute("img_data_id", value)) {
        image->fileSerial = static_cast<int>(value.GetUInt());
    }
    if (element.GetAttribute("img_data_id2", value)) {
        image->fileNumber = static_cast<int>(value.GetUInt());
    }
    if (element.GetAttribute("img_th_w", value))
        image->displayWidth = static_cast<int>(value.GetUInt());
    if (element.GetAttribute("img_th_h", value))
        image->displayHeight = static_cast<int>(value.GetUInt());

    CQZ_FilePath linked;
    if (form.version >= 5 && element.GetAttribute("rel", value) && !value.text.IsEmpty()) {
        linked.SetPath(ResolveRelativePath(CQZ_FilePath(value.text.ToWString()), context.filePath));
    }

    bool done = false;
    bool linkedLoaded = false;
    if (element.GetAttribute("img_data", value)) done = TakeEmbeddedPicture(*image, value, sized);
    if (!done && form.version >= 5) {
        const std::array<int32_t, 4>* useCrop = cropped ? &crop : nullptr;
        linkedLoaded = LoadFileIfPresent(*image, linked, useCrop);
        done = linkedLoaded ||
               (UsablePictureFile(context, image->importPath) &&
                LoadFileIfPresent(*image, image->importPath, useCrop)) ||
               (UsablePictureFile(context, image->picturePath) &&
                LoadFileIfPresent(*image, image->picturePath, useCrop));
        if (!done) {
            const CQZ_FilePath& missing = linked.IsEmpty() ? source : linked;
            CQZ_String fileName;
            missing.GetFileNameString(fileName);
            if (!fileName.IsEmpty()) context.AddMissingImage(fileName, image);
        }
    } else if (!done) {
        done = TakeVersion4Files(*image, context);
    }
    // A snapshot is the program's own record of the image: the resolution it
    // names stands, whatever the picture file holds (a JPEG kept as it came
    // may carry none).
    if (done && (context.readFlags & MESK_CONTEXT_READ_SNAPSHOT) != 0) {
        if (recordedX > 0) image->resolutionX = recordedX;
        if (recordedY > 0) image->resolutionY = recordedY;
    }
    if (!done) TakePlaceholder(*image);
    IMAGE_FILE_CACHE::AddRef(image);

    ReadAppearance(form, context, *image, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"path_list") {
            if (!linkedLoaded) ReadPathList(form, context, *image, child);
        } else if (word == u"transform") {
            ReadMatrix(image->transform, child);
        }
    });
    image->SetTransform(image->transform, TRANSFORM_NONE);
    image->imageMatrix = image->transform;
    image->SetStyle(image->style, true);
    image->EnsureDisplaySurface();
    return true;
}

bool ReadLegacyImage(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                     const CQZ_XmlElement& element) {
    MESK_CONTEXT& context = mesk.context;
    CQZ_XmlElement value;
    if (element.GetAttribute("img_src", value) && !value.text.IsEmpty()) {
        image->importPath.SetPath(value.text.ToWString());
    }
    const std::int64_t width = element.GetAttribute("img_w", value) ? value.GetInt(0) : 0;
    const std::int64_t height = element.GetAttribute("img_h", value) ? value.GetInt(0) : 0;
    const std::int64_t depth = element.GetAttribute("img_d", value) ? value.GetInt(0) : 0;
    image->pictureFormat = PICTURE_FORMAT_PNG;
    image->resolutionX = image->resolutionY = 72;
    std::vector<std::uint8_t> data;
    if (element.GetAttribute("img_data", value)) {
        image->NewFileIds();
        std::uint32_t size = 0;
        std::unique_ptr<std::uint8_t[]> bytes(value.GetBase64Data(size, false));
        if (bytes != nullptr) data.assign(bytes.get(), bytes.get() + size);
    }
    bool stored = false;
    CQZ_Image picture;
    std::vector<std::uint8_t> png;
    if (MeskLegacyRawPicture(data, width, height, depth, picture) && EncodePng(picture, png) &&
        image->SetFromPngData(png.data(), static_cast<std::uint32_t>(png.size()), true)) {
        image->pictureWidth = static_cast<double>(width);
        image->pictureHeight = static_cast<double>(height);
        stored = image->MakeThumbnail(picture);
    }
    if (!stored) TakePlaceholder(*image);
    IMAGE_FILE_CACHE::AddRef(image);
    ReadAppearance(form, context, *image, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"outlines") {
            ReadPathList(form, context, *image, child);
        } else if (word == u"transform") {
            ReadMatrix(image->transform, child);
        }
    });
    image->SetTransform(image->transform, TRANSFORM_NONE);
    image->imageMatrix = image->transform;
    image->EnsureDisplaySurface();
    return true;
}
