/*
 * Turns one SVG document into a tree of design objects by answering the reader's callbacks. Run
 * picks the resolution, BindParserCallbacks clears the state and connects the parser, and the
 * parse then drives the Begin and End handlers, which build groups and shapes on stacks of
 * objects, styles and matrices. BuildResult takes the finished root, moves and scales it and hands
 * it to the caller. Begin and End calls must pair, as the End handlers pop the top entries without
 * checking whose they are. Mode 1 switches to separate group and element stacks, so that pattern
 * contents do not mix with the drawing's open groups.
 */
#include "importexport/svg/svg_importer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/files/file_path.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/wide_string.h"
#include "importexport/framework/import_flags.h"
#include "importexport/framework/import_job.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"

namespace {

// The callbacks are plain functions without captures, so the importer reaches them as the untyped
// client pointer that BindParserCallbacks stores in ClientData.
CQZ_MivoObjectImporterSvg& SvgClient(void* client) {
    return *static_cast<CQZ_MivoObjectImporterSvg*>(client);
}

// A colour paint of "currentColor" takes the color property in force.
SVG_PAINT CurrentColorPaint(const SVG_PAINT& paint, const SVG_IMPORT_STYLE& style) {
    SVG_PAINT resolved = paint;
    if (paint.kind == SVG_PAINT_COLOR && paint.color.isCurrentColor != 0) {
        // With the flag cleared, children inherit the resolved colour. Otherwise a child with its
        // own color property would resolve the parent's paint again and get another colour.
        resolved.color.isCurrentColor = 0;
        resolved.color.rgb = style.color;
    }
    return resolved;
}

// A font size in user units; the relative ones are of the size the style
// has before it is set, the inherited one.
double SvgFontSize(const SVG_LENGTH& size, const SVG_IMPORT_STYLE& inherited) {
    // With an inherited size of 16, 1.5em and 150% both give 24, and 2ex gives 16, as an ex counts
    // as half an em. Other units do not depend on the inherited size.
    switch (size.unit) {
    case SVG_UNIT_EM: return size.value * inherited.fontSize;
    case SVG_UNIT_EX: return size.value * inherited.fontSize / 2;
    case SVG_UNIT_PERCENT: return size.value / 100 * inherited.fontSize;
    default: return SvgUserUnits(size);
    }
}

// Lays out SVG's matrix(a b c d e f) for row vectors: x' = a*x + c*y + e and y' = b*x + d*y + f,
// so the translation stands in the third row. Swapping rows and columns here would turn moves into
// projective terms.
MATRIX_3X3 SvgRowMatrix(double a, double b, double c, double d, double e, double f) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.m[0][0] = a;
    m.m[0][1] = b;
    m.m[1][0] = c;
    m.m[1][1] = d;
    m.m[2][0] = e;
    m.m[2][1] = f;
    return m;
}

// A null id gives an empty name. The returned string copies the characters, so it does not depend
// on the local CQZ_String.
std::u16string NameFromUtf8(const char* id) {
    if (id == nullptr) return {};
    const CQZ_String name = CQZ_String::FromUtf8(id);
    return std::u16string(name.c_str());
}

}  // namespace

CQZ_MivoObjectImporterSvg::CQZ_MivoObjectImporterSvg() {
    scale = 72.0;
}

// Marks that are not owned still belong to an object tree, and deleting them here would free them
// twice. Ownership starts when BuildResult takes them out of the result.
CQZ_MivoObjectImporterSvg::~CQZ_MivoObjectImporterSvg() {
    if (ownsRegMarks_) delete regMarks_;
}

// Choice 0 and any value outside 1 to 4 give 72.
double CQZ_MivoObjectImporterSvg::ResolutionOfChoice(int choice) {
    switch (choice) {
    case 1: return 90.0;
    case 2: return 96.0;
    case 3: return 100.0;
    case 4: return 300.0;
    default: return 72.0;
    }
}

