// Writing the auto-save snapshots and recovering those of instances that
// are gone.
#include "editing/autosave/auto_save.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "editing/autosave/process_identity.h"
#include "editing/undo/undo_folders.h"
#include "editing/undo/snapshot_files.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "foundation/xml/xml_reader.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/image_assets.h"
#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

constexpr const char16_t* kIndexPrefix = u"_mivoauto_";

// A private folder of this user that is not a link.
bool IsOwnFolder(const CQZ_FilePath& folder) {
    const std::string path = folder.GetPathUtf8();
    return !platform::IsSymbolicLink(path) && platform::IsPrivateFolder(path);
}

// The folder's entries; false when it cannot be listed (nothing may then
// be deleted on the strength of what it seems to hold).
bool ListEntries(const CQZ_FilePath& folder, CQZ_FilePathList& entries) {
    std::vector<std::string> names;
    if (folder.IsEmpty() || platform::ListDirectory(folder.GetPathUtf8(), names) != 0) {
        return false;
    }
    for (const std::string& name : names) {
        if (!name.empty() && name[0] != '.')
            AddToFilePathList(entries, SnapshotFileIn(folder, name));
    }
    return true;
}

// The first "_mivoauto_" file of a document folder (never a link); `listed`
// tells whether the folder could be listed at all.
bool FindIndexFile(const CQZ_FilePath& folder, CQZ_FilePath& index, bool& listed) {
    CQZ_FilePathList files;
    listed = ListEntries(folder, files);
    bool found = false;
    for (CQZ_FilePath* file : files) {
        if (found || file->GetFileName().compare(0, 10, kIndexPrefix) != 0) continue;
        if (platform::IsSymbolicLink(file->GetPathUtf8())) continue;
        index = *file;
        found = true;
    }
    DeleteFilePathList(files);
    return found;
}

// Deletes the files directly inside the folder (links too, never followed)
// and removes it when it is then empty.
void RemoveFolderAndFiles(const CQZ_FilePath& folder) {
    if (!IsOwnFolder(folder)) return;
    folder.DeleteFolderFiles(false);
    platform::RemoveDirectory(folder.GetPathUtf8());
}

// After a snapshot is dealt with: its document folder, then its instance
// folder when nothing else is left in it.
void RemoveSnapshotFolders(const CQZ_FilePath& indexFile) {
    CQZ_FilePath documentFolder;
    CQZ_FilePath instanceFolder;
    if (!indexFile.GetFolderPath(documentFolder) || !documentFolder.GetFolderPath(instanceFolder)) {
        return;
    }
    RemoveFolderAndFiles(documentFolder);
    CQZ_FilePathList rest;
    if (!ListEntries(instanceFolder, rest)) return;
    bool hasFolder = false;
    for (CQZ_FilePath* entry : rest) {
        const std::string path = entry->GetPathUtf8();
        hasFolder = hasFolder || (!platform::IsSymbolicLink(path) && platform::IsDirectory(path));
    }
    DeleteFilePathList(rest);
    if (!hasFolder) RemoveFolderAndFiles(instanceFolder);
}

// "%04d_%02d_%02d_%02d_%02d_%02d" of the local time, with "_2", "_3"...
// when a project of that name is already there.
CQZ_FilePath UniqueRecoveryPath(const CQZ_FilePath& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d_%02d_%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    for (int copy = 1;; ++copy) {
        std::string name = stamp;
        if (copy > 1) name += "_" + std::to_string(copy);
        CQZ_FilePath path = SnapshotFileIn(folder, name + ".mesk5");
        if (path.IsEmpty() || !platform::LinkExists(path.GetPathUtf8())) return path;
    }
}

// The asset folder of the instance that left the snapshot file (its folder
// two levels up is named after the instance's process id), for a snapshot of
// another instance than this one: its pictures are still there. Empty for
// this instance's own snapshots and when the folder is not a plain folder.
CQZ_FilePath SnapshotInstanceAssets(const CQZ_FilePath& snapshotFile) {
    CQZ_FilePath documentFolder;
    CQZ_FilePath instanceFolder;
    if (!snapshotFile.GetFolderPath(documentFolder) ||
        !documentFolder.GetFolderPath(instanceFolder)) {
        return CQZ_FilePath();
    }
    const std::uint32_t processId = ProcessIdFromFolderName(instanceFolder.GetFileName());
    if (processId == static_cast<std::uint32_t>(::getpid())) return CQZ_FilePath();
    CQZ_FilePath assets = InstanceAssetFolder(processId);
    const std::string path = assets.GetPathUtf8();
    if (assets.IsEmpty() || platform::IsSymbolicLink(path) || !platform::IsDirectory(path)) {
        return CQZ_FilePath();
    }
    return assets;
}

}  // namespace

