#include "model/group/group_base.h"

#include "model/group/group_merge.h"
#include "model/render/gradient.h"

using group_merge::MergeQuery;
using group_merge::MergeRecordQuery;
using group_merge::PassToAll;
using group_merge::PassToChildren;
using group_merge::SameColour;
using group_merge::SameValue;

namespace {

bool SameGradient(const CQZ_MivoGradient& a, const CQZ_MivoGradient& b) {
    return a.Equals(b);
}

bool SamePen(const CQZ_PenRecord& a, const CQZ_PenRecord& b) {
    return a.GetUniqueId() == b.GetUniqueId();
}

}  // namespace

CQZ_MivoObjectGroup_Base::~CQZ_MivoObjectGroup_Base() {
    for (CQZ_MivoObject* child : children) {
        child->SetParent(nullptr);
        delete child;
    }
    children.clear();
}

void CQZ_MivoObjectGroup_Base::SwapFillAndStroke() {
    PassToChildren(children, &CQZ_MivoObject::SwapFillAndStroke);
}

int CQZ_MivoObjectGroup_Base::GetFillColor(CQZ_Color& colour) {
    return MergeQuery(children, colour, &CQZ_MivoObject::GetFillColor, SameColour);
}

void CQZ_MivoObjectGroup_Base::SetFillColor(const CQZ_Color& colour) {
    PassToChildren(children, &CQZ_MivoObject::SetFillColor, colour);
}

int CQZ_MivoObjectGroup_Base::GetFillType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetFillType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetFillType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetFillType, newType);
}

int CQZ_MivoObjectGroup_Base::GetStrokeColor(CQZ_Color& colour) {
    return MergeQuery(children, colour, &CQZ_MivoObject::GetStrokeColor, SameColour);
}

void CQZ_MivoObjectGroup_Base::SetStrokeColor(const CQZ_Color& colour) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeColor, colour);
}

int CQZ_MivoObjectGroup_Base::GetStrokeType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeType, newType);
}

int CQZ_MivoObjectGroup_Base::GetGradient(CQZ_MivoGradient*& result) {
    return MergeRecordQuery(children, result, &CQZ_MivoObject::GetGradient, SameGradient);
}

bool CQZ_MivoObjectGroup_Base::SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo) {
    PassToChildren(children, &CQZ_MivoObject::SetGradient, source, fitTo);
    return true;
}

void CQZ_MivoObjectGroup_Base::UpdateGradient(double x0, double y0, double x1, double y1) {
    PassToChildren(children, &CQZ_MivoObject::UpdateGradient, x0, y0, x1, y1);
}

int CQZ_MivoObjectGroup_Base::GetPen(CQZ_PenRecord*& result) {
    return MergeRecordQuery(children, result, &CQZ_MivoObject::GetPen, SamePen);
}

void CQZ_MivoObjectGroup_Base::SetPen(const CQZ_PenRecord* source) {
    PassToChildren(children, &CQZ_MivoObject::SetPen, source);
}

int CQZ_MivoObjectGroup_Base::GetStrokeWidth(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeWidth, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStrokeWidth(double width) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeWidth, width);
}

int CQZ_MivoObjectGroup_Base::GetFillAlpha(double& result) {
    const int answer =
        MergeQuery(children, result, &CQZ_MivoObject::GetFillAlpha, SameValue<double>);
    if (answer == QUERY_EMPTY) result = fillAlpha;
    return answer;
}

bool CQZ_MivoObjectGroup_Base::SetFillAlpha(double alpha) {
    fillAlpha = alpha;
    return PassToAll(children, &CQZ_MivoObject::SetFillAlpha, alpha);
}

int CQZ_MivoObjectGroup_Base::GetStrokeAlpha(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeAlpha, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStrokeAlpha(double alpha) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeAlpha, alpha);
}

int CQZ_MivoObjectGroup_Base::GetStrokeCap(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeCap, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeCap(int cap) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeCap, cap);
}

int CQZ_MivoObjectGroup_Base::GetStrokeJoin(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeJoin, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeJoin(int join) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeJoin, join);
}

int CQZ_MivoObjectGroup_Base::GetStrokeMiter(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeMiter, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStrokeMiter(double miter) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeMiter, miter);
}

int CQZ_MivoObjectGroup_Base::GetCutDrawType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetCutDrawType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetCutDrawType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetCutDrawType, newType);
}
