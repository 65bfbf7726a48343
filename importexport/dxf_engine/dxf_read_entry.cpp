// The DXF module's entry: dxflib's creation interface, every call of it
// handed on as a plain record. It keeps nothing between reads.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "importexport/dxf_module/dxf_module_entries.h"

namespace {

ZV_DXF_TEXT Text(const std::string& text) {
    return ZV_DXF_TEXT{text.data(), text.size()};
}

// Thrown when an entity declares more items than the rest of the file holds.
struct DeclaredCountTooLarge {};

// The shortest group an item of a declared count takes: a two-digit code
// and an empty value, each on its own line.
constexpr long kMinItemBytes = 4;

// Whether `code` of an entity of type `entity` is a count dxflib reserves
// room for as soon as it reads it: a lightweight polyline's vertices, a
// spline's knots, control points and fit points, a leader's vertices.
bool IsReservedCount(const std::string& entity, unsigned int code) {
    if (entity == "LWPOLYLINE") return code == 90;
    if (entity == "SPLINE") return code == 72 || code == 73 || code == 74;
    if (entity == "LEADER") return code == 76;
    return false;
}

class CQZ_DxfEventForwarder : public DL_CreationAdapter {
public:
    CQZ_DxfEventForwarder(const ZV_DXF_EVENTS& events, void* user, std::FILE* memory,
                          std::size_t length)
        : events_(events), user_(user), memory_(memory), length_(length) {}

    // dxflib hands every group here before it reads it itself.
    void processCodeValuePair(unsigned int code, const std::string& value) override {
        if (code == 0) {
            entity_ = value;
        } else if (IsReservedCount(entity_, code)) {
            RefuseCountsTheFileCannotHold(value);
        }
        events_.Group(code, Text(value), user_);
    }

    void setVariableInt(const std::string& key, int value, int) override {
        events_.VariableInt(Text(key), value, user_);
    }
    void setVariableDouble(const std::string& key, double value, int) override {
        events_.VariableDouble(Text(key), value, user_);
    }
    void setVariableString(const std::string& key, const std::string& value, int) override {
        events_.VariableString(Text(key), Text(value), user_);
    }

    void addBlock(const DL_BlockData& data) override {
        events_.Block(Text(data.name), data.bpx, data.bpy, user_);
    }
    void endBlock() override { events_.BlockEnd(user_); }

    void addLine(const DL_LineData& data) override {
        events_.Line(data.x1, data.y1, data.x2, data.y2, user_);
    }
    void addArc(const DL_ArcData& data) override {
        const ZV_DXF_ARC arc{data.cx, data.cy, data.radius, data.angle1, data.angle2, Mirrored()};
        events_.Arc(&arc, user_);
    }
    void addCircle(const DL_CircleData& data) override {
        const ZV_DXF_CIRCLE circle{data.cx, data.cy, data.radius, Mirrored()};
        events_.Circle(&circle, user_);
    }
    void addEllipse(const DL_EllipseData& data) override {
        const ZV_DXF_ELLIPSE ellipse{data.cx,    data.cy,     data.mx,     data.my,
                                     data.ratio, data.angle1, data.angle2, Mirrored()};
        events_.Ellipse(&ellipse, user_);
    }

    void addPolyline(const DL_PolylineData& data) override {
        events_.Polyline(data.flags, Mirrored(), user_);
    }
    void addVertex(const DL_VertexData& data) override {
        events_.Vertex(data.x, data.y, data.bulge, user_);
    }
    void endSequence() override { events_.SequenceEnd(user_); }

    void addSpline(const DL_SplineData& data) override {
        const ZV_DXF_SPLINE spline{data.degree,       data.flags,       data.tangentStartX,
                                   data.tangentStartY, data.tangentEndX, data.tangentEndY};
        events_.Spline(&spline, user_);
    }
    void addControlPoint(const DL_ControlPointData& data) override {
        events_.ControlPoint(data.x, data.y, data.w, user_);
    }
    void addKnot(const DL_KnotData& data) override { events_.Knot(data.k, user_); }
    void addFitPoint(const DL_FitPointData& data) override {
        events_.FitPoint(data.x, data.y, user_);
    }

    void addInsert(const DL_InsertData& data) override {
        const ZV_DXF_INSERT insert{Text(data.name), data.ipx,  data.ipy,  data.sx,    data.sy,
                                   data.angle,      data.cols, data.rows, data.colSp, data.rowSp};
        events_.Insert(&insert, user_);
    }

    void addText(const DL_TextData&) override { events_.Text(user_); }
    void addMText(const DL_MTextData&) override { events_.MultiLineText(user_); }

    void addLeader(const DL_LeaderData& data) override {
        events_.Leader(data.arrowHeadFlag, user_);
    }
    void addLeaderVertex(const DL_LeaderVertexData& data) override {
        events_.LeaderVertex(data.x, data.y, user_);
    }

    void endEntity() override { events_.EntityEnd(user_); }

private:
    // dxflib reserves (and clears) room for a declared count before any item
    // arrives: a count of two thousand million in a file of a few hundred
    // bytes would take gigabytes. It reads the count as its own conversion
    // does, and the items that follow can be no shorter than one group each.
    void RefuseCountsTheFileCannotHold(const std::string& value) const {
        const int count = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
        if (count <= 0) return;
        const long position = std::ftell(memory_);
        const long remaining = position < 0 ? 0 : static_cast<long>(length_) - position;
        if (count > remaining / kMinItemBytes) throw DeclaredCountTooLarge{};
    }

    // The extrusion of the entity being reported, as dxflib last read it.
    bool Mirrored() {
        const DL_Extrusion* extrusion = getExtrusion();
        if (extrusion == nullptr) return false;
        const double* direction = extrusion->getDirection();
        return direction != nullptr && direction[2] < 0;
    }

    const ZV_DXF_EVENTS& events_;
    void* const user_;
    std::FILE* const memory_;
    const std::size_t length_;
    std::string entity_;  // the type of the entity being read
};

}  // namespace

std::int32_t ZvDxfRead(const char* text, std::size_t length, const ZV_DXF_EVENTS* events,
                       void* user) {
    // dxflib's stream reader leaves out the group reports the program needs;
    // its file reader reads the bytes in memory (opened for reading only:
    // they are not written).
    std::FILE* memory = fmemopen(const_cast<char*>(text), length, "r");
    if (memory == nullptr) return 0;
    std::int32_t result = 1;
    try {
        CQZ_DxfEventForwarder forwarder(*events, user, memory, length);
        DL_Dxf dxf;
        // dxflib's constructor leaves the type of the entity being read
        // unset; only its own entries set it, before their first group. The
        // file reader reads that value at the first group as the entity that
        // just ended: left as the stack had it, it reported a leader the file
        // does not hold (and the header came out empty) in optimised builds.
        // An empty read through its stream entry sets it as a whole read
        // does, and reports nothing.
        std::istringstream nothing;
        dxf.in(nothing, &forwarder);
        while (dxf.readDxfGroups(memory, &forwarder)) {
        }
    } catch (const DeclaredCountTooLarge&) {
        result = 2;
    } catch (...) {
        result = 0;
    }
    std::fclose(memory);
    return result;
}
