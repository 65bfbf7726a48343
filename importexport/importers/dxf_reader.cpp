#include "importexport/importers/dxf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <mutex>

#include "foundation/files/file_path.h"
#include "importexport/dxf_module/dxf_module.h"
#include "importexport/importers/dxf_binary.h"
#include "importexport/importers/dxf_geometry.h"
#include "importexport/importers/dxf_hatch.h"
#include "platform/files/outside_file.h"
#include "platform/text/c_locale.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A spline with more points than this is left out: no drawing needs them,
// and the walk's work grows with them.
constexpr size_t kMaxSplinePoints = 100000;
constexpr int kEllipseSamples = 72;
// Kinds of left-out entities told apart; a file naming more is damaged.
constexpr std::size_t kMaxLeftOutKinds = 64;
// What the DXF code answers for a drawing that declares more points than it holds.
constexpr std::int32_t kDeclaredCountTooLarge = 2;

// Records of the entity sections that are drawn, or only frame others.
bool IsDrawnOrStructure(const std::string& entity) {
    static const char* const kNames[] = {
        "LINE",  "ARC",   "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND",
        "SPLINE", "INSERT", "LEADER", "HATCH",  "SOLID",      "TRACE",    "BLOCK",  "ENDBLK",
        "SECTION", "ENDSEC", "EOF"};
    for (const char* name : kNames)
        if (entity == name) return true;
    return false;
}

double ParseNumber(const std::string& text, double fallback) {
    double value = fallback;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && (*begin == ' ' || *begin == '\t')) ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

DXF_READ_STATUS SniffDxfBytes(const std::string& head) {
    if (head.rfind(kBinaryDxfSentinel, 0) == 0) return DXF_READ_BINARY_DXF;
    if (head.size() >= 6 && head.compare(0, 4, "AC10") == 0 &&
        std::isdigit(static_cast<unsigned char>(head[4])) && std::isdigit(static_cast<unsigned char>(head[5])))
        return DXF_READ_DWG;
    return DXF_READ_OK;
}

// dxflib hands an entity's data over once the next entity's first group has
// been read, so the group values the adapter collects itself are kept for
// the entity before the current one. Its events come from the DXF code
// (importexport/dxf_module), in dxflib's order.
class CQZ_DxfReaderAdapter {
public:
    explicit CQZ_DxfReaderAdapter(const DXF_READER_CALLBACKS& callbacks) : cb_(callbacks) {}

    // A callback that threw (no memory) ends the read as dxflib giving up
    // would: the events after it are dropped, what was read stands.
    bool stopped = false;

    void Finish() {
        FinishFilled();
        FlushPending();
        EmitHeader();
    }

    // Entity types of the drawing that no event stands for, and how many.
    const std::map<std::string, std::size_t>& LeftOut() const { return leftOut_; }

