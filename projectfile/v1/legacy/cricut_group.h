#pragma once
// CQZ_CricutObjectGroup: one "group_data" element, a row of glyphs and shapes
// laid out side by side. Its width is the sum of its children's widths; its
// angle turns the children about the group's centre.
#include <optional>

#include "projectfile/v1/legacy/cricut_object.h"

class CQZ_CricutObjectGroup : public CQZ_CricutObject {
public:
    CQZ_CricutObjectGroup();
    ~CQZ_CricutObjectGroup() override;

    void ClearOutlines() override;
    CQZ_CricutObject* Clone(bool copyAttributes) override;
    // A current group holding the children's conversions.
    void ConvertToMivoObject(CQZ_MivoObject* parentObject, std::int32_t flags) override;
    double GetWidth() override;
    bool SetWidth(double w) override;
    bool SetHeight(double h) override;
    // Shared equally among the children.
    void GrowWidth(double d) override;
    void GrowHeight(double d) override;
    void AccumulateBounds(float& outXMin, float& outYMin, float& outXMax, float& outYMax) override;
    CQZ_CricutObject* HitTest(std::int32_t px, std::int32_t py) override;
    bool ContainsPoint(double px, double py) override;
    void SetAngle(double a) override;
    void SetSkew(double a) override;
    void SetFlip(bool value) override;
    void SetWeld(bool value) override;
    // The first child's style, 4 (mixed) when another differs.
    std::int32_t GetStyle() override;
    void SetStyle(std::int32_t newStyle) override;
    void SetShadowSize(double s) override;
    // A "group_data" element; false when it yields no child.
    bool ReadXml(const CQZ_XmlElement& element) override;
    bool WriteXml(CQZ_XmlWriter& writer) override;
    void OnGeometryChanged(CRICUT_GEOMETRY_CHANGE what) override;
    void ResetScaleAll() override;
    void Dump(std::FILE* file) override;
    void CollectIfOutsideArea(double left, double right, double top, double bottom,
                              std::vector<CQZ_CricutObject*>& list) override;

    // Places the child at the end of the row and takes it.
    void AddChild(CQZ_CricutObject* child);
    void UpdateSelectionBox();
    void DeleteChildren();

    std::vector<std::unique_ptr<CQZ_CricutObject>> children;

private:
    // Every child's geometry and the selection box again.
    void UpdateChildren();
    // The children's geometry with the row's width taken once: updating a
    // child changes no child's width, and each update asks for the width.
    void UpdateEveryChild();

    // While set, the row's width that GetWidth answers.
    std::optional<double> frozenWidth_;
};
