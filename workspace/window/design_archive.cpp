#include "workspace/window/design_archive.h"

#include <filesystem>
#include <string_view>

#include "foundation/files/program_folders.h"
#include "foundation/files/zip_archive.h"

namespace {

// The sellers' texts, in the order that decides when both appear.
constexpr std::u16string_view kSellerTexts[2] = {u"svgcuts", u"3dsvg"};

std::u16string Lower(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

int SellerIn(const std::u16string& lowered) {
    for (int seller = 0; seller < 2; ++seller)
        if (lowered.find(kSellerTexts[seller]) != std::u16string::npos) return seller;
    return -1;
}

}  // namespace

int DesignSellerOf(const std::u16string& archiveName, const ZIP_ENTRY_LIST& entries) {
    if (const int seller = SellerIn(Lower(archiveName)); seller >= 0) return seller;
    for (const CQZ_String* name : entries.names) {
        if (name == nullptr) continue;
        std::u16string first = Lower(name->ToWString());
        const std::size_t cut = first.find_first_of(u"/\\");
        if (cut != std::u16string::npos) first.resize(cut);
        if (const int seller = SellerIn(first); seller >= 0) return seller;
    }
    return -1;
}

bool UnpackDesignArchive(const CQZ_FilePath& archive, const CQZ_FilePath sellerFolders[2],
                         CQZ_FilePath& resultFolder, int& seller) {
    ZIP_ENTRY_LIST entries;
    if (!ListZipEntries(archive, entries) || entries.names.empty()) return false;
    seller = DesignSellerOf(archive.GetFileName(), entries);
    if (seller < 0) return false;
    const CQZ_FilePath& sellerFolder = sellerFolders[seller];
    CQZ_FilePath target = sellerFolder;
    CQZ_String top;
    if (entries.GetCommonTopFolder(&top)) {
        if (!BuildFilePathInFolder(resultFolder, top.c_str(), sellerFolder)) return false;
    } else {
        if (!BuildFilePathInFolder(target, archive.GetFileName().c_str(), sellerFolder))
            return false;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(target.GetPathUtf8()), error);
        resultFolder = target;
    }
    return ExtractZipArchive(archive, target, false);
}
