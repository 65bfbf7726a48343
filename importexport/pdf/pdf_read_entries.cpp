// The PDF module's reading entries: the page reader run for the importer,
// its callbacks turned into the plain records the entries pass on.
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_shading.h"
#include "importexport/pdf/pdf_text_object.h"
#include "importexport/pdf/pdf_tiling_pattern.h"
#include "importexport/pdf_module/pdf_module_entries.h"

namespace {

// The caller of one read, behind the reader's callbacks.
struct PdfReadClient {
    // Stays null when the job brings no callbacks. BindClient is then not called, so none of the
    // callbacks that read it are installed.
    const ZV_PDF_PAGE_CALLBACKS* calls = nullptr;
    // Handed back unchanged as the last argument of the caller's callbacks.
    void* user = nullptr;
    // The patterns fills chose, held until the read ends.
    std::vector<std::unique_ptr<PDF_TILING_PATTERN>> patterns;
    // One record per font, so that the caller can tell fonts apart, with
    // the table of its codes.
    std::map<const PDF_FONT*, ZV_PDF_FONT> fonts;
    // Map nodes do not move when others are added, so the pointers into these tables that the font
    // records hold stay good until the read ends.
    std::map<const PDF_FONT*, std::vector<ZV_PDF_FONT_CODE>> fontCodes;
    // A pattern's cells that stopped with an error: the fill that replayed
    // them stops the page with it, as if it had run them itself.
    std::exception_ptr patternError;

