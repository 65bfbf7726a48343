/*
 * Interprets a PDF content stream: a tokenizer yields operands and operators, and each operator
 * updates the reader's state, calls the reader's page callbacks, or both. Operands gather until an
 * operator arrives, are read from the end of the list, and are dropped once that operator is
 * handled. Graphics states, text objects, fonts, text state and the operation budget live in the
 * reader and are shared by nested runs, while open saves, marked content and the current point
 * belong to one run. Form XObjects start a nested run from within `Do`. A callback slot that is
 * null is skipped.
 */
#include "importexport/pdf/pdf_content_stream.h"
#include "importexport/pdf/pdf_content_tokens.h"

#include <podofo/podofo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "importexport/pdf/pdf_color_space.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_inline_image.h"
#include "importexport/pdf/pdf_optional_content.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_shading.h"
#include "importexport/pdf/pdf_text_object.h"
#include "importexport/pdf/pdf_type3_text.h"

namespace {

// Operators are at most three characters: packed into one number they switch.
constexpr uint32_t PdfOperatorKey(const char* text) {
    // Each character shifts the earlier ones up a byte, so "re" becomes 0x7265 and `f` and `f*`
    // stay distinct. A fourth character gives 0, which no case label uses, so a longer keyword
    // ends up as an unknown token instead of matching a shorter one. Being constexpr, the function
    // can serve as a case label.
    uint32_t key = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        if (i == 3) return 0;
        key = (key << 8) | static_cast<uint8_t>(text[i]);
    }
    return key;
}

// Content with more pending operands than this is hostile; the oldest go.
constexpr std::size_t kMaxPdfOperands = 4096;
// Saved states and open text objects beyond these are hostile: a `q` past
// them saves nothing (nor does its `Q` restore anything), a `BT` past them
// opens no new text object.
constexpr std::size_t kMaxPdfSavedStates = 4096;
constexpr std::size_t kMaxPdfTextObjects = 256;

// One run over one stretch of content. It holds references into the reader, which must outlive it,
// and is used for a single Run call. A nested run gets its own object, so its unmatched `Q` or
// `EMC` cannot close something that an enclosing run opened.
class PdfContentRun {
public:
    PdfContentRun(PDF_PAGE_READER& reader, double originX, double originY)
        : reader_(reader),
          callbacks_(reader.Callbacks),
          user_(reader.UserData),
          originX_(originX),
          originY_(originY) {}

    bool Run(const char* content, std::size_t length);

private:
    // False stops the run (an ExtGState that could not be applied).
    bool Operator(const char* keyword);
    bool Has(std::size_t count) const { return operands_.size() >= count; }
    // Reads operand `index` of the last `count`, so surplus operands in front are passed over:
    // with 9 1 2 pending, Operand(2, 0) is at 3 - 2 + 0 = 1 and gives 1. There must be at least
    // `count` operands pending, or the unsigned subtraction wraps; Operator checks this through
    // PdfOperandCount, and operators counted there as 0 have to check for themselves.
    const PoDoFo::PdfVariant& Operand(std::size_t count, std::size_t index) const {
        return operands_[operands_.size() - count + index];
    }
    // Reads `count` numbers; false when one is not finite.
    bool Numbers(std::size_t count, double* values) const;
    void RestoreOpenSaves();

    void PathOperator(uint32_t key);
    void SetDash();
    void DeviceColor(uint32_t key);
    void SelectColorSpace(bool stroke);
    void SpaceColor(bool stroke);
    void ReportColor(bool stroke, const double rgb[3]);
    void PaintShading();
    void SaveState();
    void RestoreState();
    bool ExtGState();
    void DoXObject();
    void BeginText();
    void EndText();
    void TextOperator(uint32_t key);
    void BeginMarkedContent(bool withProperties);
    bool Hides(const PoDoFo::PdfObject* properties);
    bool XObjectHidden();
    // The innermost open text object, or null outside `BT`...`ET`. The pointer is good until that
    // object is popped.
    PDF_TEXT_OBJECT* CurrentText() {
        return reader_.TextStack.empty() ? nullptr : reader_.TextStack.back().get();
    }
    std::shared_ptr<PDF_FONT> FontOf(const PoDoFo::PdfObject* object);
    void ShowText(PDF_TEXT_OBJECT& text);

    PDF_PAGE_READER& reader_;
    const PDF_PAGE_CALLBACKS& callbacks_;
    void* user_;
    // Added to path coordinates in PathOperator; matrices and text offsets do not get it.
    double originX_, originY_;
    // End of the last path segment with the origin already added. `v` takes its first control
    // point from here, so it must not be shifted again.
    double currentX_ = 0, currentY_ = 0;
    std::vector<PoDoFo::PdfVariant> operands_;
    // Copied at `ID`, because operands_ is emptied before the image data token arrives.
    std::vector<PoDoFo::PdfVariant> inlineEntries_;  // of the inline image being read
    // The marked content open in this run, each whether it hides what it
    // marks, and how many of them do.
    std::vector<bool> marked_;
    // Equals the number of true entries in marked_, so nested content stays hidden until the
    // outermost hiding mark is closed.
    std::size_t hiddenDepth_ = 0;
    int openSaves_ = 0;     // `q`s of this run not yet restored
    int ignoredSaves_ = 0;  // `q`s past the bound, whose `Q`s restore nothing
};