    void Group(unsigned int code, const std::string& value) {
        if (code == 0) {
            FinishFilled();
            previousHandle_ = currentHandle_;
            currentHandle_.clear();
            if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !IsDrawnOrStructure(value) &&
                leftOut_.size() < kMaxLeftOutKinds)
                ++leftOut_[value];
            if ((section_ == "ENTITIES" || section_ == "BLOCKS") && CQZ_DxfFilledCollector::Reads(value))
                filled_ = std::make_unique<CQZ_DxfFilledCollector>(value);
            // The record that just ended.
            if (currentEntity_ == "DIMSTYLE" && section_ == "TABLES" && !currentStyle_.name.empty())
                pendingStyles_.push_back(currentStyle_);
            previousEntity_ = currentEntity_;
            previousLeaderStyle_ = currentLeaderStyle_;
            previousFitPoints_ = currentFitPoints_;
            currentEntity_ = value;
            currentLeaderStyle_.clear();
            currentFitPoints_ = 0;
            currentStyle_ = DXF_DIMENSION_STYLE{};
            expectSectionName_ = value == "SECTION";
            if (value == "ENDSEC") section_.clear();
            FlushStyles();
            return;
        }
        if (code == 5) currentHandle_ = value;
        if (filled_) filled_->Group(code, value);
        if (code == 2 && expectSectionName_) {
            section_ = value;
            expectSectionName_ = false;
            return;
        }
        if (currentEntity_ == "DIMSTYLE") {
            if (code == 2) currentStyle_.name = value;
            if (code == 41) currentStyle_.arrowSize = ParseNumber(value, 0.18);
        } else if (currentEntity_ == "LEADER" && code == 3) {
            currentLeaderStyle_ = value;
        } else if (currentEntity_ == "SPLINE" && code == 11) {
            ++currentFitPoints_;
        }
    }

    void SetVariableInt(const std::string& key, int value) {
        header_.variables[key] = std::to_string(value);
    }
    void SetVariableDouble(const std::string& key, double value) {
        char text[64];
        auto [end, error] = std::to_chars(text, text + sizeof text, value);
        header_.variables[key] = error == std::errc() ? std::string(text, end) : std::string();
    }
    void SetVariableString(const std::string& key, const std::string& value) {
        header_.variables[key] = value;
    }

    void AddBlock(const std::string& name, double baseX, double baseY) {
        Begin();
        if (cb_.blockBegin) cb_.blockBegin(DXF_BLOCK{name, baseX, baseY}, cb_.user);
    }
    void EndBlock() {
        Begin();
        if (cb_.blockEnd) cb_.blockEnd(cb_.user);
    }

    void AddLine(double x1, double y1, double x2, double y2) {
        Begin();
        if (cb_.moveTo) cb_.moveTo(x1, y1, cb_.user);
        if (cb_.lineTo) cb_.lineTo(x2, y2, cb_.user);
    }

    void AddArc(const ZV_DXF_ARC& data) {
        Begin();
        if (!cb_.arc) return;
        double start = data.angle1 * kPi / 180.0, end = data.angle2 * kPi / 180.0;
        double cx = data.cx;
        bool counterClockwise = true;
        // Seen from below (extrusion towards -z), x runs the other way.
        if (data.mirrored) {
            cx = -cx;
            start = kPi - start;
            end = kPi - end;
            counterClockwise = false;
        }
        cb_.arc(cx, data.cy, data.radius, start, end, counterClockwise, true, cb_.user);
    }

    void AddCircle(const ZV_DXF_CIRCLE& data) {
        Begin();
        if (cb_.circle) cb_.circle(data.mirrored ? -data.cx : data.cx, data.cy, data.radius, cb_.user);
    }

    void AddEllipse(const ZV_DXF_ELLIPSE& data) {
        Begin();
        if (!cb_.ellipse) return;
        DXF_ELLIPSE ellipse;
        ellipse.centerX = data.cx;
        ellipse.centerY = data.cy;
        ellipse.majorX = data.mx;
        ellipse.majorY = data.my;
        ellipse.ratio = data.ratio;
        ellipse.startParameter = data.angle1;
        ellipse.endParameter = data.angle2;
        double sweep = data.angle2 - data.angle1;
        if (sweep <= 0) sweep += 2 * kPi;
        if (!std::isfinite(sweep)) return;
        const double minorX = -data.my * data.ratio, minorY = data.mx * data.ratio;
        for (int i = 0; i <= kEllipseSamples; ++i) {
            const double t = data.angle1 + sweep * i / kEllipseSamples;
            ellipse.polyline.push_back({data.cx + data.mx * std::cos(t) + minorX * std::sin(t),
                                        data.cy + data.my * std::cos(t) + minorY * std::sin(t)});
        }
        if (data.mirrored) {
            ellipse.centerX = -ellipse.centerX;
            ellipse.majorX = -ellipse.majorX;
            for (POINT_2D& p : ellipse.polyline) p.x = -p.x;
        }
        cb_.ellipse(ellipse, cb_.user);
    }

    void AddPolyline(int flags, bool mirrored) {
        Begin();
        polyline_ = std::make_unique<PendingPolyline>();
        polyline_->handle = previousHandle_;
        polyline_->closed = flags == 1;
        polyline_->mirrored = mirrored;
        // A lightweight polyline's vertices come with it; an old-style one's
        // follow as entities of their own until the sequence ends.
        polyline_->lightweight = previousEntity_ == "LWPOLYLINE";
    }
    void AddVertex(double x, double y, double bulge) {
        if (!polyline_) return;
        if (polyline_->vertices.size() >= kMaxSplinePoints) return;
        const double sign = polyline_->mirrored ? -1.0 : 1.0;
        polyline_->vertices.push_back({sign * x, y, sign * bulge});
    }
    void EndSequence() { FlushPolyline(); }

    void AddSpline(const ZV_DXF_SPLINE& data) {
        Begin();
        spline_ = std::make_unique<DXF_SPLINE>();
        splineHandle_ = previousHandle_;
        spline_->degree = static_cast<int>(std::min(data.degree, 64u));
        spline_->closed = data.flags == 1;
        spline_->startTangent = {data.startTangentX, data.startTangentY};
        spline_->endTangent = {data.endTangentX, data.endTangentY};
        splineFitPoints_ = previousFitPoints_;
    }
    void AddControlPoint(double x, double y, double weight) {
        if (!spline_ || spline_->controls.size() >= kMaxSplinePoints) return;
        spline_->controls.push_back({x, y});
        spline_->weights.push_back(weight);
    }
    void AddKnot(double knot) {
        if (spline_ && spline_->knots.size() < kMaxSplinePoints) spline_->knots.push_back(knot);
    }
    void AddFitPoint(double x, double y) {
        // dxflib hands on the fit points of an earlier spline again when
        // this one has none: only as many as the entity holds count.
        if (!spline_ || spline_->fitPoints.size() >= splineFitPoints_) return;
        spline_->fitPoints.push_back({x, y});
    }

    void AddInsert(const ZV_DXF_INSERT& data) {
        Begin();
        if (!cb_.insert) return;
        DXF_INSERT insert;
        insert.blockName.assign(data.name.bytes, data.name.length);
        insert.x = data.ipx;
        insert.y = data.ipy;
        insert.scaleX = data.sx != 0 && std::isfinite(data.sx) ? data.sx : 1.0;
        insert.scaleY = data.sy != 0 && std::isfinite(data.sy) ? data.sy : 1.0;
        insert.angleDegrees = std::isfinite(data.angle) ? data.angle : 0.0;
        insert.columns = std::max(data.cols, 1);
        insert.rows = std::max(data.rows, 1);
        insert.columnSpacing = data.colSp;
        insert.rowSpacing = data.rowSp;
        cb_.insert(insert, cb_.user);
    }

    void AddText() {
        Begin();
        if (cb_.text) cb_.text(cb_.user);
    }
    void AddMultiLineText() {
        Begin();
        if (cb_.multiLineText) cb_.multiLineText(cb_.user);
    }

    void AddLeader(int arrowHeadFlag) {
        Begin();
        leader_ = std::make_unique<DXF_LEADER>();
        leader_->arrowHead = arrowHeadFlag != 0;
        leader_->styleName = previousLeaderStyle_;
    }
    void AddLeaderVertex(double x, double y) {
        if (leader_ && leader_->vertices.size() < kMaxSplinePoints) leader_->vertices.push_back({x, y});
    }

    void EndEntity() { FlushPending(); }