    void RethrowPatternError() {
        // The exchange empties patternError before throwing, so one failure is thrown once and
        // does not come back at the next fill.
        if (patternError) std::rethrow_exception(std::exchange(patternError, nullptr));
    }
};

// Valid for the pointer BindClient stores in the reader's UserData, which the reader passes to its
// callbacks.
PdfReadClient& Client(void* user) {
    return *static_cast<PdfReadClient*>(user);
}

// A Type0 font's table stops here (a subset font's text needs far fewer).
constexpr std::size_t kMaxFontCodes = 0x10000;

// What each code of the font shows, for the caller's drawing of its glyphs:
// a simple font's 256 codes, a Type0 font's codes of its ToUnicode map with
// the glyphs its CIDToGIDMap gives them (identity encodings only).
std::vector<ZV_PDF_FONT_CODE> FontCodes(const PDF_FONT& font) {
    std::vector<ZV_PDF_FONT_CODE> codes;
    if (font.kind != PDF_FONT_TYPE0) {
        // The codes come out in rising order, and those without usable text are left out, so the
        // table may hold fewer than 256 entries and its position is not the code.
        for (uint32_t code = 0; code < 256; ++code) {
            const std::u16string text = PdfSimpleCodeText(&font, code);
            // A record has room for a single UTF-16 unit, so codes with no text or with several
            // units are skipped.
            if (text.size() != 1) continue;
            // The lookup takes the code as a signed byte: code 65 stays 65, but 200 is looked up
            // as -56.
            const auto name = font.differences.find(static_cast<int8_t>(code));
            const char* glyphName =
                name != font.differences.end() && !name->second.empty() ? name->second.c_str()
                                                                        : nullptr;
            // The glyph name points into the font's own differences and is valid only as long as
            // the font. A null name means the font gives none for this code.
            codes.push_back(ZV_PDF_FONT_CODE{code, text[0], glyphName, kZvPdfNoGlyph});
        }
        return codes;
    }
    // Without a ToUnicode map there is nothing to list, and the caller gets an empty table.
    if (!font.unicodeMap) return codes;
    // Under an identity encoding the code is itself the CID. With another encoding the glyph stays
    // kZvPdfNoGlyph while the text is still passed on.
    const bool identity = font.encodingName == "Identity-H" || font.encodingName == "Identity-V";
    for (const auto& [code, value] : font.unicodeMap->map) {
        if (codes.size() >= kMaxFontCodes) break;
        // Codes that also have an entry in texts are left out of the table.
        if (font.unicodeMap->texts.count(code) != 0) continue;
        uint32_t glyph = kZvPdfNoGlyph;
        if (identity && font.cidToGidIdentity) {
            glyph = code;
        } else if (identity && std::size_t(code) * 2 + 1 < font.cidToGid.size()) {
            glyph = uint32_t(font.cidToGid[code * 2]) << 8 | font.cidToGid[code * 2 + 1];
        }
        codes.push_back(ZV_PDF_FONT_CODE{code, static_cast<char16_t>(value & 0xffff), nullptr, glyph});
    }
    return codes;
}

// Builds the record on the first sight of a font and returns the same address afterwards, which
// lets the caller recognise a font by its pointer. Text without a font gives null.
const ZV_PDF_FONT* FontRecord(PdfReadClient& client, const PDF_FONT* font) {
    if (font == nullptr) return nullptr;
    auto [entry, added] = client.fonts.try_emplace(font);
    if (added) {
        ZV_PDF_FONT& record = entry->second;
        // The name, the font program and the glyph names are borrowed from the font, not copied.
        record.baseName = font->baseName.c_str();
        // An embedded program of zero length counts as not embedded, so program and programBytes
        // are either both set or both empty.
        const bool embedded = font->descriptor && !font->descriptor->program.empty();
        record.program = embedded ? font->descriptor->program.data() : nullptr;
        record.programBytes = embedded ? font->descriptor->program.size() : 0;
        record.simple = font->kind != PDF_FONT_TYPE0;
        record.symbolic = PdfFontIsSymbolic(*font);
        // The table is stored in the client before its address is taken. A local vector would
        // leave the record pointing at freed memory.
        const std::vector<ZV_PDF_FONT_CODE>& codes = client.fontCodes[font] = FontCodes(*font);
        record.codes = codes.data();
        record.codeCount = codes.size();
    }
    return &entry->second;
}

// The caller adds the width it laid out to the line.
void PassText(PdfReadClient& client, PDF_TEXT_OBJECT& text) {
    const std::size_t count = text.text.size();
    const std::vector<uint32_t>& codes = text.shownCodes;
    // The letters of a ligature share the width of its code.
    std::vector<std::int32_t> letters(count, 1);
    // A run starts at any code and takes in the codes after it that carry the ligature flag. If
    // one code shows "ffi" and the next shows "x", the counts are 3, 3, 3, 1. Units beyond the end
    // of the codes keep the count 1.
    for (std::size_t i = 0; i < count && i < codes.size();) {
        std::size_t end = i + 1;
        while (end < codes.size() && end < count && (codes[end] & kPdfLigatureLetter) != 0) ++end;
        for (std::size_t k = i; k < end; ++k) letters[k] = static_cast<std::int32_t>(end - i);
        i = end;
    }
    // A width of -1 tells the caller that there was no font to ask.
    std::vector<double> widths(count, -1.0);
    if (text.font) {
        for (std::size_t i = 0; i < count; ++i) {
            // The flag bit is removed to get the real code back. A unit without a code of its own
            // is looked up by its character value.
            const uint32_t code = i < codes.size() ? codes[i] & ~kPdfLigatureLetter : text.text[i];
            widths[i] = PdfFontCodeWidth(*text.font, code);
        }
    }
    ZV_PDF_TEXT shown{};
    shown.font = FontRecord(client, text.font.get());
    // These pointers lead into the text object and the vectors above, so the record is good only
    // during the ShowText call; a caller that needs the text later has to copy it.
    shown.units = text.text.data();
    shown.unitCount = count;
    shown.widths = widths.data();
    shown.letters = letters.data();
    shown.adjustments = text.adjustments.data();
    shown.adjustmentCount = text.adjustments.size();
    std::copy(text.textMatrix, text.textMatrix + 6, shown.textMatrix);
    shown.lineOffsetX = text.lineOffsetX;
    shown.lineOffsetY = text.lineOffsetY;
    shown.lineAdvance = text.lineAdvance;
    shown.fontSize = text.fontSize;
    shown.horizontalScale = text.horizontalScale;
    shown.characterSpacing = text.characterSpacing;
    shown.wordSpacing = text.wordSpacing;
    shown.rise = text.rise;
    shown.renderMode = text.renderMode;
    shown.hidden = text.hidden;
    shown.hasFillColor = text.hasFillColor;
    shown.hasStrokeColor = text.hasStrokeColor;
    std::copy(text.fillColor, text.fillColor + 3, shown.fillColor);
    std::copy(text.strokeColor, text.strokeColor + 3, shown.strokeColor);
    // The record was filled before this addition, so the caller sees the advance as it was before
    // this piece of text, and the next piece on the line starts after it.
    text.lineAdvance += client.calls->ShowText(&shown, client.user);
}

// Flattens the reader's list of stop pointers into one array of plain records. Both coordinate
// sets are copied whatever the type, and shadingType tells which one counts. The stops live only
// until the callback returns.
void PassShading(PdfReadClient& client, const CQZ_PDFParser_Gradient& shading) {
    std::vector<ZV_PDF_STOP> stops;
    stops.reserve(shading.stops.size());
    for (const auto& stop : shading.stops) stops.push_back(ZV_PDF_STOP{stop->offset, stop->color});
    ZV_PDF_SHADING painted{};
    painted.shadingType = shading.shadingType;
    painted.t0 = shading.t0;
    painted.t1 = shading.t1;
    std::copy(shading.axial, shading.axial + 4, painted.axial);
    std::copy(shading.radial, shading.radial + 6, painted.radial);
    painted.stops = stops.data();
    painted.stopCount = stops.size();
    client.calls->PaintShading(&painted, client.user);
}

void PassImage(PdfReadClient& client, const PDF_IMAGE_XOBJECT& record) {
    // An image object without a decoded picture is passed over silently. Otherwise the pixels are
    // lent for the length of the call.
    if (!record.image) return;
    const PDF_PICTURE& picture = *record.image;
    const ZV_PDF_PICTURE drawn{picture.pixels.data(), picture.pixels.size(), picture.width,
                               picture.height, picture.bitsPerPixel};
    client.calls->DrawImage(&drawn, client.user);
}

// Each reader callback the caller has a slot for passes on to that slot.
void BindClient(PDF_PAGE_READER& reader, PdfReadClient& client) {
    const ZV_PDF_PAGE_CALLBACKS& to = *client.calls;
    PDF_PAGE_CALLBACKS& c = reader.Callbacks;
    // The callbacks below capture nothing and find their client through this pointer, so it must
    // be set before the reader runs.
    reader.UserData = &client;
    // Each slot is tested before it is bound, since a callback bound to an empty slot would call
    // through a null pointer. Slots the caller leaves out keep what the reader was set up with.
    if (to.SetPageBox)
        c.SetPageBox = [](const double box[4], int32_t rotation, void* u) {
            Client(u).calls->SetPageBox(box, rotation, Client(u).user);
        };
    if (to.MoveTo)
        c.MoveTo = [](double x, double y, void* u) {
            Client(u).calls->MoveTo(x, y, Client(u).user);
        };
    if (to.LineTo)
        c.LineTo = [](double x, double y, void* u) {
            Client(u).calls->LineTo(x, y, Client(u).user);
        };
    if (to.CurveTo)
        c.CurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
            Client(u).calls->CurveTo(x1, y1, x2, y2, x3, y3, Client(u).user);
        };
    if (to.Rectangle)
        c.Rectangle = [](double x, double y, double width, double height, void* u) {
            Client(u).calls->Rectangle(x, y, width, height, Client(u).user);
        };
    if (to.ClosePath) c.ClosePath = [](void* u) { Client(u).calls->ClosePath(Client(u).user); };
    if (to.Stroke) c.Stroke = [](void* u) { Client(u).calls->Stroke(Client(u).user); };
    if (to.Clip) c.Clip = [](void* u) { Client(u).calls->Clip(Client(u).user); };
    if (to.BeginSoftMask)
        c.BeginSoftMask = [](void* u, PDF_PAGE_READER*) {
            Client(u).calls->BeginSoftMask(Client(u).user);
        };
    if (to.EndSoftMask)
        c.EndSoftMask = [](void* u, PDF_GRAPHICS_STATE*, bool) {
            Client(u).calls->EndSoftMask(Client(u).user);
        };
    // A fill may replay a pattern's cells (ZvPdfFillPattern).
    if (to.Fill)
        c.Fill = [](bool evenOdd, void* u) {
            Client(u).calls->Fill(evenOdd, Client(u).user);
            // Thrown only after the caller's function has returned, so the exception passes
            // through the reader's frames and not through the caller's.
            Client(u).RethrowPatternError();
        };
    if (to.EndPath) c.EndPath = [](void* u) { Client(u).calls->EndPath(Client(u).user); };
    if (to.FillStroke)
        c.FillStroke = [](bool evenOdd, void* u) {
            Client(u).calls->FillStroke(evenOdd, Client(u).user);
            Client(u).RethrowPatternError();
        };
    if (to.CloseFillStroke)
        c.CloseFillStroke = [](bool evenOdd, void* u) {
            Client(u).calls->CloseFillStroke(evenOdd, Client(u).user);
            Client(u).RethrowPatternError();
        };
    if (to.SetBlendMode)
        c.SetBlendMode = [](int32_t mode, void* u) {
            Client(u).calls->SetBlendMode(mode, Client(u).user);
        };
    if (to.SetDash)
        c.SetDash = [](const double* lengths, int32_t count, void* u) {
            Client(u).calls->SetDash(lengths, count, Client(u).user);
        };
    if (to.SetStrokeAlpha)
        c.SetStrokeAlpha = [](double alpha, void* u) {
            Client(u).calls->SetStrokeAlpha(alpha, Client(u).user);
        };
    if (to.SetFillAlpha)
        c.SetFillAlpha = [](double alpha, void* u) {
            Client(u).calls->SetFillAlpha(alpha, Client(u).user);
        };
    if (to.SetLineWidth)
        c.SetLineWidth = [](double width, void* u) {
            Client(u).calls->SetLineWidth(width, Client(u).user);
        };
    if (to.SetLineCap)
        c.SetLineCap = [](int32_t style, void* u) {
            Client(u).calls->SetLineCap(style, Client(u).user);
        };
    if (to.SetLineJoin)
        c.SetLineJoin = [](int32_t style, void* u) {
            Client(u).calls->SetLineJoin(style, Client(u).user);
        };
    if (to.SetMiterLimit)
        c.SetMiterLimit = [](double limit, void* u) {
            Client(u).calls->SetMiterLimit(limit, Client(u).user);
        };
    if (to.SetStrokeColor)
        c.SetStrokeColor = [](double r, double g, double b, void* u) {
            Client(u).calls->SetStrokeColor(r, g, b, Client(u).user);
        };
    if (to.SetFillColor)
        c.SetFillColor = [](double r, double g, double b, void* u) {
            Client(u).calls->SetFillColor(r, g, b, Client(u).user);
        };
    if (to.ConcatMatrix)
        c.ConcatMatrix = [](double a, double b, double cc, double d, double e, double f, void* u) {
            Client(u).calls->ConcatMatrix(a, b, cc, d, e, f, Client(u).user);
        };
    if (to.SaveState) c.SaveState = [](void* u) { Client(u).calls->SaveState(Client(u).user); };
    if (to.RestoreState)
        c.RestoreState = [](void* u) { Client(u).calls->RestoreState(Client(u).user); };
    if (to.PaintShading)
        c.PaintShading = [](CQZ_PDFParser_Gradient* shading, void* u) {
            // PassShading takes a reference, so a null shading has to be stopped here, just as
            // null images and texts are below.
            if (shading) PassShading(Client(u), *shading);
        };
    if (to.SetFillPattern)
        c.SetFillPattern = [](PDF_TILING_PATTERN* pattern, void* u) {
            PdfReadClient& client = Client(u);
            // The client takes ownership before the caller sees the handle. The caller may use the
            // handle until the read ends and must not free it.
            client.patterns.emplace_back(pattern);
            client.calls->SetFillPattern(reinterpret_cast<ZV_PDF_PATTERN*>(pattern), client.user);
        };
    if (to.DrawImage)
        c.DrawImage = [](PDF_IMAGE_XOBJECT* image, void* u) {
            if (image) PassImage(Client(u), *image);
        };
    if (to.BeginText) c.BeginText = [](void* u) { Client(u).calls->BeginText(Client(u).user); };
    if (to.EndText) c.EndText = [](void* u) { Client(u).calls->EndText(Client(u).user); };
    if (to.ShowText)
        c.ShowText = [](PDF_TEXT_OBJECT* text, void* u) {
            if (text) PassText(Client(u), *text);
        };
    if (to.TraceLine)
        c.TraceLine = [](const char* line, void* u) {
            Client(u).calls->TraceLine(line, Client(u).user);
        };
}

}  // namespace