// Runs at the start of each import, so one importer can be used again. The object stacks are only
// forgotten, not deleted, because a finished tree belongs to the caller. Marks kept from the last
// result are deleted, so a pointer from RegistrationMarks() does not outlive the next import.
void CQZ_MivoObjectImporterSvg::ResetState() {
    root_ = group_ = element_ = nullptr;
    patternTiles_.clear();
    groups_.clear();
    elements_.clear();
    patternGroups_.clear();
    patternElements_.clear();
    modes_.clear();
    mode_ = 0;
    matrices_.clear();
    styles_.clear();
    clipHolder_ = nullptr;
    clipHolders_.clear();
    clipping_.clear();
    hasViewBox_ = false;
    rootViewBox_ = {};
    patternApplied_.clear();
    boxGradients_.clear();
    strokeGradients_.clear();
    boxClips_.clear();
    patternDepth_ = 0;
    shownPictures_.clear();
    pen_ = {};
    if (ownsRegMarks_) delete regMarks_;
    regMarks_ = nullptr;
    ownsRegMarks_ = false;
}

// Connects the parser to this importer and prepares the stacks for a new document. resolution_
// must be set before the call, as it is copied into both axes at the end. The style callbacks
// write into the top style record, which makes a value apply to the innermost open group or
// element and to what is later copied from it.
void CQZ_MivoObjectImporterSvg::BindParserCallbacks(qzsvgparser::CQZ_SvgParser& parser) {
    parser.ClientData = this;
    SVG_RENDER_CALLBACKS& cb = parser.callbacks;
    // Starts from the empty set, so that a callback not assigned below has a defined value.
    cb = EmptySvgRenderCallbacks();
    cb.BeginGroup = [](void* c, double opacity, const char* id, const SVG_STYLE* style) {
        SvgClient(c).BeginGroup(opacity, id, style);
        return 0;
    };
    cb.EndGroup = [](void* c, double) {
        SvgClient(c).EndGroup();
        return 0;
    };
    cb.BeginElement = [](void* c, const char* id, const SVG_STYLE* style) {
        SvgClient(c).BeginElement(id, style);
        return 0;
    };
    cb.EndElement = [](void* c) {
        SvgClient(c).EndElement();
        return 0;
    };
    cb.MoveTo = [](void* c, double x, double y) {
        SvgClient(c).MoveTo(x, y);
        return 0;
    };
    cb.LineTo = [](void* c, double x, double y) {
        SvgClient(c).LineTo(x, y);
        return 0;
    };
    cb.CurveTo = [](void* c, double x1, double y1, double x2, double y2, double x, double y) {
        SvgClient(c).CurveTo(x1, y1, x2, y2, x, y);
        return 0;
    };
    cb.QuadraticCurveTo = [](void* c, double x1, double y1, double x, double y) {
        SvgClient(c).QuadraticCurveTo(x1, y1, x, y);
        return 0;
    };
    cb.ArcTo = [](void* c, double rx, double ry, double r, int large, int sweep, double x,
                  double y) {
        SvgClient(c).ArcTo(rx, ry, r, large, sweep, x, y);
        return 0;
    };
    cb.ClosePath = [](void* c) {
        SvgClient(c).ClosePath();
        return 0;
    };
    cb.SetFillOpacity = [](void* c, double opacity) {
        // An element's own value replaces its parent's; group opacity stays.
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle())
            s->fillOpacity = opacity * s->groupOpacity;
        return 0;
    };
    // A color of "currentColor" changes nothing: the record was copied from the parent's and
    // already holds the inherited colour.
    cb.SetColor = [](void* c, const SVG_COLOR* color) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && color && !color->isCurrentColor)
            s->color = color->rgb;
        return 0;
    };
    // The paint is resolved at once against the record's colour, so SetColor has to come before
    // the paints of the same element for "currentColor" to see the new value.
    cb.SetFillPaint = [](void* c, const SVG_PAINT* paint) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && paint)
            s->fillPaint = CurrentColorPaint(*paint, *s);
        return 0;
    };
    // Works like the fill: inside two groups of opacity 0.5, groupOpacity is 0.25, and a stroke
    // opacity of 0.4 gives 0.1.
    cb.SetStrokeOpacity = [](void* c, double opacity) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle())
            s->strokeOpacity = opacity * s->groupOpacity;
        return 0;
    };
    cb.SetStrokePaint = [](void* c, const SVG_PAINT* paint) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && paint)
            s->strokePaint = CurrentColorPaint(*paint, *s);
        return 0;
    };
    // The width keeps its unit here, unlike the font size, which is turned into user units as it
    // is set.
    cb.SetStrokeWidth = [](void* c, const SVG_LENGTH* width) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && width) s->strokeWidth = *width;
        return 0;
    };
    // An unknown cap code leaves the inherited cap in place.
    cb.SetStrokeLineCap = [](void* c, int cap) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && cap >= 0 && cap <= 2)
            s->strokeCap = cap;
        return 0;
    };
    cb.SetStrokeLineJoin = [](void* c, int join) {
        // The reader's codes: 1 miter, 2 round, 0 bevel.
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && join >= 0 && join <= 2)
            s->strokeJoin = join == 1 ? 0 : join == 2 ? 1 : 2;
        return 0;
    };
    // Limits below 1 are ignored and the inherited limit stays; the comparison also turns away a
    // NaN.
    cb.SetStrokeMiterLimit = [](void* c, double limit) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && limit >= 1.0) s->miterLimit = limit;
        return 0;
    };
    // The list is cleared first, so a null or empty array ends an inherited dash pattern instead
    // of leaving it in force.
    cb.SetStrokeDashArray = [](void* c, const double* dashes, int count) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle()) {
            s->dashLengths.clear();
            if (dashes != nullptr && count > 0) s->dashLengths.assign(dashes, dashes + count);
        }
        return 0;
    };
    cb.SetStrokeDashOffset = [](void* c, const SVG_LENGTH* offset) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && offset) s->dashOffset = *offset;
        return 0;
    };
    cb.SetFontFamily = [](void* c, const char* family) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle()) s->fontFamily = family ? family : "";
        return 0;
    };
    // Relative sizes read the record's size before it is overwritten, so the size may be set once
    // per record: 2em on an inherited 10 gives 20, and a second call would make it 40.
    cb.SetFontSize = [](void* c, const SVG_LENGTH* size) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle()) s->fontSize = SvgFontSize(*size, *s);
        return 0;
    };
    cb.SetFontStyle = [](void* c, int style) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle()) s->fontStyle = style;
        return 0;
    };
    // The bolder and lighter codes step from the weight still in the record, the inherited one.
    // Other values are stored as they come.
    cb.SetFontWeight = [](void* c, int weight) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle())
            s->fontWeight = weight == kSvgFontWeightBolder ? SteppedSvgFontWeight(s->fontWeight, 1)
                            : weight == kSvgFontWeightLighter
                                ? SteppedSvgFontWeight(s->fontWeight, -1)
                                : weight;
        return 0;
    };
    cb.SetBaselineShift = [](void* c, const SVG_LENGTH* shift) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle(); s && shift)
            s->baselineShift = SvgClient(c).TextShift(*shift, false);
        return 0;
    };
    cb.SetTextAnchor = [](void* c, int anchor) {
        if (SVG_IMPORT_STYLE* s = SvgClient(c).TopStyle()) s->textAnchor = anchor;
        return 0;
    };
    cb.Transform = [](void* c, double a, double b, double cc, double d, double e, double f) {
        SvgClient(c).Transform(a, b, cc, d, e, f);
        return 0;
    };
    // A missing position or size is passed on as a zero length, so the handler can take
    // references.
    cb.ApplyViewBox = [](void* c, SVG_VIEW_BOX box, const SVG_LENGTH* x, const SVG_LENGTH* y,
                         const SVG_LENGTH* w, const SVG_LENGTH* h) {
        const SVG_LENGTH zero{};
        SvgClient(c).ApplyViewBox(box, x ? *x : zero, y ? *y : zero, w ? *w : zero, h ? *h : zero);
        return 0;
    };
    cb.RenderLine = [](void* c, const SVG_LENGTH* x1, const SVG_LENGTH* y1, const SVG_LENGTH* x2,
                       const SVG_LENGTH* y2) {
        SvgClient(c).RenderLine(SvgUserUnits(*x1), SvgUserUnits(*y1), SvgUserUnits(*x2),
                                SvgUserUnits(*y2));
        return 0;
    };
    cb.RenderEllipse = [](void* c, const SVG_LENGTH* cx, const SVG_LENGTH* cy, const SVG_LENGTH* rx,
                          const SVG_LENGTH* ry) {
        SvgClient(c).RenderEllipse(SvgUserUnits(*cx), SvgUserUnits(*cy), SvgUserUnits(*rx),
                                   SvgUserUnits(*ry));
        return 0;
    };
    // The lengths go on unresolved, with their units, whereas lines, ellipses and images get user
    // units here.
    cb.RenderRect = [](void* c, const SVG_LENGTH* x, const SVG_LENGTH* y, const SVG_LENGTH* w,
                       const SVG_LENGTH* h, const SVG_LENGTH* rx, const SVG_LENGTH* ry) {
        SvgClient(c).RenderRect(*x, *y, *w, *h, *rx, *ry);
        return 0;
    };
    cb.RenderText = [](void* c, const SVG_LENGTH* x, const SVG_LENGTH* y, const char* text) {
        SvgClient(c).RenderText(x, y, text);
        return 0;
    };
    cb.ShiftText = [](void* c, const SVG_LENGTH* dx, const SVG_LENGTH* dy) {
        SvgClient(c).ShiftText(dx, dy);
        return 0;
    };
    cb.RenderImage = [](void* c, const unsigned char* pixels, unsigned pw, unsigned ph,
                        const SVG_LENGTH* x, const SVG_LENGTH* y, const SVG_LENGTH* w,
                        const SVG_LENGTH* h) {
        SvgClient(c).RenderImage(pixels, pw, ph, SvgUserUnits(*x), SvgUserUnits(*y),
                                 SvgUserUnits(*w), SvgUserUnits(*h));
        return 0;
    };
    cb.BeginClippedGroup = [](void* c, const char* id) {
        SvgClient(c).BeginClippedGroup(id);
        return 0;
    };
    cb.EndClippedGroup = [](void* c) {
        SvgClient(c).EndClippedGroup();
        return 0;
    };
    cb.BeginClipPath = [](void* c, const char* id) {
        SvgClient(c).BeginClipPath(id);
        return 0;
    };
    cb.EndClipPath = [](void* c) {
        SvgClient(c).EndClipPath();
        return 0;
    };
    cb.BeginMaskedGroup = [](void* c, const char* id) {
        SvgClient(c).BeginMaskedGroup(id);
        return 0;
    };
    cb.EndMaskedGroup = [](void* c) {
        SvgClient(c).EndMaskedGroup();
        return 0;
    };
    cb.BeginMask = [](void* c, const char* id) {
        SvgClient(c).BeginMask(id);
        return 0;
    };
    cb.EndMask = [](void* c) {
        SvgClient(c).EndMask();
        return 0;
    };

    // The reset comes before the pushes below, which would otherwise be cleared again.
    ResetState();
    parser_ = &parser;
    // The bottom entry stands for the drawing itself, with mode 0; SelectMode then points group_
    // and element_ at the empty stacks, so both become null.
    modes_.push_back(0);
    SelectMode();
    // A base record with the default style and no owner, so that TopStyle has something to give
    // before the first group and PushStyleCopy has something to copy.
    styles_.push_back(std::make_unique<SVG_IMPORT_STYLE>());
    resolutionX_ = resolutionY_ = resolution_;
}

