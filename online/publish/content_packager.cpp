#include "online/publish/content_packager.h"

#include <algorithm>
#include <random>
#include <string>

#include "foundation/files/program_folders.h"
#include "foundation/files/zip_archive.h"
#include "library/container/digi_bundle.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_content_pattern.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_preview.h"
#include "model/object/object.h"
#include "online/publish/publish_batch.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/progress/progress_reports.h"

namespace {

std::u16string Number(long long value) { return platform::Utf8ToUtf16(std::to_string(value)); }

CQZ_FilePath InFolder(const CQZ_FilePath& folder, const std::u16string& name) {
    CQZ_FilePath path;
    BuildFilePathInFolder(path, name.c_str(), folder);
    return path;
}

// The bundle's extension follows its first item.
const char16_t* BundleExtension(int firstKind) {
    switch (firstKind) {
        case PUBLISH_CONTENT_MAT_TEMPLATE: return u".mivomat";
        case PUBLISH_CONTENT_MONOGRAM_FRAME: return u".mivomgf";
        case PUBLISH_CONTENT_MONOGRAM_TEXT: return u".mivomgt";
        default: return u".mivo";
    }
}

std::unique_ptr<CQZ_MivoDigiFile> NewContainerOfKind(int kind) {
    switch (kind) {
        case PUBLISH_CONTENT_PATTERN: return std::make_unique<CQZ_MivoDigiPattern>();
        case PUBLISH_CONTENT_FONT: return std::make_unique<CQZ_MivoDigiFont>();
        case PUBLISH_CONTENT_MAT_TEMPLATE: return std::make_unique<CQZ_MivoDigiCanvas>();
        default: return std::make_unique<CQZ_MivoDigiFile>();
    }
}

std::uint8_t ContentTypeOfKind(int kind) {
    if (kind == PUBLISH_CONTENT_MONOGRAM_TEXT) return DIGI_CONTENT_MONOGRAM_TEXT;
    if (kind == PUBLISH_CONTENT_MONOGRAM_FRAME) return DIGI_CONTENT_MONOGRAM_FRAME;
    return static_cast<std::uint8_t>(kind);
}

// A copy of a design with its transform applied, for a container to own.
CQZ_MivoObject* PackagedCopy(CQZ_MivoObject* design) {
    if (design == nullptr) return nullptr;
    CQZ_MivoObject* copy = design->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
    if (copy != nullptr) copy->ApplyIdentityTransform(TRANSFORM_NONE);
    return copy;
}

void SetHeader(CQZ_MivoDigiFile& container, const PUBLISH_ITEM& item) {
    auto* header = new CQZ_MivoDigiFile_TagHeader;
    header->title = item.title;
    header->artist = item.artist;
    header->category = item.category;
    header->description = item.description;
    for (const CQZ_String* keyword : {&item.keyword1, &item.keyword2, &item.keyword3, &item.keyword4})
        if (!keyword->IsEmpty()) header->keywords.push_back(*keyword);
    container.SetHeaderTag(header);
}

void SetInstructions(CQZ_MivoDigiFile& container, PUBLISH_ITEM& item) {
    std::vector<CQZ_FilePath> files;
    if (item.instructionMode == 1 && !item.instructionText.IsEmpty()) {
        const CQZ_FilePath work = item.batch != nullptr ? item.batch->WorkFolder() : PublishWorkFolder();
        const CQZ_FilePath page = InFolder(work, u"index.html");
        if (item.WriteInstructions(work) && page.Exists()) files.push_back(page);
    } else if (item.instructionMode == 2) {
        for (const CQZ_FilePath& file : item.instructionFiles)
            if (file.Exists()) files.push_back(file);
    }
    if (files.empty()) return;
    auto* tag = new CQZ_MivoDigiFile_TagInstructions;
    tag->files = std::move(files);
    container.SetInstructionsTag(tag);
}

void SetContents(CQZ_MivoDigiFile& container, PUBLISH_ITEM& item) {
    if (item.sourceKind == PUBLISH_SOURCE_PICTURE) {
        auto tag = std::make_unique<CQZ_MivoDigiFile_TagContentPattern>();
        if (tag->SetImage(item.sourceFile)) container.SetContentPatternTag(tag.release());
        return;
    }
    if (item.sourceKind == PUBLISH_SOURCE_FONT) {
        auto tag = std::make_unique<CQZ_MivoDigiFile_TagContentFont>();
        if (tag->SetFont(item.sourceFile)) container.SetContentFontTag(tag.release());
        return;
    }
    const bool canvas = item.contentKind == PUBLISH_CONTENT_MAT_TEMPLATE;
    CQZ_MivoDigiFile_TagContents* contents = canvas ? new CQZ_MivoDigiFile_TagContentsCanvas
                                                    : new CQZ_MivoDigiFile_TagContents;
    if (CQZ_MivoObject* copy = PackagedCopy(item.design.get())) contents->SetDesign(copy);
    container.SetContentsTag(contents);
    for (const auto& group : item.extraGroups) {
        CQZ_MivoDigiFile_TagContentsExtra* set = canvas ? new CQZ_MivoDigiFile_TagContentsExtraCanvas
                                                        : new CQZ_MivoDigiFile_TagContentsExtra;
        set->name = group->name;
        for (const auto& piece : group->pieces) {
            if (CQZ_MivoDigiFile_TagContents* entry = set->AddDesign(PackagedCopy(piece->design.get())))
                entry->name = piece->name;
        }
        container.AddExtraContentsTag(set);
    }
}

void SetPreviews(CQZ_MivoDigiFile& container, const PUBLISH_ITEM& item) {
    auto* tag = new CQZ_MivoDigiFile_TagPreview;
    for (const auto& preview : item.previews) {
        auto entry = std::make_unique<DIGI_PREVIEW_ITEM>();
        entry->picture = preview->picture;
        if (preview->required) entry->flags |= 0x01;
        if (preview->kind == 1) {
            entry->kind = DIGI_PREVIEW_VIDEO;
            entry->mediaText = preview->mediaText;
            entry->videoWidth = static_cast<std::uint16_t>(preview->videoWidth);
            entry->videoHeight = static_cast<std::uint16_t>(preview->videoHeight);
            if (preview->optionFlag == 1) entry->flags |= 0x02;
        }
        tag->items.push_back(std::move(entry));
    }
    container.SetPreviewTag(tag);
}

// "<ticks>_Upload_<random>.zip" in the folder, replacing an old one.
bool WriteUploadArchive(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                        const std::vector<CQZ_FilePath>& files) {
    static thread_local std::mt19937 random{std::random_device{}()};
    const int number = std::uniform_int_distribution<int>(10000, 99999)(random);
    const CQZ_FilePath archive =
        InFolder(folder, Number(platform::GetTickCount()) + u"_Upload_" + Number(number) + u".zip");
    batch.uploadArchive = archive;
    if (archive.Exists()) archive.DeleteFile();
    return ZipFileList(files, archive);
}

// Builds the item's container and writes it to the path; the item's result
// code says why when it fails.
bool WritePart(PUBLISH_ITEM& item, const CQZ_FilePath& path, int writerMode) {
    std::unique_ptr<CQZ_MivoDigiFile> container =
        CONTENT_PACKAGER::BuildContainer(item, static_cast<std::uint32_t>(writerMode));
    if (container == nullptr) return false;
    if (!container->WriteToFile(path, static_cast<std::uint32_t>(writerMode), nullptr)) {
        item.resultCode = PUBLISH_WRITE_FAILED;
        return false;
    }
    return true;
}

void SetProgressRange(CQZ_MivoPublishProgress* progress, std::size_t count) {
    if (progress != nullptr) progress->SetRange(0, static_cast<int>(count));
}

void StepProgress(CQZ_MivoPublishProgress* progress) {
    if (progress != nullptr) progress->Advance(1);
}

}  // namespace