private:
    struct PendingPolyline {
        std::string handle;
        bool closed = false;
        bool mirrored = false;
        bool lightweight = false;
        std::vector<DXF_VERTEX> vertices;
    };

    // Before every entity: what a previous one left pending goes out first.
    void Begin() {
        FlushPending();
        EmitHeader();
        Handle(previousHandle_);
    }

    void Handle(const std::string& handle) {
        if (cb_.entityHandle) cb_.entityHandle(handle, cb_.user);
    }

    // The filled entity whose groups just ended goes out as it ends: dxflib
    // reports nothing of it that the outline needs.
    void FinishFilled() {
        if (!filled_) return;
        std::unique_ptr<CQZ_DxfFilledCollector> filled = std::move(filled_);
        FlushPending();
        EmitHeader();
        Handle(std::string());
        EmitFilled(cb_, filled->Finish());
    }

    void EmitHeader() {
        if (headerSent_) return;
        headerSent_ = true;
        if (cb_.header) cb_.header(header_, cb_.user);
    }

    void FlushStyles() {
        if (pendingStyles_.empty() || !cb_.dimensionStyle) {
            pendingStyles_.clear();
            return;
        }
        EmitHeader();
        for (const DXF_DIMENSION_STYLE& style : pendingStyles_) cb_.dimensionStyle(style, cb_.user);
        pendingStyles_.clear();
    }

    void FlushPending() {
        // An old-style polyline ends with its sequence, not with an entity.
        if (polyline_ && polyline_->lightweight) FlushPolyline();
        FlushSpline();
        FlushLeader();
    }

    void FlushPolyline() {
        if (!polyline_) return;
        std::unique_ptr<PendingPolyline> polyline = std::move(polyline_);
        if (polyline->vertices.empty()) return;
        Handle(polyline->handle);
        EmitPolyline(cb_, polyline->vertices, polyline->closed);
    }

    void FlushSpline() {
        if (!spline_) return;
        std::unique_ptr<DXF_SPLINE> spline = std::move(spline_);
        Handle(splineHandle_);
        EmitSpline(cb_, *spline);
    }

    void FlushLeader() {
        if (!leader_) return;
        std::unique_ptr<DXF_LEADER> leader = std::move(leader_);
        if (cb_.leader) cb_.leader(*leader, cb_.user);
    }

    const DXF_READER_CALLBACKS& cb_;
    DXF_HEADER header_;
    bool headerSent_ = false;
    std::string section_;
    bool expectSectionName_ = false;
    std::string currentEntity_, previousEntity_;
    std::string currentLeaderStyle_, previousLeaderStyle_;
    // The fit points (groups 11) of the entity being read, of the one before
    // it, and of the spline being collected.
    size_t currentFitPoints_ = 0, previousFitPoints_ = 0, splineFitPoints_ = 0;
    DXF_DIMENSION_STYLE currentStyle_;
    std::vector<DXF_DIMENSION_STYLE> pendingStyles_;
    std::unique_ptr<PendingPolyline> polyline_;
    std::unique_ptr<DXF_SPLINE> spline_;
    std::unique_ptr<DXF_LEADER> leader_;
    std::string splineHandle_;
    // The handle (group 5) of the entity being read and of the one before it.
    std::string currentHandle_, previousHandle_;
    std::unique_ptr<CQZ_DxfFilledCollector> filled_;
    std::map<std::string, std::size_t> leftOut_;
};