CQZ_MivoObject* CQZ_MivoObjectImporterSvg::Run(qzsvgparser::CQZ_SvgParser& parser, bool fromFile,
                                               const CQZ_FilePath* path, const char* text,
                                               int length, std::uint32_t importFlags) {
    // The flags are stored before the parse because UseOwnResolution reads them when the root
    // group begins.
    flags = importFlags;
    // The resolution belongs to this import alone: other imports (previews
    // on another thread) keep theirs.
    resolution_ = ResolutionOfChoice(CQZ_Preferences::Global().svg_dpi);
    // A unit asked for by the flags wins over the preference; with both flags set, 72 is taken.
    if ((importFlags & IMPORT_SVG_UNIT_72) != 0)
        resolution_ = 72.0;
    else if ((importFlags & IMPORT_SVG_UNIT_96) != 0)
        resolution_ = 96.0;
    BindParserCallbacks(parser);
    // Null text leaves this false, so the status becomes SVG_FILE_NOT_FOUND and, as no callback
    // made a root, the result is null.
    bool opened = false;
    if (fromFile)
        opened = parser.SvgParserParseFile(*path);
    else if (text != nullptr)
        opened = parser.SvgParserParseMemory(text, length);
    // Why the reading stopped (a parse error, a limit) stays for the caller,
    // also when part of the file was read.
    status = opened ? parser.ReadStatus() : SVG_FILE_NOT_FOUND;
    // Must run while parser_ is set, since it reads the root's view box from the parser's context.
    CQZ_MivoObject* result = BuildResult();
    // Set to something else only when a partial result goes back to the caller. An import without
    // a result tells its reason through status alone.
    stoppedBy = IMPORT_STOP_NONE;
    if (result != nullptr && status == SVG_LIMIT_REACHED)
        stoppedBy = IMPORT_STOP_LIMIT;
    else if (result != nullptr && status != SVG_OK)
        stoppedBy = IMPORT_STOP_FAULT;
    // The parser is a local of ImportFile or ImportMemory and is gone once they return, so the
    // pointer must not stay.
    parser_ = nullptr;
    // The pictures are looked up by the address of the parser's pixels, which means nothing after
    // the parse.
    shownPictures_.clear();
    return result;
}

