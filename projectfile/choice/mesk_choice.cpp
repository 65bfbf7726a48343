/*
 * Maps a file's extension to a version through two ordered tables, asks the installed factory for
 * that version's object and runs the read or write on it. Reading falls back twice, to version 3
 * for an extension without a row and to a bare base object when the factory gives nothing; writing
 * has no fallback and fails instead. The factory pointer is shared by all choices here, so it has
 * to be set before the first one. After a read the document's mat is cut to the limit, and the
 * outcome is compared with the size the file asked for.
 */
#include "projectfile/choice/mesk_choice.h"

#include <initializer_list>

#include "model/document/project_document.h"
#include "projectfile/base/mesk.h"
#include "platform/text/utf.h"

namespace {

// Not owned: the installer keeps the factory alive until it is replaced or removed with null.
CQZ_MeskVersionFactory* g_versionFactory = nullptr;

// Both limits are in inches, while documents hold thousandths: 32.0 stands against 32000 there,
// and 5.1 against 5100.
constexpr double kMatLimitWidth = 32.0;
constexpr double kMatLimitHeight = 5.1;

// The list only refers to its words. The tables are namespace-scope objects, so the arrays behind
// their lists live as long as they do; a row returned from a function would refer to an array that
// is gone.
struct EXTENSION_ROW {
    MESK_VERSION version;
    std::initializer_list<const char16_t*> extensions;
};

// Tested in this order; the first hit decides.
const EXTENSION_ROW kReaderTable[] = {
    {MESK_VERSION::V4, {u"mesk4", u"drvq4", u"fnp4", u"fns4"}},
    {MESK_VERSION::V6, {u"mesk6", u"drvq6", u"fnp6", u"fns6", u"spl6"}},
    {MESK_VERSION::V5,
     {u"mesk5", u"drvq5", u"fnp5", u"fns5", u"tlvk", u"pelr", u"orvane", u"qndl", u"spl5"}},
    {MESK_VERSION::V3, {u"mesk3"}},
    {MESK_VERSION::V2, {u"mesk2"}},
    {MESK_VERSION::V1, {u"mesk"}},
};

// A version may have more than one row: "sstate" gives V5 just as "mesk5" does.
const EXTENSION_ROW kWriterTable[] = {
    {MESK_VERSION::V4, {u"mesk4", u"drvq4", u"fnp4", u"fns4"}},
    {MESK_VERSION::V5,
     {u"mesk5", u"drvq5", u"fnp5", u"fns5", u"tlvk", u"pelr", u"orvane", u"qndl", u"spl5"}},
    {MESK_VERSION::V3, {u"mesk3"}},
    {MESK_VERSION::V2, {u"mesk2"}},
    {MESK_VERSION::V5, {u"sstate"}},
};

template <std::size_t N>
std::optional<MESK_VERSION> FindVersion(const EXTENSION_ROW (&table)[N], const CQZ_FilePath& path) {
    const std::u16string extension = path.GetExtension();
    if (extension.empty()) return std::nullopt;
    for (const EXTENSION_ROW& row : table) {
        for (const char16_t* candidate : row.extensions) {
            // The words carry no dot, so the match needs an extension without one; letter case is
            // ignored, and "MESK5" hits "mesk5".
            if (platform::WideCompareNoCase(extension, candidate) == 0) return row.version;
        }
    }
    return std::nullopt;
}

// Null has two causes, no factory or a factory without this version, and the callers treat both
// alike.
std::unique_ptr<CQZ_MivoMesk> CreateVersion(MESK_VERSION version) {
    return g_versionFactory ? g_versionFactory->Create(version) : nullptr;
}

}  // namespace

MESK_VERSION ChooseReaderVersion(const CQZ_FilePath& path) {
    return FindVersion(kReaderTable, path).value_or(MESK_VERSION::V3);
}

std::optional<MESK_VERSION> ChooseWriterVersion(const CQZ_FilePath& path) {
    return FindVersion(kWriterTable, path);
}

CQZ_MeskVersionFactory* GetMeskVersionFactory() {
    return g_versionFactory;
}

void SetMeskVersionFactory(CQZ_MeskVersionFactory* factory) {
    g_versionFactory = factory;
}