std::u16string FileNameFromTitle(std::u16string_view title) {
    std::u16string name(title);
    for (char16_t& c : name)
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) c = u'_';
    if (name.empty() || name == u"." || name == u"..") return std::u16string();
    return name;
}

int BundleWriterMode(std::uint32_t flags) {
    const int low = (flags & PACKAGE_WRITER_MODE_1) ? 1 : 0;
    return (flags & PACKAGE_WRITER_MODE_2) ? 2 + low : low;
}

std::u16string CONTENT_PACKAGER::PackageFileName(const PUBLISH_ITEM& item, std::uint32_t flags) {
    const std::u16string title = FileNameFromTitle(item.title.view());
    if (title.empty()) return title;
    const bool test = (flags & PACKAGE_TEST_NAMES) != 0;
    // Only patterns and fonts have a test form of their own extension.
    const char16_t* extension = u".mivo";
    switch (item.contentKind) {
        case PUBLISH_CONTENT_PATTERN: extension = u".mivopat"; break;
        case PUBLISH_CONTENT_FONT: extension = u".mivofont"; break;
        case PUBLISH_CONTENT_MAT_TEMPLATE: extension = test ? u".mivo" : u".mivomat"; break;
        case PUBLISH_CONTENT_MONOGRAM_TEXT: extension = test ? u".mivo" : u".mivomgt"; break;
        case PUBLISH_CONTENT_MONOGRAM_FRAME: extension = test ? u".mivo" : u".mivomgf"; break;
        default: break;
    }
    std::u16string name = test ? std::u16string(u"test_") : std::u16string();
    name += title;
    name += extension;
    return name;
}