CQZ_MivoObject* CQZ_MivoObjectImporterSvg::ImportFile(const CQZ_FilePath& path,
                                                      std::uint32_t importFlags) {
    qzsvgparser::CQZ_SvgParser parser;
    CQZ_MivoObject* result = Run(parser, true, &path, nullptr, 0, importFlags);
    if (result != nullptr) {
        // The file's name replaces the name that the root group got from its id.
        const CQZ_String name(path.GetFileName(FILE_NAME_WHOLE));
        result->name = name;
        result->StoreAltName(name);
        result->EditRare().sourcePath = path;
    }
    return result;
}

CQZ_MivoObject* CQZ_MivoObjectImporterSvg::ImportMemory(const char* text, int length,
                                                        std::uint32_t importFlags) {
    qzsvgparser::CQZ_SvgParser parser;
    return Run(parser, false, nullptr, text, length, importFlags);
}

bool CQZ_MivoObjectImporterSvg::Probe(const CQZ_FilePath& path) {
    // Parsing without a client renders into empty callbacks.
    qzsvgparser::CQZ_SvgParser parser;
    // Parses the whole file with a parser of its own, so the state of this importer, the kept
    // registration marks included, is not touched.
    return parser.SvgParserParseFile(path);
}

CQZ_MivoObject* CQZ_MivoObjectImporterSvg::BuildResult() {
    // Groups the reader left open (a limit stopped it) are part of the root;
    // the stacks only forget them.
    CQZ_MivoObject* root = root_;
    for (CQZ_MivoObject* g : patternGroups_)
        if (g->parent == nullptr && g != root) DeleteObject(g);
    groups_.clear();
    elements_.clear();
    patternGroups_.clear();
    patternElements_.clear();
    // The tree passes to the caller or is deleted below; in both cases the importer must not keep
    // the pointer.
    root_ = nullptr;
    if (root == nullptr) return nullptr;
    // A root without children means that nothing was drawn, which callers see as null.
    if (root->children.empty()) {
        DeleteObject(root);
        return nullptr;
    }
    root->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
    // Brings the top left corner of the result to 0, 0 unless the caller wants the document's own
    // position.
    if ((flags & IMPORT_KEEP_POSITION) == 0)
        root->Translate(-root->GetLeft(), -root->GetTop(), TRANSFORM_COMMIT);
    if (parser_ != nullptr && parser_->Context() != nullptr && parser_->Context()->root &&
        parser_->Context()->root->group)
        rootViewBox_ = parser_->Context()->root->group->viewBox;
    // Until here 96 user units measure one internal unit, the factor EndElement also uses. At 72
    // units per inch, a length of 72 is held as 0.75 and the scale of 96/72 makes it 1.0; at 96
    // the factor is 1 and the step is skipped.
    const double sx = 96.0 / resolutionX_, sy = 96.0 / resolutionY_;
    if (sx != 1.0 || sy != 1.0) root->Scale(sx, sy, TRANSFORM_COMMIT);
    // The marks come out after the move and the scaling, so they have the same position and size
    // as the rest of the result.
    if (regMarks_ != nullptr) {
        // Marks that are the root itself cannot be taken out of it. They stay the result, and
        // RegistrationMarks() gives null.
        if (regMarks_ == root) {
            regMarks_ = nullptr;
        } else {
            regMarks_->RemoveFromParent();
            if ((flags & IMPORT_DROP_REG_MARKS) != 0) {
                delete regMarks_;
                regMarks_ = nullptr;
            } else {
                // From here the importer deletes the marks, in ResetState or the destructor.
                ownsRegMarks_ = true;
            }
        }
    }
    return root;
}

