/*
 * Implements the tree that library entries form: each node keeps folder children and file children
 * in separate lists, with a parent link back up. AddChild and RemoveChild change those lists, and
 * the Find methods search them by title or path, mostly recursing through the folders.
 * FindOrCreateEntryForPath combines the two, looking an entry up first and asking a factory only
 * when nothing matches. The remaining virtual methods are defaults for entries that carry no
 * content. Lists hold raw pointers, so whether clearing them also destroys the entries is decided
 * by the flags passed to ClearLists.
 */
#include "library/entries/file_entry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/text/utf.h"

namespace {

// Only A to Z are lowered: the extension is compared with plain ASCII names.
std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

// Removes one separator of either kind, so "lib/" and "lib\" both become "lib", while "lib//"
// keeps one.
std::u16string WithoutOneTrailingSeparator(std::u16string text) {
    if (!text.empty() && (text.back() == u'/' || text.back() == u'\\')) text.pop_back();
    return text;
}

void DestroyAll(std::vector<CQZ_MivoFileEntry*>& list) {
    // Taken out first: a destructor that looks at its parent's lists finds
    // itself gone.
    std::vector<CQZ_MivoFileEntry*> doomed;
    doomed.swap(list);
    for (CQZ_MivoFileEntry* entry : doomed) delete entry;
}

}  // namespace

// True for 12 and for the range 19 to 21, so a new sub-kind numbered inside that range would count
// as a bundle as well.
bool IsBundleFolderKind(std::int32_t subKind) {
    return subKind == MIVO_FOLDER_BUNDLE || (subKind >= MIVO_FOLDER_BUNDLE_CANVAS &&
                                             subKind <= MIVO_FOLDER_BUNDLE_21);
}

bool IsLookupSkippedFolderKind(std::int32_t subKind) {
    return subKind == MIVO_FOLDER_FAVORITES || subKind == MIVO_FOLDER_VIRTUAL_5 ||
           subKind == MIVO_FOLDER_VIRTUAL_8;
}

CQZ_String TodayDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm counts years from 1900 and months from 0, so January, month 0, prints as "01". The zero
    // padding makes the texts sort by date.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return CQZ_String::FromUtf8(text);
}

CQZ_MivoFileEntry::CQZ_MivoFileEntry() = default;