std::unique_ptr<CQZ_MivoDigiFile> CONTENT_PACKAGER::BuildContainer(PUBLISH_ITEM& item,
                                                                   std::uint32_t flags) {
    if (!item.Check()) return nullptr;
    std::unique_ptr<CQZ_MivoDigiFile> container = NewContainerOfKind(item.contentKind);
    container->contentType = ContentTypeOfKind(item.contentKind);
    container->collection = item.itemMode == 0 ? 1 : 0;
    container->price = static_cast<std::uint16_t>(std::max(item.price, 0));
    bool anyNumber = false;
    for (int i = 0; i < 3; ++i) {
        container->numbers[i] = static_cast<std::uint16_t>(item.numbers[i]);
        anyNumber = anyNumber || item.numbers[i] > 0;
    }
    container->headerFlags = 0;
    if (item.defaultFlag == 0) container->headerFlags |= DIGI_HEADER_DEFAULT_OFF;
    if (!item.shortText.IsEmpty()) container->headerFlags |= DIGI_HEADER_SHORT_TEXT;
    if (anyNumber) container->headerFlags |= DIGI_HEADER_NUMBERS;
    container->shortText = item.shortText;
    SetHeader(*container, item);
    SetInstructions(*container, item);
    SetContents(*container, item);
    if ((flags & PACKAGE_BUNDLE) == 0) SetPreviews(*container, item);
    return container;
}

bool CONTENT_PACKAGER::WriteItemPackage(PUBLISH_ITEM& item, const CQZ_FilePath& folder,
                                        std::uint32_t flags) {
    std::unique_ptr<CQZ_MivoDigiFile> container = BuildContainer(item, flags);
    if (container == nullptr) return false;
    const std::u16string name = PackageFileName(item, flags);
    CQZ_FilePath path;
    if (name.empty() || !BuildFilePathInFolder(path, name.c_str(), folder)) {
        item.resultCode = PUBLISH_WRITE_FAILED;
        return false;
    }
    item.packageFile = path;
    if (!container->WriteToFile(path, item.locked ? std::uint32_t(DIGI_WRITE_LOCKED) : 0u, nullptr)) {
        item.resultCode = PUBLISH_WRITE_FAILED;
        return false;
    }
    return true;
}

bool CONTENT_PACKAGER::Run(PUBLISH_BATCH& batch, const CQZ_FilePath& folder, std::uint32_t flags,
                           const std::vector<PUBLISH_ITEM*>* list,
                           CQZ_MivoPublishProgress* progress) {
    batch.resultCode = PUBLISH_OK;
    batch.producedFiles.clear();
    if (batch.mode == 0) return PackageSelectedItems(batch, folder, flags, list, progress);
    if (batch.currentItem == nullptr) return false;
    if (batch.bundle) return PackageBundle(batch, folder, flags, 2, list, progress);
    return PackageCollection(batch, folder, flags, list, progress);
}

bool CONTENT_PACKAGER::PackageSelectedItems(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                                            std::uint32_t flags,
                                            const std::vector<PUBLISH_ITEM*>* list,
                                            CQZ_MivoPublishProgress* progress) {
    if (flags & PACKAGE_BUNDLE) return PackageBundle(batch, folder, flags, 0, list, progress);
    SetProgressRange(progress, batch.items.size());
    for (auto& item : batch.items) {
        if (item->selected) {
            item->artist = batch.artist;
            if (!WriteItemPackage(*item, folder, flags)) {
                batch.resultCode = item->resultCode;
                return false;
            }
            batch.producedFiles.push_back(item->packageFile);
        }
        StepProgress(progress);
    }
    if (flags & PACKAGE_UPLOAD_ARCHIVE)
        return WriteUploadArchive(batch, folder, batch.producedFiles);
    return true;
}