std::unique_ptr<CQZ_MivoMesk> SelectMeskReader(const CQZ_FilePath& path) {
    std::unique_ptr<CQZ_MivoMesk> mesk = CreateVersion(ChooseReaderVersion(path));
    if (!mesk) mesk = std::make_unique<CQZ_MivoMesk>();
    return mesk;
}

std::unique_ptr<CQZ_MivoMesk> SelectMeskWriter(const CQZ_FilePath& path) {
    const std::optional<MESK_VERSION> version = ChooseWriterVersion(path);
    return version ? CreateVersion(*version) : nullptr;
}

// Dropping the old object first means it is destroyed before the new one is made, so the two never
// exist together. The returned reference holds until the next call; dereferencing needs
// SelectMeskReader never to give null.
CQZ_MivoMesk& CQZ_MivoMeskReader::Choose(const CQZ_FilePath& path) {
    mesk_.reset();
    mesk_ = SelectMeskReader(path);
    return *mesk_;
}

bool CQZ_MivoMeskReader::ParseHeader(const CQZ_FilePath& path) {
    return Choose(path).ParseHeader(path);
}

bool CQZ_MivoMeskReader::Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                              MESK_READ_FLAGS readFlags) {
    CQZ_MivoMesk& mesk = Choose(path);
    const bool read = mesk.Read(path, document, readFlags);
    // Done after a failed read too, so the limit never describes an earlier file; a null document
    // gives all zeros.
    matLimit_ = LimitMatSize(document);
    // The mat the file asked for, when the document took a smaller one.
    const MESK_CONTEXT& context = mesk.context;
    // Both sizes must be positive, otherwise the figures from LimitMatSize stand. Example: the
    // file asks for 40000 wide but the document stayed at 12000. LimitMatSize saw 12.0 before and
    // after; here fileWidth becomes 40.0, and cut turns true.
    if (context.fileMatWidth > 0 && context.fileMatHeight > 0) {
        matLimit_.fileWidth = context.fileMatWidth / 1000.0;
        matLimit_.fileHeight = context.fileMatHeight / 1000.0;
        matLimit_.cut =
            matLimit_.width != matLimit_.fileWidth || matLimit_.height != matLimit_.fileHeight;
    }
    return read;
}

bool CQZ_MivoMeskReader::ReadPreview(const CQZ_FilePath& path, CQZ_Image& image) {
    return Choose(path).ReadPreview(path, image);
}

bool CQZ_MivoMeskReader::ReadSpoolData(const CQZ_FilePath& path, SPOOL_INFO& info) {
    return Choose(path).ReadSpoolData(path, info);
}

bool CQZ_MivoMeskWriter::Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                               MESK_WRITE_FLAGS writeFlags) {
    mesk_.reset();
    // The object is kept after a failed write, because SaveProjectFile takes the error code from
    // it.
    mesk_ = SelectMeskWriter(path);
    return mesk_ && mesk_->Write(path, document, writeFlags);
}

std::int32_t SaveProjectFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                             MESK_WRITE_FLAGS writeFlags) {
    CQZ_MivoMeskWriter writer;
    if (writer.Write(path, document, writeFlags)) return MESK_ERROR_NONE;
    // No object after a failed write means that none could be made for the path.
    return writer.GetObject() ? writer.GetObject()->errorCode : MESK_ERROR_NO_WRITER;
}

MAT_LIMIT LimitMatSize(PROJECT_DOCUMENT* document) {
    MAT_LIMIT limit;
    if (document == nullptr) return limit;
    limit.fileWidth = document->matWidth / 1000.0;
    limit.fileHeight = document->matHeight / 1000.0;
    double width = limit.fileWidth, height = limit.fileHeight;
    bool cut = false;
    // Each side is cut by itself: 40 x 4 inches becomes 32 x 4.
    if (height > kMatLimitHeight) height = kMatLimitHeight, cut = true;
    if (width > kMatLimitWidth) width = kMatLimitWidth, cut = true;
    // Height comes first in this call. A mat within the limit is not set again.
    if (cut) document->SetMatSizeHW(height, width);
    // The document may refuse the size; it says what the mat now is.
    limit.width = document->matWidth / 1000.0;
    limit.height = document->matHeight / 1000.0;
    // Judged by the stored size, not by the local flag: if the document refuses the smaller size,
    // nothing changed and this stays false.
    limit.cut = limit.width != limit.fileWidth || limit.height != limit.fileHeight;
    return limit;
}