bool IsPlainFileName(const std::u16string& name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find(u'/') == std::u16string::npos && name.find(u'\\') == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos;
}

void AUTO_SAVE::Init() {
    Free();
    pageCountWritten = 0;
    undoManager = nullptr;
    snapshotsFound = 0;
}

bool AUTO_SAVE::SetFolder(CQZ_UndoManager_Mivo* manager) {
    undoManager = manager;
    indexPath.Destroy();
    if (manager != nullptr) indexPath = SnapshotFileIn(manager->documentFolder, "_mivoauto_0");
    return true;
}

void AUTO_SAVE::Free() {
    snapshotFolder.Destroy();
    pageFilePaths.clear();
    indexPath.Destroy();
}

bool AUTO_SAVE::Save(PROJECT_DOCUMENT* document, std::int32_t mode) {
    if (document == nullptr || indexPath.IsEmpty()) return false;
    CQZ_FilePath folder;
    indexPath.GetFolderPath(folder);
    bool written = true;
    const auto pageCount = static_cast<std::int32_t>(document->pages.size());
    // An all-pages snapshot follows a read (which deleted the snapshot files
    // first) or pages that moved: its index is written afresh in any case,
    // so that it names every page in its present order.
    if (pageCount != pageCountWritten || mode == AUTO_SAVE_ALL_PAGES) {
        CQZ_MivoMeskXmlWriter writer;
        if (!OpenSnapshotWriter(writer, indexPath)) return false;
        writer << "<mivo_auto p=\"";
        writer.AddInt32(pageCount) << "\" p1=\"0\" >\n";
        pageFilePaths.clear();
        std::vector<std::int32_t> ids;
        for (const auto& page : document->pages) {
            // Pages read in by an import can repeat an id the document has
            // already: the second number keeps their files apart.
            const auto repeats = std::count(ids.begin(), ids.end(), page->id);
            ids.push_back(page->id);
            const std::string name =
                "_sa_" + std::to_string(page->id) + "_" + std::to_string(repeats);
            pageFilePaths.push_back(std::make_unique<CQZ_FilePath>(SnapshotFileIn(folder, name)));
            writer << "<page f=\"" << name.c_str() << "\"";
            if (page.get() == document->currentPage) writer << " current=\"true\"";
            writer << " />\n";
        }
        writer << "</mivo_auto>\n";
        if (!writer.Close()) {
            // The next snapshot tries the index again.
            pageFilePaths.clear();
            pageCountWritten = 0;
            return false;
        }
        pageCountWritten = pageCount;
    }
    for (std::size_t i = 0; i < document->pages.size() && i < pageFilePaths.size(); ++i) {
        PAGE_DATA* page = document->pages[i].get();
        if (mode == AUTO_SAVE_CURRENT_PAGE && page != document->currentPage) continue;
        if (mode != AUTO_SAVE_CURRENT_PAGE && mode != AUTO_SAVE_ALL_PAGES) continue;
        written = WritePageFile(page, document, *pageFilePaths[i]) && written;
    }
    return written;
}

bool AUTO_SAVE::WritePageFile(PAGE_DATA* page, PROJECT_DOCUMENT* document,
                              const CQZ_FilePath& path) {
    if (page == nullptr || document == nullptr) return false;
    const auto found = std::find_if(document->pages.begin(), document->pages.end(),
                                    [page](const auto& each) { return each.get() == page; });
    const auto position = static_cast<std::int32_t>(found - document->pages.begin());
    CQZ_MivoMeskXmlWriter writer;
    if (!OpenSnapshotWriter(writer, path)) return false;
    writer << "<mivo_auto_page p=\"";
    writer.AddInt32(position) << "\" >\n";
    CQZ_MivoMeskV5 mesk;
    PrepareSnapshotMesk(mesk, document);
    mesk.WritePage(page, writer);
    writer << "</mivo_auto_page>\n";
    const bool closed = writer.Close();
    if (!closed && g_debugLog != nullptr) {
        g_debugLog->PrintLine("Auto-save file not written: %s", path.GetPathUtf8().c_str());
    }
    return closed;
}