bool CONTENT_PACKAGER::PackageCollection(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                                         std::uint32_t flags,
                                         const std::vector<PUBLISH_ITEM*>* list,
                                         CQZ_MivoPublishProgress* progress) {
    if (flags & PACKAGE_BUNDLE) return PackageBundle(batch, folder, flags, 1, list, progress);
    SetProgressRange(progress, batch.items.size());
    const std::u16string name =
        batch.currentItem != nullptr ? FileNameFromTitle(batch.currentItem->title.view()) : u"";
    CQZ_FilePath subfolder;
    if (name.empty() || !BuildFilePathInFolder(subfolder, name.c_str(), folder) ||
        !subfolder.CreateFolder()) {
        batch.resultCode = PUBLISH_WRITE_FAILED;
        return false;
    }
    std::vector<CQZ_FilePath> written;
    for (auto& item : batch.items) {
        item->artist = batch.artist;
        if (!WriteItemPackage(*item, subfolder, flags)) {
            batch.resultCode = item->resultCode;
            return false;
        }
        written.push_back(item->packageFile);
        StepProgress(progress);
    }
    if (flags & PACKAGE_UPLOAD_ARCHIVE) return WriteUploadArchive(batch, folder, written);
    return true;
}

bool CONTENT_PACKAGER::PackageBundle(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                                     std::uint32_t flags, int bundleMode,
                                     const std::vector<PUBLISH_ITEM*>* list,
                                     CQZ_MivoPublishProgress* progress) {
    std::vector<PUBLISH_ITEM*> items;
    if (list != nullptr) {
        items = *list;
    } else {
        for (auto& item : batch.items) items.push_back(item.get());
    }
    SetProgressRange(progress, items.size());
    const bool test = (flags & PACKAGE_TEST_NAMES) != 0;
    const int writerMode = BundleWriterMode(flags);
    PUBLISH_ITEM* extraCurrent = nullptr;
    std::u16string bundleName = u"item_bundle.mivo";
    if (bundleMode != 0) {
        PUBLISH_ITEM* current = batch.currentItem;
        if (current == nullptr) return false;
        if (list != nullptr) {
            const auto at = std::find(items.begin(), items.end(), current);
            if (at != items.end()) {
                std::rotate(items.begin(), at, at + 1);
            } else {
                extraCurrent = current;
            }
        }
    }
    const int firstKind = extraCurrent != nullptr ? extraCurrent->contentKind
                          : items.empty()         ? PUBLISH_CONTENT_DESIGN
                                                  : items.front()->contentKind;
    const char16_t* extension = BundleExtension(firstKind);
    if (bundleMode != 0) {
        const std::u16string title = FileNameFromTitle(batch.currentItem->title.view());
        if (title.empty()) {
            batch.resultCode = PUBLISH_WRITE_FAILED;
            return false;
        }
        bundleName = test ? u"test_" + title + u".mivo" : title + extension;
    }
    std::unique_ptr<CQZ_MivoDigiBundle> bundle =
        firstKind == PUBLISH_CONTENT_MAT_TEMPLATE ? std::make_unique<CQZ_MivoDigiBundleCanvas>()
                                                  : std::make_unique<CQZ_MivoDigiBundle>();
    bundle->mode = static_cast<std::uint8_t>(bundleMode);
    const CQZ_FilePath work = batch.WorkFolder();
    int part = 0;
    const auto writeNextPart = [&](PUBLISH_ITEM& item) {
        const CQZ_FilePath path = InFolder(work, u"_exdigi_" + Number(part++) + extension);
        if (!WritePart(item, path, writerMode)) {
            batch.resultCode = item.resultCode;
            return false;
        }
        return bundle->AddPart(path, true);
    };
    // Parts already written are removed with the bundle object when a later
    // one fails.
    const auto fail = [&]() {
        for (const auto& written : bundle->parts)
            if (written->ownsFile) written->path.DeleteFile();
        return false;
    };
    if (extraCurrent != nullptr) {
        if (!writeNextPart(*extraCurrent)) return fail();
        bundle->flags |= 0x01;
    }
    for (PUBLISH_ITEM* item : items) {
        if (item->selected && !writeNextPart(*item)) return fail();
        StepProgress(progress);
    }
    const CQZ_FilePath target = InFolder(folder, bundleName);
    if (!bundle->Write(target, static_cast<std::uint32_t>(writerMode))) {
        batch.resultCode = PUBLISH_WRITE_FAILED;
        return fail();
    }
    batch.producedFiles.push_back(target);
    if (flags & PACKAGE_UPLOAD_ARCHIVE) return WriteUploadArchive(batch, folder, {target});
    return true;
}