bool PdfContentRun::Run(const char* content, std::size_t length) {
    // Nothing to read counts as success.
    if (length == 0) return true;
    PdfContentTokens tokenizer(content, length);
    PoDoFo::EPdfContentsType type;
    const char* keyword = nullptr;
    PoDoFo::PdfVariant variant;
    bool result = true;
    // Runs on each way out of Run: the end of the content, a stopped operator, or a PoDoFo error
    // thrown by reading an operand of the wrong type. Without it a missing `Q` would leave extra
    // states on the reader's stack for whoever called this run. The callbacks it reaches must not
    // throw, since they run inside a destructor.
    struct SavesGuard {
        PdfContentRun* run;
        ~SavesGuard() { run->RestoreOpenSaves(); }
    } guard{this};
    while (tokenizer.ReadNext(type, keyword, variant)) {
        if (type == PoDoFo::ePdfContentsType_Variant) {
            // Operators read from the back, so dropping the front keeps the operands that the next
            // operator will use.
            if (operands_.size() >= kMaxPdfOperands) operands_.erase(operands_.begin());
            operands_.push_back(variant);
            continue;
        }
        if (type == PoDoFo::ePdfContentsType_ImageData) {
            // The entries `ID` kept, with the data that followed it.
            if (hiddenDepth_ == 0)
                DrawInlineImage(reader_, inlineEntries_, variant.GetRawData().data());
            inlineEntries_.clear();
            continue;
        }
        const bool go_on = Operator(keyword);
        // Also done for operators that were skipped or unknown, so their operands never leak into
        // the next one.
        operands_.clear();
        if (!go_on) {
            result = false;
            break;
        }
    }
    return result;
}

void PdfContentRun::RestoreOpenSaves() {
    // Undoes just the saves this run made, pairing each pop with a RestoreState callback as
    // SaveState paired the push. States below them belong to the caller.
    for (; openSaves_ > 0; --openSaves_) {
        PopGraphicsState(reader_.StateStack);
        if (callbacks_.RestoreState) callbacks_.RestoreState(user_);
    }
}