// Returns the page count and reports the outcome through status, which may be null. The two are
// independent: if an exception stops the third of 10 pages, the result is still 10, with the
// status ReaderFailed. A null job gives 0 and ReaderFailed.
std::int32_t ZvPdfRead(const ZV_PDF_READ_JOB* job, std::int32_t* status) {
    PdfReadStatus result = PdfReadStatus::ReaderFailed;
    std::int32_t pages = 0;
    if (job != nullptr) {
        try {
            // Declared before the reader and so destroyed after it, because the reader's UserData
            // points here.
            PdfReadClient client;
            PDF_PAGE_READER reader;
            InitPdfPageReader(&reader);
            reader.GuardInChild = job->guardInChild;
            if (job->callbacks != nullptr) {
                client.calls = job->callbacks;
                client.user = job->user;
                BindClient(reader, client);
            }
            // The list counts only when drawing is asked for and it is not empty; otherwise
            // drawPage falls back to the single page. Without drawPage the document is only opened
            // and its pages counted.
            const bool pageList = job->drawPage && job->pages != nullptr && job->pageListCount > 0;
            // The load's guard child tries the pages too: one child a read.
            if (pageList)
                reader.PagesToGuard.assign(job->pages, job->pages + job->pageListCount);
            else if (job->drawPage)
                reader.PagesToGuard.assign(1, job->page);
            // A path takes precedence over bytes when a job has both.
            if (job->path != nullptr) {
                pages = OpenPdfDocument(&reader, job->path);
            } else {
                const std::uint8_t* bytes = job->bytes;
                pages = OpenPdfDocumentFromBytes(
                    &reader,
                    std::vector<std::uint8_t>(bytes, bytes ? bytes + job->byteCount : bytes));
            }
            if (pages > 0 && pageList) {
                for (std::int32_t i = 0; i < job->pageListCount; ++i) {
                    // The pages are drawn in the order of the list. A page that merely sets a bad
                    // status does not stop the loop, while an exception skips the rest together
                    // with their EndPage calls.
                    RenderLoadedPdfPage(&reader, job->pages[i]);
                    // Called straight from the job and not through the reader, so each page's
                    // status reaches the caller before the next page starts.
                    if (job->callbacks != nullptr && job->callbacks->EndPage)
                        job->callbacks->EndPage(job->pages[i],
                                                static_cast<std::int32_t>(reader.Status), job->user);
                }
            } else if (pages > 0 && job->drawPage) {
                RenderLoadedPdfPage(&reader, job->page);
            }
            // This is the reader's status after its last step, so with a list the outcome of
            // earlier pages is known only from EndPage.
            result = reader.Status;
        } catch (...) {
            // No exception leaves this entry; any that reaches it becomes a plain status.
            result = PdfReadStatus::ReaderFailed;
        }
    }
    if (status != nullptr) *status = static_cast<std::int32_t>(result);
    return pages;
}

// Called by the caller while it handles a fill, to paint the pattern's cells over box. The handle
// comes from SetFillPattern and is good only during that read. The result is 1 when the cells were
// painted, and 0 for a missing handle or box, an empty pattern, or a type other than 1, which PDF
// uses for tiling patterns.
std::int32_t ZvPdfFillPattern(ZV_PDF_PATTERN* handle, const double box[4]) {
    auto* pattern = reinterpret_cast<PDF_TILING_PATTERN*>(handle);
    if (pattern == nullptr || box == nullptr || pattern->reader == nullptr ||
        pattern->content.empty() || pattern->patternType != 1)
        return 0;
    try {
        return RenderPatternTiles(pattern, box) ? 1 : 0;
    } catch (...) {
        // The reader's user is the client of the read that gave the pattern.
        Client(pattern->reader->UserData).patternError = std::current_exception();
        // The caller sees only 0 here. The stored error is thrown again by RethrowPatternError as
        // soon as the caller's fill callback returns to the reader.
        return 0;
    }
}
