#include "online/publish/publish_item.h"

#include <cstdlib>
#include <string>

#include "foundation/files/program_folders.h"
#include "foundation/files/safe_file_write.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"
#include "model/text/font_info.h"
#include "online/publish/publish_batch.h"
#include "platform/text/utf.h"
#include "ui/file_dialog/media_importer.h"

namespace {

constexpr char16_t kRequiredCaption[] = u"<Required>";

bool ExtensionIs(const CQZ_FilePath& path, const char16_t* extension) {
    CQZ_String found;
    path.GetExtensionString(found);
    return found.IsEqual(extension, false);
}

// The SVG file as a design with its transform applied, or null.
std::unique_ptr<CQZ_MivoObject> ImportSvgDesign(const CQZ_FilePath& path) {
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(path, 0));
    if (design != nullptr) design->ApplyIdentityTransform(TRANSFORM_NONE);
    return design;
}

bool PictureReaderOpens(const CQZ_FilePath& path) {
    std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(path);
    return importer != nullptr && importer->Open(path);
}

}  // namespace

CQZ_FilePath PublishWorkFolder() {
    CQZ_FilePath folder;
    MakeTempFilePath(folder, u"_ex", true);
    if (!folder.IsEmpty()) folder.CreateFolder();
    return folder;
}

std::string EscapeHtmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

bool PUBLISH_PREVIEW::LoadFile(const CQZ_FilePath& path) {
    std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(path);
    MEDIA_DESCRIPTION description;
    if (importer == nullptr || !importer->Open(path) || !importer->Describe(&description))
        return false;
    picture.Assign(path);
    caption.Assign(path.GetFileName());
    return true;
}

PUBLISH_EXTRA_PIECE::PUBLISH_EXTRA_PIECE() = default;
PUBLISH_EXTRA_PIECE::~PUBLISH_EXTRA_PIECE() = default;

bool PUBLISH_EXTRA_PIECE::Load(const CQZ_FilePath& path) {
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> imported(importer.ImportFile(path, 0));
    if (imported == nullptr) return false;
    const bool hadDesign = design != nullptr;
    design = std::move(imported);
    source.Assign(path);
    loaded = 1;
    if (!hadDesign) name.Assign(path.GetFileName(FILE_NAME_NO_EXTENSION));
    return true;
}

PUBLISH_EXTRA_PIECE* PUBLISH_EXTRA_GROUP::AddPiece(const CQZ_FilePath& path) {
    auto piece = std::make_unique<PUBLISH_EXTRA_PIECE>();
    piece->item = item;
    if (!piece->Load(path)) return nullptr;
    pieces.push_back(std::move(piece));
    return pieces.back().get();
}

PUBLISH_ITEM::PUBLISH_ITEM() = default;

PUBLISH_ITEM::~PUBLISH_ITEM() { Destroy(); }

void PUBLISH_ITEM::Init(int mode, PUBLISH_BATCH* owner) {
    itemMode = mode;
    batch = owner;
    artist.Assign(u"");
    previewNumber = owner != nullptr ? owner->previewCounter++ : std::rand();
    const std::u16string name =
        u"pubpreview_" + platform::Utf8ToUtf16(std::to_string(previewNumber)) + u".png";
    previewPath.SetPath(nullptr);
    BuildFilePathInFolder(previewPath, name.c_str(),
                          owner != nullptr ? owner->WorkFolder() : PublishWorkFolder());
    Reset();
}

void PUBLISH_ITEM::Reset() {
    locked = 0;
    selected = 1;
    defaultFlag = 1;
    contentKind = PUBLISH_CONTENT_DESIGN;
    price = 0;
    numbers[0] = numbers[1] = numbers[2] = 0;
    for (CQZ_String* text : {&title, &category, &keyword1, &keyword2, &keyword3, &keyword4,
                             &description, &shortText})
        text->Assign(u"");
    KeepRequiredPreview();
    instructionMode = 0;
    instructionText.Assign(u"");
    ClearInstructionFiles();
    sourceKind = PUBLISH_SOURCE_NONE;
    ClearExtraGroups();
}

void PUBLISH_ITEM::Destroy() {
    Reset();
    if (!previewPath.IsEmpty() && previewPath.Exists()) previewPath.DeleteFile();
    previews.clear();
    design.reset();
    font.reset();
}

void PUBLISH_ITEM::KeepRequiredPreview() {
    std::erase_if(previews, [](const auto& preview) { return !preview->required; });
}

void PUBLISH_ITEM::ClearInstructionFiles() { instructionFiles.clear(); }

void PUBLISH_ITEM::ClearExtraGroups() { extraGroups.clear(); }

PUBLISH_PREVIEW* PUBLISH_ITEM::RequiredPreview() const {
    for (const auto& preview : previews)
        if (preview->required) return preview.get();
    return nullptr;
}