bool PdfContentRun::Numbers(std::size_t count, double* values) const {
    for (std::size_t i = 0; i < count; ++i) {
        // GetReal accepts integers as well as reals, and throws a PdfError for other types. On a
        // false return, part of `values` may already be written, so callers must leave it unused.
        values[i] = Operand(count, i).GetReal();
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

// Operands each operator takes; an operator met with fewer is skipped.
std::size_t PdfOperandCount(uint32_t key) {
    // Operators whose operand count varies are absent here and count as 0: `SC`, `sc`, `SCN` and
    // `scn` depend on the colour space, and `BDC` must open a mark even when its operands are
    // incomplete.
    switch (key) {
    case PdfOperatorKey("m"):
    case PdfOperatorKey("l"):
    case PdfOperatorKey("d"):
    case PdfOperatorKey("Td"):
    case PdfOperatorKey("TD"):
    case PdfOperatorKey("Tf"): return 2;
    case PdfOperatorKey("c"):
    case PdfOperatorKey("cm"):
    case PdfOperatorKey("Tm"): return 6;
    case PdfOperatorKey("v"):
    case PdfOperatorKey("y"):
    case PdfOperatorKey("re"):
    case PdfOperatorKey("K"):
    case PdfOperatorKey("k"): return 4;
    case PdfOperatorKey("RG"):
    case PdfOperatorKey("rg"): return 3;
    case PdfOperatorKey("w"):
    case PdfOperatorKey("J"):
    case PdfOperatorKey("j"):
    case PdfOperatorKey("M"):
    case PdfOperatorKey("i"):
    case PdfOperatorKey("ri"):
    case PdfOperatorKey("G"):
    case PdfOperatorKey("g"):
    case PdfOperatorKey("gs"):
    case PdfOperatorKey("sh"):
    case PdfOperatorKey("Do"):
    case PdfOperatorKey("CS"):
    case PdfOperatorKey("cs"):
    case PdfOperatorKey("TL"):
    case PdfOperatorKey("Tc"):
    case PdfOperatorKey("Tw"):
    case PdfOperatorKey("Tz"):
    case PdfOperatorKey("Ts"):
    case PdfOperatorKey("Tr"):
    case PdfOperatorKey("Tj"):
    case PdfOperatorKey("'"):
    case PdfOperatorKey("TJ"): return 1;
    case PdfOperatorKey("\""): return 3;
    default: return 0;
    }
}

bool PdfContentRun::Operator(const char* keyword) {
    // Past the page's budget every run ends, the enclosing ones too.
    if (reader_.OperationsLeft == 0) return false;
    // The operator that takes the budget to zero is not carried out, so a budget of 3 lets two
    // through. The trace is written once, because later calls return at the check above. That
    // check comes first so that a budget of zero is never decremented.
    if (--reader_.OperationsLeft == 0) {
        PdfTraceLine(reader_, "STOPPED: %s", "the page's operation budget is spent");
        return false;
    }
    const uint32_t key = PdfOperatorKey(keyword);
    // Too few operands skip the operator but not the run. This must come before the switches,
    // whose cases index operands without checking again.
    if (!Has(PdfOperandCount(key))) {
        PdfTraceLine(reader_, "MISSING OPERANDS: %s", keyword);
        return true;
    }
    const auto call = [this](void (*slot)(void*)) {
        if (slot) slot(user_);
    };
    // Painting alone is suppressed here. Operators that change state, build paths or move text
    // fall through to the main switch, so visible content after the hidden part starts from the
    // right state. Text is handled in ShowText, inline images in Run.
    if (hiddenDepth_ > 0) {
        switch (key) {
        // Hidden paths are ended unpainted (a clip they set still holds).
        case PdfOperatorKey("S"):
        case PdfOperatorKey("s"):
        case PdfOperatorKey("f"):
        case PdfOperatorKey("F"):
        case PdfOperatorKey("f*"):
        case PdfOperatorKey("B"):
        case PdfOperatorKey("B*"):
        case PdfOperatorKey("b"):
        case PdfOperatorKey("b*"): call(callbacks_.EndPath); return true;
        case PdfOperatorKey("sh"):
        case PdfOperatorKey("Do"): return true;
        default: break;
        }
    }
    switch (key) {
    case PdfOperatorKey("m"):
    case PdfOperatorKey("l"):
    case PdfOperatorKey("c"):
    case PdfOperatorKey("v"):
    case PdfOperatorKey("y"):
    case PdfOperatorKey("re"): PathOperator(key); break;
    case PdfOperatorKey("h"): call(callbacks_.ClosePath); break;
    case PdfOperatorKey("ID"): inlineEntries_ = operands_; break;
    case PdfOperatorKey("S"): call(callbacks_.Stroke); break;
    case PdfOperatorKey("s"):
        call(callbacks_.ClosePath);
        call(callbacks_.Stroke);
        break;
    case PdfOperatorKey("f"):
    case PdfOperatorKey("F"):
    case PdfOperatorKey("f*"):
        // The flag is true for the starred operator, which selects the even-odd rule; `F` is an
        // older synonym of `f`. `B*` and `b*` pass the same flag.
        if (callbacks_.Fill) callbacks_.Fill(key == PdfOperatorKey("f*"), user_);
        break;
    case PdfOperatorKey("B"):
    case PdfOperatorKey("B*"):
        if (callbacks_.FillStroke) callbacks_.FillStroke(key == PdfOperatorKey("B*"), user_);
        break;
    case PdfOperatorKey("b"):
    case PdfOperatorKey("b*"):
        if (callbacks_.CloseFillStroke)
            callbacks_.CloseFillStroke(key == PdfOperatorKey("b*"), user_);
        break;
    case PdfOperatorKey("n"): call(callbacks_.EndPath); break;
    case PdfOperatorKey("W"):
    case PdfOperatorKey("W*"): call(callbacks_.Clip); break;
    case PdfOperatorKey("w"): {
        double width;
        if (Numbers(1, &width) && callbacks_.SetLineWidth) callbacks_.SetLineWidth(width, user_);
        break;
    }
    case PdfOperatorKey("d"): SetDash(); break;
    case PdfOperatorKey("J"):
    case PdfOperatorKey("j"): {
        // Caps and joins both have the styles 0, 1 and 2. Anything else is ignored and the former
        // style stays in force.
        const auto style = Operand(1, 0).GetNumber();
        auto slot = key == PdfOperatorKey("J") ? callbacks_.SetLineCap : callbacks_.SetLineJoin;
        if (style >= 0 && style <= 2 && slot) slot(static_cast<int32_t>(style), user_);
        break;
    }
    case PdfOperatorKey("M"): {
        double limit;
        if (Numbers(1, &limit) && callbacks_.SetMiterLimit) callbacks_.SetMiterLimit(limit, user_);
        break;
    }
    case PdfOperatorKey("i"): Operand(1, 0).GetReal(); break;
    case PdfOperatorKey("ri"): break;
    case PdfOperatorKey("RG"):
    case PdfOperatorKey("rg"):
    case PdfOperatorKey("G"):
    case PdfOperatorKey("g"):
    case PdfOperatorKey("K"):
    case PdfOperatorKey("k"): DeviceColor(key); break;
    case PdfOperatorKey("CS"):
    case PdfOperatorKey("cs"): SelectColorSpace(key == PdfOperatorKey("CS")); break;
    case PdfOperatorKey("SC"):
    case PdfOperatorKey("SCN"): SpaceColor(true); break;
    case PdfOperatorKey("sc"):
    case PdfOperatorKey("scn"): SpaceColor(false); break;
    case PdfOperatorKey("sh"): PaintShading(); break;
    case PdfOperatorKey("q"): SaveState(); break;
    case PdfOperatorKey("Q"): RestoreState(); break;
    // The matrix goes both into the reader's ctm and to the callback, so the two views of the
    // current space stay in step. All six numbers are checked first, so a bad matrix changes
    // neither.
    case PdfOperatorKey("cm"): {
        double m[6];
        if (!Numbers(6, m)) break;
        PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader_.StateStack);
        MultiplyPdfMatrix(m, state.ctm, state.ctm);
        if (callbacks_.ConcatMatrix)
            callbacks_.ConcatMatrix(m[0], m[1], m[2], m[3], m[4], m[5], user_);
        break;
    }
    // The one operator whose own result can stop the run; the others leave through the `return
    // true` below.
    case PdfOperatorKey("gs"): return ExtGState();
    case PdfOperatorKey("BX"): call(callbacks_.BeginCompatibility); break;
    case PdfOperatorKey("EX"): call(callbacks_.EndCompatibility); break;
    case PdfOperatorKey("Do"):
        if (!XObjectHidden()) DoXObject();
        break;
    case PdfOperatorKey("BT"): BeginText(); break;
    case PdfOperatorKey("ET"): EndText(); break;
    case PdfOperatorKey("Tf"):
    case PdfOperatorKey("Td"):
    case PdfOperatorKey("TD"):
    case PdfOperatorKey("Tm"):
    case PdfOperatorKey("T*"):
    case PdfOperatorKey("TL"):
    case PdfOperatorKey("Tc"):
    case PdfOperatorKey("Tw"):
    case PdfOperatorKey("Tz"):
    case PdfOperatorKey("Ts"):
    case PdfOperatorKey("Tr"):
    case PdfOperatorKey("Tj"):
    case PdfOperatorKey("'"):
    case PdfOperatorKey("\""):
    case PdfOperatorKey("TJ"): TextOperator(key); break;
    case PdfOperatorKey("BMC"): BeginMarkedContent(false); break;
    case PdfOperatorKey("BDC"): BeginMarkedContent(true); break;
    case PdfOperatorKey("EMC"):
        // An `EMC` with nothing open in this run is ignored. With a hiding `BDC` around a plain
        // `BMC`, the depth is 1; the first `EMC` takes off 0 and the second takes off 1, which
        // ends the hiding.
        if (!marked_.empty()) {
            hiddenDepth_ -= marked_.back() ? 1 : 0;
            marked_.pop_back();
        }
        break;
    default: PdfTraceLine(reader_, "UNKNOWN TOKEN: %s", keyword); break;
    }
    return true;
}

// Turns all three curve operators into one full cubic for CurveTo. Moves, lines and rectangles
// return early; curves fall out of the switch to the shared ending. A non-finite operand leaves
// both the path and the current point untouched.
void PdfContentRun::PathOperator(uint32_t key) {
    double v[6];
    switch (key) {
    case PdfOperatorKey("m"):
    case PdfOperatorKey("l"):
        if (!Numbers(2, v)) return;
        currentX_ = v[0] + originX_;
        currentY_ = v[1] + originY_;
        if (auto slot = key == PdfOperatorKey("m") ? callbacks_.MoveTo : callbacks_.LineTo)
            slot(currentX_, currentY_, user_);
        return;
    case PdfOperatorKey("c"): {
        if (!Numbers(6, v)) return;
        for (int i = 0; i < 6; i += 2) {
            v[i] += originX_;
            v[i + 1] += originY_;
        }
        break;
    }
    case PdfOperatorKey("v"): {
        double w[4];
        if (!Numbers(4, w)) return;
        // The first control point is the current point. With origin (100, 200), `10 20 m` sets it
        // to (110, 220); `1 2 3 4 v` then gives the control points (110, 220) and (101, 202) and
        // the end (103, 204).
        v[0] = currentX_;
        v[1] = currentY_;
        v[2] = w[0] + originX_;
        v[3] = w[1] + originY_;
        v[4] = w[2] + originX_;
        v[5] = w[3] + originY_;
        break;
    }
    case PdfOperatorKey("y"): {
        double w[4];
        if (!Numbers(4, w)) return;
        v[0] = w[0] + originX_;
        v[1] = w[1] + originY_;
        // The second control point coincides with the end point, so both are filled from the last
        // operand pair.
        v[2] = v[4] = w[2] + originX_;
        v[3] = v[5] = w[3] + originY_;
        break;
    }
    default: {  // re
        if (!Numbers(4, v)) return;
        // The corner is shifted by the origin and becomes the current point. Width and height are
        // lengths, so they pass through unshifted, and may be negative.
        currentX_ = v[0] + originX_;
        currentY_ = v[1] + originY_;
        if (callbacks_.Rectangle) callbacks_.Rectangle(currentX_, currentY_, v[2], v[3], user_);
        return;
    }
    }
    // Moved only after the control points are built, since `v` needs the old value.
    currentX_ = v[4];
    currentY_ = v[5];
    if (callbacks_.CurveTo) callbacks_.CurveTo(v[0], v[1], v[2], v[3], v[4], v[5], user_);
}

void PdfContentRun::SetDash() {
    Operand(2, 1).GetNumber();  // the phase is dropped
    const PoDoFo::PdfArray& array = Operand(2, 0).GetArray();
    std::vector<double> lengths;
    lengths.reserve(array.size());
    for (const PoDoFo::PdfObject& element : array) {
        const double length = element.GetReal();
        // A non-finite length becomes 0 instead of being removed, because dropping one would swap
        // the dashes and gaps after it.
        lengths.push_back(std::isfinite(length) ? length : 0.0);
    }
    // An empty array is passed on with a count of 0, which in PDF means a solid line. The buffer
    // is local, so the callback must copy any lengths it wants to keep.
    if (callbacks_.SetDash)
        callbacks_.SetDash(lengths.data(), static_cast<int32_t>(lengths.size()), user_);
}

// Brings the operands of all six device operators to RGB, then stores the colour in the space and
// reports it. The early returns come before the state is touched, so a non-finite operand keeps
// both the old space and the old colour.
void PdfContentRun::DeviceColor(uint32_t key) {
    double rgb[3];
    bool stroke = false;
    switch (key) {
    case PdfOperatorKey("RG"):
    case PdfOperatorKey("rg"):
        if (!Numbers(3, rgb)) return;
        stroke = key == PdfOperatorKey("RG");
        break;
    case PdfOperatorKey("G"):
    case PdfOperatorKey("g"):
        if (!Numbers(1, rgb)) return;
        // Grey is an RGB colour with equal parts: `0.5 g` becomes (0.5, 0.5, 0.5).
        rgb[1] = rgb[2] = rgb[0];
        stroke = key == PdfOperatorKey("G");
        break;
    default: {  // K, k
        double cmyk[4];
        if (!Numbers(4, cmyk)) return;
        ConvertCmykToRgb(cmyk[0], cmyk[1], cmyk[2], cmyk[3], rgb[0], rgb[1], rgb[2]);
        stroke = key == PdfOperatorKey("K");
        break;
    }
    }
    // The device operators select their device space too, so that a later
    // `sc` reads its operands in it.
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader_.StateStack);
    PDF_COLOR_SPACE& space = stroke ? state.strokeSpace : state.fillSpace;
    InitColorSpace(&space, &reader_, stroke ? PDF_SIDE_STROKE : PDF_SIDE_FILL);
    LoadNamedColorSpace(&space,
                        key == PdfOperatorKey("RG") || key == PdfOperatorKey("rg") ? "DeviceRGB"
                        : key == PdfOperatorKey("G") || key == PdfOperatorKey("g") ? "DeviceGray"
                                                                                   : "DeviceCMYK",
                        nullptr);
    // Must follow the space's initialisation, which prepares the same object that holds this
    // colour. A later `sc` that fails reports this value again.
    space.color.SetRgb(rgb[0], rgb[1], rgb[2]);
    ReportColor(stroke, rgb);
}