void CQZ_MivoObjectImporterSvg::DeleteObject(CQZ_MivoObject* object) {
    // The registration marks must not outlive the tree they were found in.
    if (!ownsRegMarks_) {
        // Walks up from the marks, since deleting a group above them takes them along too. Owned
        // marks are already out of the tree and need no check.
        for (CQZ_MivoObject* up = regMarks_; up != nullptr; up = up->parent) {
            if (up == object) {
                regMarks_ = nullptr;
                break;
            }
        }
    }
    // Detached first, so that the parent keeps no pointer to a deleted child.
    if (object->parent != nullptr) object->RemoveFromParent();
    delete object;
}

// Sets the shortcuts to the tops of the current stacks. mode_ has to be set first, because
// Groups() and Elements() choose their stack by it. With no mode left, the last one stays.
void CQZ_MivoObjectImporterSvg::SelectMode() {
    mode_ = modes_.empty() ? mode_ : modes_.back();
    group_ = Groups().empty() ? nullptr : Groups().back();
    element_ = Elements().empty() ? nullptr : Elements().back();
}

// The copy takes over the owner too, so it still names the parent's owner until PushStyleForOwner
// adds a record for the new object.
void CQZ_MivoObjectImporterSvg::PushStyleCopy() {
    if (!styles_.empty()) styles_.push_back(std::make_unique<SVG_IMPORT_STYLE>(*styles_.back()));
}