namespace {

std::string Text(ZV_DXF_TEXT text) {
    return std::string(text.bytes, text.length);
}

// Hands one event of the DXF code to the adapter; nothing thrown goes back
// through the code.
template <typename EVENT>
void Forward(void* user, EVENT&& event) {
    auto& adapter = *static_cast<CQZ_DxfReaderAdapter*>(user);
    if (adapter.stopped) return;
    try {
        event(adapter);
    } catch (...) {
        adapter.stopped = true;
    }
}

using Adapter = CQZ_DxfReaderAdapter;

constexpr ZV_DXF_EVENTS kAdapterEvents{
    [](std::uint32_t code, ZV_DXF_TEXT value, void* u) {
        Forward(u, [&](Adapter& a) { a.Group(code, Text(value)); });
    },
    [](ZV_DXF_TEXT key, std::int32_t value, void* u) {
        Forward(u, [&](Adapter& a) { a.SetVariableInt(Text(key), value); });
    },
    [](ZV_DXF_TEXT key, double value, void* u) {
        Forward(u, [&](Adapter& a) { a.SetVariableDouble(Text(key), value); });
    },
    [](ZV_DXF_TEXT key, ZV_DXF_TEXT value, void* u) {
        Forward(u, [&](Adapter& a) { a.SetVariableString(Text(key), Text(value)); });
    },
    [](ZV_DXF_TEXT name, double baseX, double baseY, void* u) {
        Forward(u, [&](Adapter& a) { a.AddBlock(Text(name), baseX, baseY); });
    },
    [](void* u) { Forward(u, [](Adapter& a) { a.EndBlock(); }); },
    [](double x1, double y1, double x2, double y2, void* u) {
        Forward(u, [&](Adapter& a) { a.AddLine(x1, y1, x2, y2); });
    },
    [](const ZV_DXF_ARC* arc, void* u) { Forward(u, [&](Adapter& a) { a.AddArc(*arc); }); },
    [](const ZV_DXF_CIRCLE* circle, void* u) {
        Forward(u, [&](Adapter& a) { a.AddCircle(*circle); });
    },
    [](const ZV_DXF_ELLIPSE* ellipse, void* u) {
        Forward(u, [&](Adapter& a) { a.AddEllipse(*ellipse); });
    },
    [](std::int32_t flags, bool mirrored, void* u) {
        Forward(u, [&](Adapter& a) { a.AddPolyline(flags, mirrored); });
    },
    [](double x, double y, double bulge, void* u) {
        Forward(u, [&](Adapter& a) { a.AddVertex(x, y, bulge); });
    },
    [](void* u) { Forward(u, [](Adapter& a) { a.EndSequence(); }); },
    [](const ZV_DXF_SPLINE* spline, void* u) { Forward(u, [&](Adapter& a) { a.AddSpline(*spline); }); },
    [](double x, double y, double weight, void* u) {
        Forward(u, [&](Adapter& a) { a.AddControlPoint(x, y, weight); });
    },
    [](double knot, void* u) { Forward(u, [&](Adapter& a) { a.AddKnot(knot); }); },
    [](double x, double y, void* u) { Forward(u, [&](Adapter& a) { a.AddFitPoint(x, y); }); },
    [](const ZV_DXF_INSERT* insert, void* u) {
        Forward(u, [&](Adapter& a) { a.AddInsert(*insert); });
    },
    [](void* u) { Forward(u, [](Adapter& a) { a.AddText(); }); },
    [](void* u) { Forward(u, [](Adapter& a) { a.AddMultiLineText(); }); },
    [](std::int32_t arrowHeadFlag, void* u) {
        Forward(u, [&](Adapter& a) { a.AddLeader(arrowHeadFlag); });
    },
    [](double x, double y, void* u) { Forward(u, [&](Adapter& a) { a.AddLeaderVertex(x, y); }); },
    [](void* u) { Forward(u, [](Adapter& a) { a.EndEntity(); }); },
};

}  // namespace