void PdfContentRun::ReportColor(bool stroke, const double rgb[3]) {
    // Within a text object the colour is recorded there too, and the flag tells that the text has
    // a colour of its own. Just the innermost object is marked.
    if (!reader_.TextStack.empty()) {
        PDF_TEXT_OBJECT& text = *reader_.TextStack.back();
        (stroke ? text.hasStrokeColor : text.hasFillColor) = true;
        std::memcpy(stroke ? text.strokeColor : text.fillColor, rgb, 3 * sizeof(double));
    }
    // The colour belongs to the graphics state: paths after `ET` take it.
    if (auto slot = stroke ? callbacks_.SetStrokeColor : callbacks_.SetFillColor)
        slot(rgb[0], rgb[1], rgb[2], user_);
}

void PdfContentRun::SelectColorSpace(bool stroke) {
    const PoDoFo::PdfVariant& operand = Operand(1, 0);
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader_.StateStack);
    PDF_COLOR_SPACE& space = stroke ? state.strokeSpace : state.fillSpace;
    // The old space is replaced before the operand is looked at, so an operand that is not a name
    // still resets this side. The other side, stroke or fill, is not affected.
    InitColorSpace(&space, &reader_, stroke ? PDF_SIDE_STROKE : PDF_SIDE_FILL);
    if (operand.IsName())
        LoadNamedColorSpace(&space, operand.GetName().GetName(), reader_.Document);
}