// Gives the innermost open object a record of its own; an open element goes before the group. It
// pushes nothing when the top record already has that owner, so a repeated call does not unbalance
// the stack.
void CQZ_MivoObjectImporterSvg::PushStyleForOwner() {
    CQZ_MivoObject* owner = element_ != nullptr ? element_ : group_;
    if (!styles_.empty() && styles_.back()->owner == owner) return;
    auto record = styles_.empty() ? std::make_unique<SVG_IMPORT_STYLE>()
                                  : std::make_unique<SVG_IMPORT_STYLE>(*styles_.back());
    record->owner = owner;
    styles_.push_back(std::move(record));
}

void CQZ_MivoObjectImporterSvg::PopStyle() {
    if (!styles_.empty()) styles_.pop_back();
}

void CQZ_MivoObjectImporterSvg::PopMatrix() {
    if (!matrices_.empty()) matrices_.pop_back();
}

// Applies just the object's own matrix, not the product of the stack. The enclosing matrices
// follow when their groups end, innermost first.
void CQZ_MivoObjectImporterSvg::ApplyTopMatrix(CQZ_MivoObject* object) {
    if (matrices_.empty())
        object->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
    else
        object->ApplyTransform(matrices_.back(), TRANSFORM_COMMIT);
}

// EndGroup and EndElement each pop one matrix, so each open group or element needs one pushed here
// or elsewhere.
void CQZ_MivoObjectImporterSvg::Transform(double a, double b, double c, double d, double e,
                                          double f) {
    matrices_.push_back(SvgRowMatrix(a, b, c, d, e, f));
}

// Does not make the new group current. With no open group it has no parent, and the caller must
// keep track of it.
CQZ_MivoObject* CQZ_MivoObjectImporterSvg::NewGroupUnder(const std::u16string& name) {
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String(name);
    if (group_ != nullptr) group_->AddChild(group);
    return group;
}

void CQZ_MivoObjectImporterSvg::BeginGroup(double opacity, const char* id, const SVG_STYLE* style) {
    pen_.group = nullptr;  // a text's chunk never spans groups
    // With no element open, BeginGroup adds two records: this copy and the one PushStyleForOwner
    // marks with the new group. EndGroup pops twice to match.
    PushStyleCopy();
    CQZ_MivoObject* group = nullptr;
    // The first group of the drawing becomes the root folder. A group begun in pattern mode cannot
    // become the root.
    if (root_ == nullptr && mode_ == 0) {
        group = new CQZ_MivoObjectGroupFolder;
        root_ = group;
        UseOwnResolution();
    } else {
        group = new CQZ_MivoObjectGroup;
    }
    // The top record is a copy of the parent's, so the opacities multiply downwards: 0.5 inside
    // 0.5 gives 0.25. A null style leaves visibility and opacities as they are.
    if (style != nullptr) {
        if (!style->Visible()) group->SetVisible(false);
        if (SVG_IMPORT_STYLE* top = TopStyle()) {
            top->fillOpacity *= opacity;
            top->strokeOpacity *= opacity;
            top->groupOpacity *= opacity;
        }
    }
    // Done before group_ changes, as group_ is still the parent here.
    if (group_ != nullptr) group_->AddChild(group);
    Groups().push_back(group);
    group_ = group;
    PushStyleForOwner();
    group->name = CQZ_String(NameFromUtf8(id));
    // Pattern contents do not count as marks, and of several groups with this id the last one
    // begun is kept.
    if (mode_ == 0 && id != nullptr && std::strcmp(id, "MIVO.REGMARKS") == 0) regMarks_ = group;
}