bool PUBLISH_ITEM::LoadFont(const CQZ_FilePath& path) {
    auto loaded = std::make_unique<FONT_INFO>();
    if (!loaded->LoadFromFile(path)) return false;
    font = std::move(loaded);
    sourceKind = PUBLISH_SOURCE_FONT;
    sourceFile.Assign(path);
    contentKind = PUBLISH_CONTENT_FONT;
    title.Assign(path.GetFileName(FILE_NAME_NO_EXTENSION));
    MakeRequiredPreview();
    return true;
}

bool PUBLISH_ITEM::LoadFile(const CQZ_FilePath& path) {
    if (path.IsEmpty()) return false;
    if (ExtensionIs(path, u"ttf")) return LoadFont(path);
    std::unique_ptr<CQZ_MivoObject> loaded;
    if (ExtensionIs(path, u"svg")) loaded = ImportSvgDesign(path);
    if (loaded != nullptr) {
        sourceKind = PUBLISH_SOURCE_SVG;
    } else if (PictureReaderOpens(path)) {
        sourceKind = PUBLISH_SOURCE_PICTURE;
        contentKind = PUBLISH_CONTENT_PATTERN;
    } else {
        return false;
    }
    const bool hadDesign = design != nullptr;
    sourceFile.Assign(path);
    design = std::move(loaded);
    if (design != nullptr) contentKind = PUBLISH_CONTENT_DESIGN;
    if (!hadDesign) title.Assign(path.GetFileName(FILE_NAME_NO_EXTENSION));
    MakeRequiredPreview();
    return true;
}

bool PUBLISH_ITEM::MakeRequiredPreview() {
    if (!RenderPreview(previewPath)) return false;
    auto preview = std::make_unique<PUBLISH_PREVIEW>();
    if (!preview->LoadFile(previewPath)) return false;
    preview->caption.Assign(kRequiredCaption);
    preview->required = 1;
    for (auto& existing : previews) {
        if (existing->required) {
            existing = std::move(preview);
            return true;
        }
    }
    previews.push_back(std::move(preview));
    return true;
}

PUBLISH_EXTRA_GROUP* PUBLISH_ITEM::AddExtraGroup(const CQZ_String& name) {
    for (const auto& group : extraGroups)
        if (group->name.IsEqual(name.c_str(), false)) return nullptr;
    auto group = std::make_unique<PUBLISH_EXTRA_GROUP>();
    group->item = this;
    group->name = name;
    extraGroups.push_back(std::move(group));
    return extraGroups.back().get();
}

bool PUBLISH_ITEM::Check() {
    if (title.IsEmpty()) {
        resultCode = PUBLISH_NO_TITLE;
    } else if (contentKind != PUBLISH_CONTENT_MAT_TEMPLATE &&
               title.Length() > kPublishMaxTitleLength) {
        resultCode = PUBLISH_TITLE_TOO_LONG;
    } else if (category.IsEmpty()) {
        resultCode = PUBLISH_NO_CATEGORY;
    } else if (price < 0) {
        resultCode = PUBLISH_NO_PRICE;
    } else {
        if (sourceKind == PUBLISH_SOURCE_PICTURE) {
            contentKind = PUBLISH_CONTENT_PATTERN;
        } else if (sourceKind == PUBLISH_SOURCE_FONT) {
            contentKind = PUBLISH_CONTENT_FONT;
        } else if (contentKind == PUBLISH_CONTENT_PATTERN) {
            contentKind = PUBLISH_CONTENT_DESIGN;  // a design cannot be a pattern
        }
        if (design != nullptr) design->name = title;
        resultCode = PUBLISH_OK;
        return true;
    }
    return false;
}

bool PUBLISH_ITEM::WriteInstructions(const CQZ_FilePath& folder) {
    if (instructionMode == 1) {
        CQZ_FilePath page;
        if (!BuildFilePathInFolder(page, u"index.html", folder)) return false;
        // The text is the user's plain text: escaped, it cannot add markup.
        const std::string html =
            "<html><body>\n" + EscapeHtmlText(instructionText.ToUtf8String()) + "</body></html>";
        CQZ_SafeFileWrite writer;
        if (!writer.Begin(page, true) || !writer.Write(html.data(), html.size())) {
            writer.Discard();
            return false;
        }
        return writer.Commit();
    }
    if (instructionMode == 2) {
        bool all = true;
        for (const CQZ_FilePath& file : instructionFiles) {
            std::vector<std::uint8_t> bytes;
            CQZ_FilePath target;
            const std::u16string name = file.GetFileName();
            if (!file.ReadDataVector(bytes) ||
                !BuildFilePathInFolder(target, name.c_str(), folder) ||
                !target.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true))
                all = false;
        }
        return all;
    }
    return false;
}