// Passes the whole operand list on, since the number to read depends on the selected space: one
// for DeviceGray, four for DeviceCMYK.
void PdfContentRun::SpaceColor(bool stroke) {
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader_.StateStack);
    PDF_COLOR_SPACE& space = stroke ? state.strokeSpace : state.fillSpace;
    // A space that could not take the operands reports the colour it holds.
    SetColorFromOperands(&space, operands_, reader_.Document);
    const double rgb[3] = {space.color.red, space.color.green, space.color.blue};
    ReportColor(stroke, rgb);
}

void PdfContentRun::PaintShading() {
    const PoDoFo::PdfVariant& operand = Operand(1, 0);
    if (!operand.IsName()) return;
    const PoDoFo::PdfObject* object =
        FindShading(reader_.ResourceStack, operand.GetName().GetName(), reader_.Document);
    if (!object || !object->IsDictionary()) return;
    // Lives for this call only, so the callback must not keep the pointer. A name that is not
    // found, or a shading that does not load, paints nothing.
    CQZ_PDFParser_Gradient shading(&reader_);
    if (shading.Load(object, reader_.Document) && callbacks_.PaintShading)
        callbacks_.PaintShading(&shading, user_);
}

void PdfContentRun::SaveState() {
    // The stack is shared with enclosing runs, so the bound covers the whole nesting and not each
    // run alone. An ignored `q` skips the callback as well, which keeps its saves matched with the
    // stack.
    if (reader_.StateStack.entries.size() >= kMaxPdfSavedStates) {
        ++ignoredSaves_;
        return;
    }
    PushGraphicsState(reader_.StateStack);
    ++openSaves_;
    if (callbacks_.SaveState) callbacks_.SaveState(user_);
}