void CQZ_MivoObjectImporterSvg::UseOwnResolution() {
    // The program's own file reads back at the size it was written; an
    // import that asks for a unit keeps it.
    if ((flags & (IMPORT_SVG_UNIT_72 | IMPORT_SVG_UNIT_96)) != 0 || parser_ == nullptr ||
        parser_->Context() == nullptr || !parser_->Context()->root ||
        !parser_->Context()->root->group)
        return;
    const double own = parser_->Context()->root->group->ownResolution;
    // A size of 0 or less leaves the resolution of the preference in force.
    if (own > 0) resolution_ = resolutionX_ = resolutionY_ = own;
}

// Applies the group's matrix to its finished contents, closes it and drops it when nothing was
// drawn in it. With no group open it pops nothing.
void CQZ_MivoObjectImporterSvg::EndGroup() {
    pen_.group = nullptr;
    if (group_ == nullptr) return;
    CQZ_MivoObject* group = group_;
    PopStyle();
    ApplyTopMatrix(group);
    PopMatrix();
    Groups().pop_back();
    group_ = Groups().empty() ? nullptr : Groups().back();
    if (group->children.empty()) {
        // Cleared before the delete, so that BuildResult does not return a deleted root and the
        // next group can become the root.
        if (group == root_) root_ = nullptr;
        DeleteObject(group);
    }
    PopStyle();
}

// Opens a shape and adds it to the current group, making a wrapper or a root group first when one
// is needed. The element becomes current before its style record is pushed, because the record's
// owner is taken from element_.
void CQZ_MivoObjectImporterSvg::BeginElement(const char* id, const SVG_STYLE* style) {
    auto* shape = new CQZ_MivoObjectShape;
    // Takes the inherited fill opacity, as the element's own record is pushed further down.
    if (SVG_IMPORT_STYLE* top = TopStyle()) shape->SetFillAlpha(top->fillOpacity);
    Elements().push_back(shape);
    element_ = shape;
    PushStyleForOwner();
    // Replaces the value copied from the parent's record, since an element's own opacity is not
    // inherited.
    if (SVG_IMPORT_STYLE* top = TopStyle()) top->elementOpacity = style ? style->opacity : 1.0;
    if (id != nullptr) {
        // ApplySpecialNames may change the string, so it works on a copy of the id and the shape
        // is named from what it leaves.
        std::string name = id;
        ApplySpecialNames(name);
        shape->name = CQZ_String::FromUtf8(name);
    }
    if (mode_ == 1) {
        // A wrapper per pattern element, so that its matrix has a group.
        CQZ_MivoObject* wrapper = NewGroupUnder(NameFromUtf8(id));
        Groups().push_back(wrapper);
        group_ = wrapper;
        // The wrapper's own matrix, popped by EndPatternWrapper. The element's matrix has to be
        // pushed after it, as EndElement pops first.
        matrices_.push_back(MATRIX_3X3::Identity());
    } else if (group_ == nullptr) {
        // An element outside any group gets a root group made for it, so group_ is set for the two
        // lines below.
        BeginGroup(1.0, "<svg>", nullptr);
    }
    // A shape in a hidden group is hidden itself as well.
    shape->SetVisible(group_->IsVisible());
    group_->AddChild(shape);
}