bool AUTO_SAVE::FindSnapshots(CQZ_FilePathList& found) {
    snapshotsFound = 0;
    CQZ_FilePath root;
    if (!GetUndoRoot(root)) return false;
    CQZ_FilePathList instances;
    if (!ListEntries(root, instances)) return false;
    for (CQZ_FilePath* instance : instances) {
        const std::uint32_t processId = ProcessIdFromFolderName(instance->GetFileName());
        if (processId == 0 || !IsOwnFolder(*instance)) continue;
        if (GetInstanceState(*instance, processId) != INSTANCE_GONE) continue;
        CQZ_FilePathList documents;
        if (!ListEntries(*instance, documents)) continue;
        // An instance folder that keeps a snapshot (or a folder that could
        // not be listed) stays.
        bool keep = false;
        for (CQZ_FilePath* document : documents) {
            if (!IsOwnFolder(*document)) continue;
            CQZ_FilePath index;
            bool listed = false;
            if (FindIndexFile(*document, index, listed)) {
                AddToFilePathList(found, index);
                ++snapshotsFound;
                keep = true;
            } else if (listed) {
                RemoveFolderAndFiles(*document);
            } else {
                keep = true;
            }
        }
        DeleteFilePathList(documents);
        if (!keep) RemoveFolderAndFiles(*instance);
    }
    DeleteFilePathList(instances);
    return snapshotsFound > 0;
}

bool AUTO_SAVE::RecoverSnapshot(const CQZ_FilePath& indexFile) {
    if (recoveryFolder.IsEmpty()) return false;
    auto document = std::make_unique<PROJECT_DOCUMENT>();
    if (!LoadSnapshot(document.get(), indexFile)) return false;
    const CQZ_FilePath path = UniqueRecoveryPath(recoveryFolder);
    std::unique_ptr<CQZ_MivoMesk> writer = SelectMeskWriter(path);
    if (path.IsEmpty() || writer == nullptr ||
        !writer->Write(path, document.get(), MESK_WRITE_SMALL_PREVIEW)) {
        return false;
    }
    RemoveSnapshotFolders(indexFile);
    return true;
}

void AUTO_SAVE::DiscardSnapshot(const CQZ_FilePath& indexFile) {
    RemoveSnapshotFolders(indexFile);
}

bool AUTO_SAVE::LoadSnapshot(PROJECT_DOCUMENT* document, const CQZ_FilePath& indexFile) {
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    if (document == nullptr || !OpenSnapshotFile(indexFile, reader, u"mivo_auto", element)) {
        return false;
    }
    snapshotFolder.Destroy();
    if (!indexFile.GetFolderPath(snapshotFolder)) return false;
    return LoadPages(element, document);
}

bool AUTO_SAVE::LoadPages(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document) {
    document->DeleteAllPages();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"page") return;
        CQZ_XmlElement value;
        if (!child.GetAttribute("f", value)) return;
        const std::u16string fileName = value.GetTextString();
        // Only a plain name in the snapshot folder: nothing outside it is read.
        if (!IsPlainFileName(fileName)) return;
        CQZ_FilePath path;
        BuildFilePathInFolder(path, fileName.c_str(), snapshotFolder);
        ReadAutoSavePageFile(path, document);
    });
    return true;
}

bool ReadAutoSavePageFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document) {
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    if (!OpenSnapshotFile(path, reader, u"mivo_auto_page", element)) return false;
    CQZ_MivoMeskV5 mesk;
    PrepareSnapshotMesk(mesk, document);
    mesk.context.snapshotAssets = SnapshotInstanceAssets(path);
    return ReadAutoSavePage(element, document, mesk);
}

bool ReadAutoSavePage(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document,
                      CQZ_MivoMesk& mesk) {
    bool read = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (read || name != u"page") return;
        auto page = std::make_unique<PAGE_DATA>(document);
        mesk.context.error = 0;
        if (!mesk.ReadPage(page.get(), child)) return;
        document->pages.push_back(std::move(page));
        document->currentPage = document->pages.back().get();
        read = true;
    });
    return read;
}

void AutoSaveDocument(PROJECT_DOCUMENT* document, std::int32_t mode) {
    if (document == nullptr) return;
    auto* manager = dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get());
    if (manager == nullptr) return;
    if (!manager->autoSave) {
        manager->autoSave = std::make_unique<AUTO_SAVE>();
        manager->autoSave->SetFolder(manager);
    }
    manager->autoSave->Save(document, mode);
    if (mode == AUTO_SAVE_ALL_PAGES) manager->snapshotBehind = false;
}

std::optional<std::chrono::steady_clock::duration> WriteQuietSnapshots(
    const std::vector<PROJECT_DOCUMENT*>& documents, std::chrono::steady_clock::duration quiet) {
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> next;
    for (PROJECT_DOCUMENT* document : documents) {
        auto* manager = document != nullptr
                            ? dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get())
                            : nullptr;
        if (manager == nullptr || !manager->snapshotBehind) continue;
        const auto quietFor = now - manager->lastChange;
        if (quietFor >= quiet) {
            AutoSaveDocument(document, AUTO_SAVE_ALL_PAGES);
            continue;
        }
        if (!next || quiet - quietFor < *next) next = quiet - quietFor;
    }
    return next;
}

void InstallAutoSaveWriter() {
    SetUndoAutoSaveWriter(AutoSaveDocument);
}