void PdfContentRun::RestoreState() {
    // A `Q` without its `q` in this run would restore a state the caller (or
    // an outer run) still needs.
    if (ignoredSaves_ > 0) {
        --ignoredSaves_;
        return;
    }
    if (openSaves_ == 0) {
        PdfTraceLine(reader_, "UNBALANCED: %s", "Q");
        return;
    }
    --openSaves_;
    PopGraphicsState(reader_.StateStack);
    if (callbacks_.RestoreState) callbacks_.RestoreState(user_);
}

bool PdfContentRun::ExtGState() {
    const PoDoFo::PdfVariant& operand = Operand(1, 0);
    // A missing name or dictionary is harmless and the run goes on; only ApplyExtGState can return
    // false.
    if (!operand.IsName()) return true;
    const PoDoFo::PdfObject* state =
        FindExtGState(reader_.ResourceStack, operand.GetName().GetName(), reader_.Document);
    if (!state || !state->IsDictionary()) return true;
    return ApplyExtGState(reader_, state, reader_.Document);
}

// Brackets the XObject with a pushed state, so that what a form changes in the reader's graphics
// state does not reach the content after `Do`. This push is separate from openSaves_, and must be
// popped here before the next operator.
void PdfContentRun::DoXObject() {
    PushGraphicsState(reader_.StateStack);
    CurrentGraphicsState(reader_.StateStack);
    const PoDoFo::PdfVariant& operand = Operand(1, 0);
    const PoDoFo::PdfObject* object =
        operand.IsName()
            ? FindXObject(reader_.ResourceStack, operand.GetName().GetName(), reader_.Document)
            : nullptr;
    PDF_XOBJECT_RECORDS records;
    if (object && ClassifyXObject(reader_, object, records) && records.image)
        LoadImage(records.image, object, reader_.Document, 0);
    if (records.form && PdfMayRunNested(reader_, object)) {
        PDF_FORM_XOBJECT& form = *records.form;
        if (LoadForm(form, object, reader_.Document)) {
            // The form's matrix maps its space into the space in force at `Do`.
            if (form.hasMatrix) {
                PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader_.StateStack);
                MultiplyPdfMatrix(form.matrix, state.ctm, state.ctm);
                // The callbacks need their own save only when a matrix is concatenated, and the
                // matching restore below tests the same condition. Change both together or the
                // callbacks' saves become unbalanced.
                if (callbacks_.SaveState) callbacks_.SaveState(user_);
                if (callbacks_.ConcatMatrix)
                    callbacks_.ConcatMatrix(form.matrix[0], form.matrix[1], form.matrix[2],
                                            form.matrix[3], form.matrix[4], form.matrix[5], user_);
            }
            // The form's names are looked up through the reader's resource stack, so
            // PopFormResources has to wait until the nested content is done. This run then carries
            // on; if the shared budget was spent inside, its next operator stops it.
            RunNestedContent(reader_, object, form.content);
            if (form.hasMatrix && callbacks_.RestoreState) callbacks_.RestoreState(user_);
        }
        PopFormResources(form);
    }
    // `form` refers into these records, so they are released only after its content has run and
    // its resources are popped.
    FreeXObjectRecords(records);
    PopGraphicsState(reader_.StateStack);
}

bool PdfContentRun::Hides(const PoDoFo::PdfObject* properties) {
    if (!properties) return false;
    // Loaded at the first question about visibility and kept in the reader, so later marks and
    // nested runs reuse it, and content without such marks never loads it.
    if (!reader_.OptionalContent)
        reader_.OptionalContent =
            std::make_unique<PDF_OPTIONAL_CONTENT>(LoadOptionalContent(reader_.Document));
    return PdfOptionalContentHidden(*reader_.OptionalContent, properties, reader_.Document);
}

void PdfContentRun::BeginMarkedContent(bool withProperties) {
    bool hides = false;
    // `/OC /name BDC` marks optional content; other tags mark structure.
    if (withProperties && Has(2) && Operand(2, 0).IsName() &&
        Operand(2, 0).GetName().GetName() == "OC" && Operand(2, 1).IsName())
        hides = Hides(FindProperties(reader_.ResourceStack, Operand(2, 1).GetName().GetName(),
                                     reader_.Document));
    // Each `BMC` and `BDC` adds an entry, even one with another tag or missing operands. Otherwise
    // its `EMC` would close the mark around it and could show hidden content too soon.
    marked_.push_back(hides);
    if (hides) ++hiddenDepth_;
}