// The order matters: the path is completed, gradients are laid over the untransformed box, the
// matrix is applied, and the stroke shape and pattern tiles come after it. An element without a
// drawable outline is deleted at the end.
void CQZ_MivoObjectImporterSvg::EndElement() {
    PopStyle();
    if (element_ == nullptr) return;
    CQZ_MivoObject* element = element_;
    FinishCurrentPath(false);
    // Box gradients wait until now because the box is known only once the whole outline is there.
    for (auto it = boxGradients_.begin(); it != boxGradients_.end();) {
        if (it->first != element) {
            ++it;
            continue;
        }
        ApplyGradientFill(*element, *it->second);
        it = boxGradients_.erase(it);
    }
    // A gradient stroke over the element's box, before the transform.
    std::unique_ptr<CQZ_MivoGradient> strokeGradient;
    for (auto it = strokeGradients_.begin(); it != strokeGradients_.end();) {
        if (it->first != element) {
            ++it;
            continue;
        }
        strokeGradient = std::make_unique<CQZ_MivoGradient>();
        // Held apart from the element for now, since the stroke becomes a shape of its own after
        // the transform.
        BuildGradient(*element, *it->second, *strokeGradient);
        it = strokeGradients_.erase(it);
    }
    bool hasContent = false;
    for (BEZIER_PATH* path : element->outline.paths) {
        int anchors = 0;
        for (const PATH_NODE* node : path->nodes)
            if (node->kind == NODE_ANCHOR) ++anchors;
        // A closed path repeats its first anchor at the end. Anchors A, B, A count as two and are
        // content; A, A count as one and are not.
        if (path->closed && anchors > 0) --anchors;
        if (anchors > 1) hasContent = true;
    }
    // The box in user units, taken before the transform below changes the outline;
    // RepeatPatternTile expects it in the element's local coordinates.
    const double x0 = element->GetLeft() * 96, y0 = element->GetTop() * 96;
    const double x1 = x0 + element->GetWidth() * 96, y1 = y0 + element->GetHeight() * 96;
    if (hasContent && !matrices_.empty()) {
        element->ApplyTransform(matrices_.back(), TRANSFORM_COMMIT);
        // The stroke gradient is not part of the element yet, so it needs the same matrix
        // separately to stay aligned with the outline.
        if (strokeGradient) strokeGradient->ApplyMatrix(matrices_.back(), GRADIENT_APPLY_COMMIT);
    }
    if (hasContent && strokeGradient) AddGradientStroke(*element, *strokeGradient);
    if (hasContent && !strokeGradient &&
        std::find(patternApplied_.begin(), patternApplied_.end(), element) == patternApplied_.end())
        FillOpenOutlines(*element);
    for (auto it = patternTiles_.begin(); it != patternTiles_.end();) {
        if (it->element != element) {
            ++it;
            continue;
        }
        // Without content the entry is still erased below, so that no record points to the deleted
        // element.
        if (hasContent) {
            RepeatPatternTile(*it, x0, y0, x1, y1);
            KeepPatternStroke(*element);
        }
        it = patternTiles_.erase(it);
    }
    // Popped this late so that the element's matrix is still on the stack during the calls above.
    PopMatrix();
    Elements().pop_back();
    element_ = Elements().empty() ? nullptr : Elements().back();
    if (!hasContent) {
        // The pointer must go before the delete: a later shape could get the same address and
        // would be taken for one whose pattern is already built.
        patternApplied_.erase(std::remove(patternApplied_.begin(), patternApplied_.end(), element),
                              patternApplied_.end());
        DeleteObject(element);
    }
    // Comes after the deletion of an empty element, so that its wrapper is found empty and is
    // deleted too.
    if (mode_ == 1) EndPatternWrapper();
}

// Ends the group that BeginElement put around a pattern element. Unlike EndGroup it pops no style,
// as the wrapper was given no record.
void CQZ_MivoObjectImporterSvg::EndPatternWrapper() {
    if (group_ == nullptr) return;
    CQZ_MivoObject* wrapper = group_;
    ApplyTopMatrix(wrapper);
    PopMatrix();
    Groups().pop_back();
    group_ = Groups().empty() ? nullptr : Groups().back();
    if (wrapper->children.empty()) DeleteObject(wrapper);
}

// The maker builds a new importer at each call and passes it on as a unique_ptr, so importers made
// this way share no parse state.
void InstallSvgImporter() {
    SetImporterMaker(IMPORTER_SVG, []() -> std::unique_ptr<CQZ_MivoObjectImporter> {
        return std::make_unique<CQZ_MivoObjectImporterSvg>();
    });
}
