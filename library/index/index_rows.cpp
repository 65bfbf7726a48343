/*
 * Translates between library entries and the texts of index rows: type words, query conditions,
 * folders and file names. Folders of the program's own library are written as short placeholders;
 * LookupFolderText puts them in and ExpandFolderText resolves them, both from one table.
 * CreateLibraryEntryFromRow goes the whole way back from a row to an entry of the tree. The words
 * IndexTypeWord gives and those TypeClauses asks for must agree, or a query misses its rows.
 */
#include "library/index/index_rows.h"

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "library/container/digi_file.h"
#include "library/entries/design_entry.h"

namespace {

constexpr std::uint32_t kEncipheredIds = 0x100;

// The folder is resolved at each use, so a row with a placeholder follows the program folder when
// that changes.
struct PLACEHOLDER {
    const char* text;
    const char16_t* folder;
};
// In the order folders are compared with them.
constexpr PLACEHOLDER kPlaceholders[] = {
    {"<lib>", u"Library"},
    {"<pat>", u"Patterns"},
    {"<mat>", u"Mats"},
};

}  // namespace

const char* IndexTypeWord(CQZ_MivoFileEntry& entry) {
    switch (entry.kind) {
    case MIVO_ENTRY_FOLDER:
        if (entry.subKind == MIVO_FOLDER_BUNDLE) return "mivo";
        if (entry.subKind == MIVO_FOLDER_FONT) return "mivofont";
        return "bin";
    case MIVO_ENTRY_SVG: return "svg";
    case MIVO_ENTRY_PROJECT: return "mesk";
    case MIVO_ENTRY_DESIGN: {
        const auto* design = dynamic_cast<CQZ_MivoFileEntryMivo*>(&entry);
        // An entry of another class or without a container counts as a plain design.
        if (design != nullptr && design->Container() != nullptr &&
            (design->Container()->protectionFlags & kEncipheredIds))
            return "mivo2";
        return "mivo";
    }
    case MIVO_ENTRY_PATTERN_IMAGE:
    case MIVO_ENTRY_PATTERN_CONTAINER: return "mivopat";
    case MIVO_ENTRY_MAT_TEMPLATE: return "mivomat";
    default: return "bin";
    }
}

// Coarser than IndexTypeWord: folders and mat templates give "bin", and a design gives "mivo"
// without a look at its container.
const char* ListTypeWord(const CQZ_MivoFileEntry& entry) {
    switch (entry.kind) {
    case MIVO_ENTRY_SVG: return "svg";
    case MIVO_ENTRY_PROJECT: return "mesk";
    case MIVO_ENTRY_DESIGN: return "mivo";
    case MIVO_ENTRY_PATTERN_IMAGE:
    case MIVO_ENTRY_PATTERN_CONTAINER: return "mivopat";
    default: return "bin";
    }
}

// Designs and projects together give " type='mivo' OR type='mesk'", in table order. No known flag
// gives an empty string. There are no brackets around the result, so an AND beside it would bind
// to one condition only.
std::string TypeClauses(std::uint32_t typeFlags) {
    struct CLAUSE {
        std::uint32_t flag;
        const char* text;
    };
    // The second patterns list has no type word: its clause is always false,
    // so a request for it selects nothing instead of failing to prepare.
    static constexpr CLAUSE kClauses[] = {
        {INDEX_TYPE_DESIGN2, " type='mivo2'"},  {INDEX_TYPE_DESIGN, " type='mivo'"},
        {INDEX_TYPE_FONT, " type='mivofont'"},  {INDEX_TYPE_PATTERN, " type='mivopat'"},
        {INDEX_TYPE_PATTERN_SECOND, " 0"},      {INDEX_TYPE_PROJECT, " type='mesk'"},
    };
    std::string clauses;
    for (const CLAUSE& clause : kClauses) {
        if (!(typeFlags & clause.flag)) continue;
        if (!clauses.empty()) clauses += " OR";
        clauses += clause.text;
    }
    return clauses;
}

bool HasBundleParent(const CQZ_MivoFileEntry& entry) {
    const CQZ_MivoFileEntry* parent = entry.Parent();
    return parent != nullptr && parent->kind == MIVO_ENTRY_FOLDER &&
           IsBundleFolderKind(parent->subKind);
}

// An empty result means that the program folder is not known.
CQZ_FilePath ProgramLibraryFolder(const char16_t* name) {
    CQZ_FilePath folder;
    const APP_FOLDERS* folders = FindAppFolders(0);
    if (folders == nullptr || folders->folders[APP_FOLDER_PROGRAM].IsEmpty()) return folder;
    BuildFilePathInFolder(folder, name, folders->folders[APP_FOLDER_PROGRAM]);
    return folder;
}

std::string LookupFolderText(const CQZ_FilePath& file) {
    CQZ_FilePath folder;
    folder.SetPath(file.GetFolder());
    for (const PLACEHOLDER& placeholder : kPlaceholders) {
        const CQZ_FilePath root = ProgramLibraryFolder(placeholder.folder);
        // An empty root is no folder to match; with the program folder unknown the plain path is
        // written. Only the folder itself matches, so a file in a subfolder also keeps its plain
        // path.
        if (!root.IsEmpty() && IsSamePath(root, folder)) return placeholder.text;
    }
    return folder.GetPathUtf8();
}

CQZ_FilePath ExpandFolderText(const std::string& utf8) {
    for (const PLACEHOLDER& placeholder : kPlaceholders) {
        if (utf8 == placeholder.text) return ProgramLibraryFolder(placeholder.folder);
    }
    CQZ_FilePath folder;
    folder.SetPathUtf8(utf8);
    return folder;
}

std::string EntryFileName(const CQZ_MivoFileEntry& entry) {
    return CQZ_String(entry.path.GetFileName()).ToUtf8String();
}

std::string EntryFolderText(const CQZ_MivoFileEntry& entry) {
    CQZ_String text;
    entry.GetIndexFolderText(text);
    return text.ToUtf8String();
}

CQZ_MivoFileEntry* CreateLibraryEntryFromRow(const std::string& fname, const std::string& path,
                                             const std::string& title, std::uint32_t rowFlags,
                                             CQZ_MivoLibraryTree* manager, bool create) {
    if (manager == nullptr) return nullptr;
    CQZ_MivoFileEntry* root = manager->GetRootEntry();
    if (root == nullptr) return nullptr;
    CQZ_FilePath file = ExpandFolderText(path);
    std::u16string full = file.GetPath();
    // A folder path that already ends in a slash gets no second one. The patterns placeholder with
    // rose.mivopat gives the Patterns folder's path, one slash and the name.
    if (full.empty() || full.back() != u'/') full += u'/';
    CQZ_FilePath name;
    name.SetPathUtf8(fname);
    full += name.GetPath();
    file.SetPath(full);
    const CQZ_String wantedTitle = CQZ_String::FromUtf8(title);
    // The title goes along only for a row marked as part of a bundle; other rows pass null. It is
    // a local, so its address holds just for this call.
    return root->FindOrCreateEntryForPath(
        file, (rowFlags & INDEX_ROW_BUNDLE_PART) ? &wantedTitle : nullptr, manager, create ? 1 : 0);
}