// Deletes the children still listed, so a folder that only refers to entries of another tree must
// empty its lists before this runs. The entry does not remove itself from its parent's lists
// either; call DetachFromParent before deleting a single entry.
CQZ_MivoFileEntry::~CQZ_MivoFileEntry() {
    ClearKeywords();
    // ClearLists is called directly because a virtual call from a destructor would not reach a
    // subclass's ClearChildren anyway.
    ClearLists(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
    kind = MIVO_ENTRY_DESTROYED;
}

bool CQZ_MivoFileEntry::SetPathBase(const CQZ_FilePath& newPath) {
    path = newPath;
    const std::u16string fileName = newPath.GetFileName();
    name.Assign(fileName);
    // The last dot decides: "Rose.v2.MIVO" gives "mivo", and a name without a dot gives an empty
    // extension. The name and the title keep the full file name, extension included.
    const std::size_t dot = fileName.rfind(u'.');
    extension.Assign(dot == std::u16string::npos ? std::u16string()
                                                 : LowerAscii(fileName.substr(dot + 1)));
    title.AssignString(name);
    date = TodayDateText();
    return true;
}

bool CQZ_MivoFileEntry::SetPath(const CQZ_FilePath& newPath, std::uint32_t /*flags*/) {
    return SetPathBase(newPath);
}

bool CQZ_MivoFileEntry::SaveMetadata(const CQZ_FilePath& /*target*/) { return false; }

// Copies what identifies the file, not its place in a tree: kind, parent, children and keywords
// stay this entry's own.
bool CQZ_MivoFileEntry::CopyFrom(CQZ_MivoFileEntry* other, void* /*contentContext*/) {
    if (other == nullptr) return false;
    path = other->path;
    name.AssignString(other->name);
    extension.AssignString(other->extension);
    title.AssignString(other->title);
    date.AssignString(other->date);
    return true;
}

// An entry without content of its own counts as loaded, and loading or unloading it succeeds
// without doing anything.
bool CQZ_MivoFileEntry::IsContentLoaded() { return true; }
bool CQZ_MivoFileEntry::LoadContent(void* /*contentContext*/) { return true; }
bool CQZ_MivoFileEntry::UnloadContent() { return true; }
bool CQZ_MivoFileEntry::IsVirtualFolder() { return false; }
std::int32_t CQZ_MivoFileEntry::GetContentId() { return 0; }

bool CQZ_MivoFileEntry::DrawThumbnail(DRAW_SURFACE* /*surface*/,
                                      const platform::RECT& /*rectangle*/,
                                      std::uint32_t /*flags*/) {
    return true;
}

bool CQZ_MivoFileEntry::DrawPreview(DRAW_SURFACE* /*surface*/, const platform::RECT& /*rectangle*/,
                                    std::uint32_t /*flags*/) {
    return true;
}

// Files the entry by its kind, so kind must be set beforehand. A null or already listed entry
// gives false and is not taken over. The entry is not removed from a former parent's list; detach
// it first when moving it, or two folders will hold it.
bool CQZ_MivoFileEntry::AddChild(CQZ_MivoFileEntry* entry, std::uint32_t flags) {
    if (entry == nullptr) return false;
    std::vector<CQZ_MivoFileEntry*>& list = entry->kind == MIVO_ENTRY_FOLDER ? folders : files;
    if (std::find(list.begin(), list.end(), entry) != list.end()) return false;
    if (!(flags & ENTRY_ADD_KEEP_PARENT)) entry->parent = this;
    // The linked sub-kind spreads downwards: a folder put under sub-kind 6 or 7 becomes 7,
    // whatever it was before.
    if (entry->kind == MIVO_ENTRY_FOLDER &&
        (subKind == MIVO_FOLDER_LINKED_6 || subKind == MIVO_FOLDER_LINKED_7)) {
        entry->subKind = MIVO_FOLDER_LINKED_7;
    }
    auto at = list.end();
    if (flags & ENTRY_ADD_TITLE_ORDER) {
        // Case is ignored: "bee" goes between "Ant" and "Cat". An equal title is not greater, so
        // the newcomer lands after it, and with no greater title it goes to the end.
        at = std::find_if(list.begin(), list.end(), [&](const CQZ_MivoFileEntry* other) {
            return platform::WideCompareNoCase(other->title.view(), entry->title.view()) > 0;
        });
    }
    list.insert(at, entry);
    return true;
}

// Unlinks without destroying, so an entry this folder owned is the caller's afterwards. Keeping
// the parent link suits lists that only refer to an entry whose real parent is elsewhere.
bool CQZ_MivoFileEntry::RemoveChild(CQZ_MivoFileEntry* entry, std::uint32_t flags) {
    if (entry == nullptr) return false;
    for (std::vector<CQZ_MivoFileEntry*>* list : {&files, &folders}) {
        const auto at = std::find(list->begin(), list->end(), entry);
        if (at == list->end()) continue;
        list->erase(at);
        if (!(flags & ENTRY_REMOVE_KEEP_PARENT)) entry->parent = nullptr;
        return true;
    }
    return false;
}

// The flags combine: 0x101 empties the files list and destroys nothing, 3 destroys both files and
// folders, and 0x100 alone does nothing. Entries that are kept also keep their parent link.
void CQZ_MivoFileEntry::ClearLists(std::uint32_t flags) {
    const bool keep = (flags & ENTRY_CLEAR_KEEP_ENTRIES) != 0;
    if (flags & ENTRY_CLEAR_FILES) {
        if (keep) {
            files.clear();
        } else {
            DestroyAll(files);
        }
    }
    if (flags & ENTRY_CLEAR_FOLDERS) {
        if (keep) {
            folders.clear();
        } else {
            DestroyAll(folders);
        }
    }
}

void CQZ_MivoFileEntry::ClearChildren(std::uint32_t flags) { ClearLists(flags); }

platform::HBITMAP CQZ_MivoFileEntry::GetPreviewBitmap(int /*width*/, int /*height*/) {
    return nullptr;
}

bool CQZ_MivoFileEntry::HasExtraContents() { return false; }
bool CQZ_MivoFileEntry::HasInstructions() { return false; }
bool CQZ_MivoFileEntry::ExtractInstructions(const CQZ_FilePath& /*targetFolder*/) {
    return false;
}
CQZ_MivoObject* CQZ_MivoFileEntry::GetContent(void* /*contentContext*/) { return nullptr; }

void CQZ_MivoFileEntry::ClearKeywords() { keywords.clear(); }

bool CQZ_MivoFileEntry::AddKeyword(CQZ_String* keyword) {
    // Ownership is taken before the test, so a refused keyword is destroyed here. The caller must
    // pass one made with new and not use it after a false answer.
    std::unique_ptr<CQZ_String> owned(keyword);
    if (!owned || owned->IsEmpty()) return false;
    keywords.push_back(std::move(owned));
    return true;
}

// Joins with single spaces: "red" and "rose" give "red rose". A keyword that itself contains a
// space can't be told apart in the result.
void CQZ_MivoFileEntry::JoinKeywords(CQZ_String& out) const {
    std::u16string joined;
    for (const auto& keyword : keywords) {
        if (!joined.empty()) joined += u' ';
        joined += keyword->view();
    }
    out.Assign(joined);
}

void CQZ_MivoFileEntry::GetIndexFolderText(CQZ_String& out) const {
    // Placeholders get a fixed mark by kind instead of a folder. A kind without a mark leaves the
    // switch and gets its path's folder like an ordinary entry.
    if (placeholder) {
        switch (kind) {
        case MIVO_ENTRY_DESIGN: out.Assign(u"<lib>"); return;
        case MIVO_ENTRY_PATTERN_IMAGE:
        case MIVO_ENTRY_PATTERN_CONTAINER: out.Assign(u"<pat>"); return;
        case MIVO_ENTRY_MAT_TEMPLATE: out.Assign(u"<mat>"); return;
        default: break;
        }
    }
    out.Assign(WithoutOneTrailingSeparator(path.GetFolder()));
}

// An entry without a parent is its own top. The walk ends only at a null parent, so an entry must
// never be placed below itself.
CQZ_MivoFileEntry* CQZ_MivoFileEntry::GetTopParent() {
    CQZ_MivoFileEntry* top = this;
    while (top->parent != nullptr) top = top->parent;
    return top;
}

bool CQZ_MivoFileEntry::DetachFromParent() {
    // Goes through the parent's virtual RemoveChild, and flags 0 clear the link as well. An entry
    // without a parent is already detached, hence true.
    if (parent != nullptr) parent->RemoveChild(this, 0);
    return true;
}

// Looks at this folder's own files only and compares exactly, case included, unlike the title
// order in AddChild.
CQZ_MivoFileEntry* CQZ_MivoFileEntry::FindFileByTitle(const CQZ_String& wanted) const {
    for (CQZ_MivoFileEntry* entry : files) {
        if (entry->title.view() == wanted.view()) return entry;
    }
    return nullptr;
}

// Checks the direct folders before going deeper, so a direct child wins over a nested match. This
// entry's own path is not compared.
CQZ_MivoFileEntry* CQZ_MivoFileEntry::FindFolderByPath(const CQZ_FilePath& wanted) const {
    for (CQZ_MivoFileEntry* folder : folders) {
        // Such a folder is passed over as a match only; the second loop still searches inside it.
        if (IsLookupSkippedFolderKind(folder->subKind)) continue;
        if (IsSamePath(folder->path, wanted)) return folder;
    }
    for (CQZ_MivoFileEntry* folder : folders) {
        if (CQZ_MivoFileEntry* found = folder->FindFolderByPath(wanted)) return found;
    }
    return nullptr;
}

CQZ_MivoFileEntry* CQZ_MivoFileEntry::FindFileByPath(const CQZ_FilePath& wanted) const {
    for (CQZ_MivoFileEntry* file : files) {
        if (IsSamePath(file->path, wanted)) return file;
    }
    for (CQZ_MivoFileEntry* folder : folders) {
        if (CQZ_MivoFileEntry* found = folder->FindFileByPath(wanted)) return found;
    }
    return nullptr;
}

// Compares direct children only, with one trailing separator removed on both sides, so
// "/lib/roses/" finds the folder "/lib/roses". No sub-kind is passed over here.
CQZ_MivoFileEntry* CQZ_MivoFileEntry::FindChildFolderByPathText(
    const std::u16string& wanted) const {
    CQZ_FilePath wantedPath;
    wantedPath.SetPath(WithoutOneTrailingSeparator(wanted));
    for (CQZ_MivoFileEntry* folder : folders) {
        CQZ_FilePath folderPath;
        folderPath.SetPath(WithoutOneTrailingSeparator(folder->path.GetPath()));
        if (IsSamePath(folderPath, wantedPath)) return folder;
    }
    return nullptr;
}

CQZ_MivoFileEntry* CQZ_MivoFileEntry::FindOrCreateEntryForPath(const CQZ_FilePath& file,
                                                               const CQZ_String* wantedTitle,
                                                               CQZ_MivoFileEntryFactory* manager,
                                                               std::uint32_t createFlags) {
    if (file.IsEmpty() || !file.Exists()) return nullptr;
    CQZ_MivoFileEntry* folder = nullptr;
    if (wantedTitle != nullptr) {
        // A bundle file's folder entry has the file's own path.
        folder = FindFolderByPath(file);
        // The title tells apart the entries of one bundle, since the path names the whole file. If
        // no title matches, the search by path below still runs on this folder.
        if (folder != nullptr) {
            if (CQZ_MivoFileEntry* found = folder->FindFileByTitle(*wantedTitle)) return found;
        }
    } else {
        CQZ_FilePath folderPath;
        folderPath.SetPath(file.GetFolder());
        folder = FindFolderByPath(folderPath);
    }
    if (folder != nullptr) {
        if (CQZ_MivoFileEntry* found = folder->FindFileByPath(file)) return found;
    }
    // Without bit 1 of createFlags this is a pure lookup that leaves the tree unchanged.
    if (!(createFlags & 1) || manager == nullptr) return nullptr;
    CQZ_MivoFileEntry* made = manager->CreateEntryForFile(file, 0, 0);
    // With no matching folder the new entry is returned without a parent, and no tree will destroy
    // it; the caller has to place or delete it.
    if (made != nullptr && folder != nullptr) folder->AddChild(made, ENTRY_ADD_TITLE_ORDER);
    return made;
}

void CQZ_MivoFileEntry::TakeHeaderTexts(const CQZ_String& headerTitle,
                                        const CQZ_String& headerArtist,
                                        const CQZ_String& headerCategory,
                                        const CQZ_String& headerDescription,
                                        const std::vector<CQZ_String>& headerKeywords) {
    title.AssignString(headerTitle);
    artist.AssignString(headerArtist);
    category.AssignString(headerCategory);
    description.AssignString(headerDescription);
    for (const CQZ_String& keyword : headerKeywords) {
        // AddKeyword takes ownership, so each keyword is passed as a fresh copy and the header
        // keeps its own.
        if (!keyword.IsEmpty()) AddKeyword(new CQZ_String(keyword));
    }
}

// An index already in use gets the new entry in place of the old one. The anchor follows the
// latest successful Add, not the lowest index.
bool CQZ_MivoFileEntrySelection::Add(int index, CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || index < 0) return false;
    entries[index] = entry;
    anchor = index;
    return true;
}

CQZ_MivoFileEntry* CQZ_MivoFileEntrySelection::GetEntry(int index) const {
    // Uses find because operator[] would insert a null entry for an unknown index, and the map is
    // const here.
    const auto found = entries.find(index);
    return found == entries.end() ? nullptr : found->second;
}