bool PdfContentRun::XObjectHidden() {
    const PoDoFo::PdfVariant& operand = Operand(1, 0);
    if (!operand.IsName()) return false;
    const PoDoFo::PdfObject* object =
        FindXObject(reader_.ResourceStack, operand.GetName().GetName(), reader_.Document);
    if (!object || !object->IsDictionary()) return false;
    // An image or form can carry its own optional content entry, apart from any marks around the
    // `Do`. Without the entry it is shown. The entry may be an indirect reference, so it is
    // resolved before Hides sees it.
    const PoDoFo::PdfObject* entry = object->GetDictionary().GetKey(PoDoFo::PdfName("OC"));
    return entry && Hides(ResolvePdfObject(entry, reader_.Document));
}

void PdfContentRun::BeginText() {
    if (reader_.TextStack.size() < kMaxPdfTextObjects) {
        auto text = std::make_unique<PDF_TEXT_OBJECT>();
        // The text state and the font outlive the text objects.
        const PDF_TEXT_STATE& state = reader_.TextState;
        text->fontSize = state.fontSize;
        text->characterSpacing = state.characterSpacing;
        text->wordSpacing = state.wordSpacing;
        text->horizontalScale = state.horizontalScale;
        text->leading = state.leading;
        text->renderMode = state.renderMode;
        text->rise = state.rise;
        // A font set by `Tf` before this `BT`, or in an earlier text object, applies here as well.
        if (reader_.CurrentFontObject) text->font = FontOf(reader_.CurrentFontObject);
        reader_.TextStack.push_back(std::move(text));
    }
    CurrentGraphicsState(reader_.StateStack);
    if (callbacks_.BeginText) callbacks_.BeginText(user_);
}

std::shared_ptr<PDF_FONT> PdfContentRun::FontOf(const PoDoFo::PdfObject* object) {
    // Fonts are cached by the address of their dictionary, so several resource names for one
    // dictionary share a single loaded font. The slot is filled before loading begins, so a font
    // whose loading threw a PdfError is not tried again at each use.
    auto& slot = reader_.Fonts[object];
    if (!slot) {
        slot = std::make_shared<PDF_FONT>();
        InitPdfFont(slot.get(), &reader_);
        // A damaged font dictionary leaves what was read; the text still shows.
        try {
            LoadFont(slot.get(), object, reader_.Document);
        } catch (const PoDoFo::PdfError&) {
            PdfTraceLine(reader_, "FONT ERROR: %s", "Tf");
        }
    }
    return slot;
}

void PdfContentRun::ShowText(PDF_TEXT_OBJECT& text) {
    // Hidden text still moves the line for the text after it.
    text.hidden = hiddenDepth_ > 0;
    // A Type 3 font that ShowType3Text has dealt with does not reach the callback. The hidden flag
    // is set before either path and cleared afterwards, because the same object serves the strings
    // that follow.
    if (!ShowType3Text(reader_, text) && callbacks_.ShowText) callbacks_.ShowText(&text, user_);
    text.hidden = false;
}