CQZ_DxfReader::CQZ_DxfReader() = default;
CQZ_DxfReader::~CQZ_DxfReader() = default;

bool ReadDxfFile(CQZ_DxfReader& reader, const CQZ_FilePath& path) {
    reader.status = DXF_READ_OK;
    reader.error.clear();
    reader.leftOut.clear();
    platform::OutsideFile file;
    std::vector<std::uint8_t> bytes;
    if (file.Open(path.GetPathUtf8(), kMaxDxfFileBytes) != 0 || file.ReadAll(bytes) != 0) {
        reader.status = DXF_READ_UNREADABLE;
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    bytes.clear();
    reader.status = SniffDxfBytes(text.substr(0, 32));
    if (reader.status == DXF_READ_BINARY_DXF) {
        // The same groups in binary: the DXF code reads them as text.
        text = BinaryDxfToText(text);
        reader.status = DXF_READ_OK;
    }
    if (reader.status != DXF_READ_OK) return false;
    // Without the DXF code nothing can be read of the file.
    const DXF_MODULE* dxf = GetDxfModule(&reader.error);
    if (dxf == nullptr) {
        reader.status = DXF_READ_UNREADABLE;
        return false;
    }
    reader.adapter_ = std::make_unique<CQZ_DxfReaderAdapter>(reader.callbacks);
    std::int32_t result = 0;
    {
        // dxflib reads numbers through streams of the global C++ locale and
        // through the C library: both follow the user's locale, where "25.4"
        // may read as 254. Reads run one at a time under "C".
        static std::mutex globalLocaleLock;
        std::lock_guard<std::mutex> lock(globalLocaleLock);
        const std::locale previous = std::locale::global(std::locale::classic());
        platform::CLocaleScope cLocale;
        // A read dxflib gave up part-way (a damaged group, no memory for a
        // count it trusted) keeps what was read.
        result = dxf->read(text.data(), text.size(), &kAdapterEvents, reader.adapter_.get());
        std::locale::global(previous);
    }
    reader.adapter_->Finish();
    reader.leftOut = reader.adapter_->LeftOut();
    reader.adapter_.reset();
    if (result == kDeclaredCountTooLarge) {
        reader.status = DXF_READ_COUNT_TOO_LARGE;
        return false;
    }
    return true;
}
