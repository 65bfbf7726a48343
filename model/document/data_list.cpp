/*
 * Keeps document lists in a process-wide registry and, within each list, the open documents and
 * which one is current. Adding, closing and finding by path all move currentDocument, a plain
 * pointer to an entry the vector owns, so it has to change whenever that entry goes. Create asks
 * FindMainDataList first and refuses while a list of kind 0 exists. Untitled names are worked out
 * from the names of the open documents, with no stored counter.
 */
#include "model/document/data_list.h"

#include <algorithm>

#include "model/document/list_move.h"
#include "model/object/object.h"
#include "model/services/model_services.h"

namespace {

std::vector<std::unique_ptr<CQZ_MivoDataList>>& Registry() {
    // Built on first use. The entries are held by pointer, so a list handed out by Create keeps
    // its address when the vector grows.
    static std::vector<std::unique_ptr<CQZ_MivoDataList>> lists;
    return lists;
}

constexpr std::u16string_view kUntitledPrefix = u"Untitled-";

// The signed decimal number at the start of the text (after blanks), as the
// C library reads it; 0 without digits. Saturates instead of overflowing.
int64_t LeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping at 2147483648 after each digit keeps the next multiplication by ten far inside
        // 64 bits, however long the run of digits is.
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), INT32_MAX + int64_t{1});
    }
    return negative ? -value : value;
}

}  // namespace

CQZ_MivoDataList::CQZ_MivoDataList() {
    if (CQZ_PrinterFactory makePrinter = ModelServices().printerFactory) printer = makePrinter();
}

CQZ_MivoDataList::~CQZ_MivoDataList() = default;

CQZ_MivoDataList* CQZ_MivoDataList::Create() {
    if (FindMainDataList() != nullptr) return nullptr;
    // The constructor is private, so std::make_unique could not reach it. A new list has kind 0 by
    // default and is thereby the one FindMainDataList returns.
    Registry().push_back(std::unique_ptr<CQZ_MivoDataList>(new CQZ_MivoDataList));
    return Registry().back().get();
}

CQZ_MivoDataList* FindMainDataList() {
    for (const auto& list : Registry()) {
        if (list->kind == 0) return list.get();
    }
    return nullptr;
}

void DestroyDataLists() {
    Registry().clear();
}

CQZ_PrinterRecord* CQZ_MivoDataList::GetPrinter() {
    return printer.get();
}

bool CQZ_MivoDataList::AddDocument(std::unique_ptr<PROJECT_DOCUMENT> document) {
    if (!document) return false;
    document->ownerList = this;
    if (document->undoManager) {
        document->SetAutoSaveFolder(document->undoManager->GetFolder());
        document->undoManager->SetActionLimit(500);
    }
    documents.push_back(std::move(document));
    // The argument is empty after the move, so the pointer is taken from the vector's last entry.
    currentDocument = documents.back().get();
    return true;
}

bool CQZ_MivoDataList::CloseDocument(int32_t documentNumber) {
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [&](const auto& doc) { return doc->number == documentNumber; });
    if (found == documents.end()) return false;
    const auto index = found - documents.begin();
    // Dropped before the erase, so the pointer never refers to a document that is being destroyed.
    if (currentDocument == found->get()) currentDocument = nullptr;
    documents.erase(found);
    // The choice does not depend on which document was current. Closing index 2 of four selects
    // index 1, closing index 0 selects the new index 0, and closing the last one left gives null.
    currentDocument = documents.empty() ? nullptr : documents[index > 0 ? index - 1 : 0].get();
    return true;
}

PROJECT_DOCUMENT* CQZ_MivoDataList::FindDocumentByPath(const CQZ_FilePath& path) {
    // A never-saved document has no path to match.
    if (path.IsEmpty()) return nullptr;
    for (const auto& document : documents) {
        if (!document->filePath.IsEmpty() && IsSamePath(document->filePath, path)) {
            currentDocument = document.get();
            return currentDocument;
        }
    }
    return nullptr;
}

bool CQZ_MivoDataList::MoveDocument(int from, int to) {
    return MoveListEntry(documents, from, to);
}

void CQZ_MivoDataList::NextUntitledName(CQZ_String& out) const {
    std::vector<int64_t> taken;
    for (const auto& document : documents) {
        const std::u16string_view name = document->name.view();
        // The prefix counts anywhere in the name: "Copy of Untitled-3" takes number 3.
        const std::size_t at = name.find(kUntitledPrefix);
        if (at != std::u16string_view::npos) {
            taken.push_back(LeadingNumber(name.substr(at + kUntitledPrefix.size())));
        }
    }
    std::sort(taken.begin(), taken.end());
    int64_t next = 1;
    // Sorting lets one pass find the first gap. With 1, 2, 2, 4 taken, next goes to 2, then 3,
    // stays there for the second 2 and for 4, and the name is "Untitled-3". Zero, which a name
    // without digits gives, and negative numbers never match.
    for (const int64_t number : taken) {
        if (number == next) ++next;
    }
    out.Format(u"Untitled-%d", static_cast<int>(next));
}

void CQZ_MivoDataList::ApplyPresetToAll(const CQZ_MivoObject* owner,
                                        const CQZ_CutMaterialPresetRecord* preset) {
    if (owner == nullptr || preset == nullptr) return;
    for (const auto& document : documents) {
        for (const auto& page : document->pages) {
            if (page->root) page->root->UpdateCutMaterialPreset(owner, preset);
        }
    }
}