void PdfContentRun::TextOperator(uint32_t key) {
    // The lasting text state sits in the reader, and an open text object holds a copy. Setters
    // write both, so they work outside `BT`...`ET` and also take effect at once inside it.
    PDF_TEXT_STATE& state = reader_.TextState;
    PDF_TEXT_OBJECT* text = CurrentText();
    double v[6];
    switch (key) {
    case PdfOperatorKey("Tf"): {
        const PoDoFo::PdfVariant& sizeOperand = Operand(2, 1);
        if (!sizeOperand.IsNumber() && !sizeOperand.IsReal()) return;
        const double size = sizeOperand.GetReal();
        if (!std::isfinite(size)) return;
        const PoDoFo::PdfVariant& name = Operand(2, 0);
        const PoDoFo::PdfObject* object =
            name.IsName()
                ? FindFont(reader_.ResourceStack, name.GetName().GetName(), reader_.Document)
                : nullptr;
        // The size is taken even when the font cannot be found; the former font then stays in use
        // at the new size.
        state.fontSize = size;
        if (text) text->fontSize = size;
        if (!object || !object->IsDictionary()) return;
        reader_.CurrentFontObject = object;
        // Clamped before the cast, since converting a double outside the int32 range is undefined.
        // The fraction is cut off, so 12.5 is kept here as 12, while fontSize keeps 12.5.
        reader_.CurrentFontSize = size > INT32_MAX   ? INT32_MAX
                                  : size < INT32_MIN ? INT32_MIN
                                                     : static_cast<int32_t>(size);
        if (text) text->font = FontOf(object);
        return;
    }
    case PdfOperatorKey("Tc"):
    case PdfOperatorKey("Tw"):
    case PdfOperatorKey("Tz"):
    case PdfOperatorKey("TL"):
    case PdfOperatorKey("Ts"): {
        if (!Numbers(1, v)) return;
        double& field = key == PdfOperatorKey("Tc")   ? state.characterSpacing
                        : key == PdfOperatorKey("Tw") ? state.wordSpacing
                        : key == PdfOperatorKey("Tz") ? state.horizontalScale
                        : key == PdfOperatorKey("TL") ? state.leading
                                                      : state.rise;
        // `Tz` is given in percent: `80 Tz` stores 0.8. The other four are stored as they come.
        field = key == PdfOperatorKey("Tz") ? v[0] / 100 : v[0];
        if (text) {
            text->characterSpacing = state.characterSpacing;
            text->wordSpacing = state.wordSpacing;
            text->horizontalScale = state.horizontalScale;
            text->leading = state.leading;
            text->rise = state.rise;
        }
        return;
    }
    case PdfOperatorKey("Tr"): {
        // An operand that is not an integer becomes -1 and is refused by the range check, so
        // GetNumber cannot throw here. PDF defines the modes 0 to 7.
        const int64_t mode = Operand(1, 0).IsNumber() ? Operand(1, 0).GetNumber() : -1;
        if (mode < 0 || mode > 7) return;
        state.renderMode = static_cast<int32_t>(mode);
        if (text) text->renderMode = state.renderMode;
        return;
    }
    default: break;
    }
    // The operators from here on position or show text and need an open text object; outside one
    // they do nothing.
    if (!text) return;
    switch (key) {
    case PdfOperatorKey("Td"):
    case PdfOperatorKey("TD"):
        if (!Numbers(2, v)) return;
        text->lineAdvance = 0;
        // Offsets add up from the last `Tm`, each move being relative to the start of the current
        // line and not to the end of the text shown on it.
        text->lineOffsetX += v[0];
        text->lineOffsetY += v[1];
        // Negated because leading is a downward distance: `0 -14 TD` stores 14, and a following
        // `T*` subtracts it, taking lineOffsetY from -14 to -28.
        if (key == PdfOperatorKey("TD")) text->leading = state.leading = -v[1];
        return;
    case PdfOperatorKey("Tm"):
        if (!Numbers(6, v)) return;
        // The new matrix replaces the old one instead of multiplying it. The line offsets are
        // measured from it, so they must be cleared along with it.
        std::memcpy(text->textMatrix, v, sizeof v);
        text->lineOffsetX = text->lineOffsetY = text->lineAdvance = 0;
        text->lineCount = 0;
        return;
    case PdfOperatorKey("T*"):
        // The next line starts one leading below the start of this one.
        text->lineAdvance = 0;
        text->lineOffsetY -= text->leading;
        ++text->lineCount;
        return;
    case PdfOperatorKey("Tj"):
        if (DecodeShowString(*text, Operand(1, 0))) ShowText(*text);
        return;
    case PdfOperatorKey("'"):
    case PdfOperatorKey("\""): {
        // The first two operands are word and character spacing. They go into the lasting state
        // too, so they still hold for later strings and text objects.
        if (key == PdfOperatorKey("\"")) {
            v[0] = Operand(3, 0).GetReal();
            v[1] = Operand(3, 1).GetReal();
            if (!std::isfinite(v[0]) || !std::isfinite(v[1])) return;
            text->wordSpacing = state.wordSpacing = v[0];
            text->characterSpacing = state.characterSpacing = v[1];
        }
        // The same line move as `T*`, made before decoding, so a string that cannot be decoded
        // still takes up its line.
        text->lineAdvance = 0;
        text->lineOffsetY -= text->leading;
        ++text->lineCount;
        const std::size_t count = key == PdfOperatorKey("'") ? 1 : 3;
        // The string is the last operand in both forms: Operand(1, 0) for `'` and Operand(3, 2)
        // for `"`.
        if (DecodeShowString(*text, Operand(count, count - 1))) ShowText(*text);
        return;
    }
    case PdfOperatorKey("TJ"):
        if (!text->font && reader_.CurrentFontObject) {
            text->font = FontOf(reader_.CurrentFontObject);
            text->fontSize = reader_.CurrentFontSize;
        }
        if (DecodeShowArray(*text, Operand(1, 0))) ShowText(*text);
        return;
    default: return;
    }
}

void PdfContentRun::EndText() {
    // Closes the innermost object only. Font, size and spacing survive in the reader for the next
    // `BT`; an `ET` with none open still reaches the callback.
    if (!reader_.TextStack.empty()) reader_.TextStack.pop_back();
    if (callbacks_.EndText) callbacks_.EndText(user_);
}

}  // namespace

// Returns false when the run stopped early, at a spent budget or a graphics state dictionary that
// could not be applied; what was drawn before that stays drawn. Operators skipped along the way do
// not count as failure, and PoDoFo errors from operands of the wrong type pass through to the
// caller.
bool RunContentStream(PDF_PAGE_READER& reader, const char* content, std::size_t length,
                      double originX, double originY) {
    PdfContentRun run(reader, originX, originY);
    return run.Run(content, length);
}
