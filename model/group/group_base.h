#pragma once
// CQZ_MivoObjectGroup_Base: the base of every container kind (groups,
// folders, group paths, canvas groups, texts). A container has no appearance
// of its own: a question asked of it asks its children and merges their
// answers (see group_merge.h), a change asked of it reaches every child. So
// the side bar, the tools and the selection treat a group like one object
// and show "mixed" where its children differ.
#include "model/object/object.h"

class CQZ_MivoObjectGroup_Base : public CQZ_MivoObject {
public:
    // Deletes the children, each unlinked from this group first.
    ~CQZ_MivoObjectGroup_Base() override;

    // A container, also while it has no children.
    bool HasChildObjects() override { return true; }

    // --- Binary form: the child records, each made by its type byte -----------
    bool ReadChildrenBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key,
                            uint32_t count) override;

    // --- Appearance over the children ---------------------------------------------
    void SwapFillAndStroke() override;
    int GetFillColor(CQZ_Color& colour) override;
    void SetFillColor(const CQZ_Color& colour) override;
    int GetFillType(int& result) override;
    void SetFillType(int newType) override;
    int GetStrokeColor(CQZ_Color& colour) override;
    void SetStrokeColor(const CQZ_Color& colour) override;
    int GetStrokeType(int& result) override;
    void SetStrokeType(int newType) override;
    int GetGradient(CQZ_MivoGradient*& result) override;
    // Every child takes its own fitted copy; always true.
    bool SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo) override;
    void UpdateGradient(double x0, double y0, double x1, double y1) override;
    int GetPen(CQZ_PenRecord*& result) override;
    void SetPen(const CQZ_PenRecord* source) override;
    int GetStrokeWidth(double& result) override;
    bool SetStrokeWidth(double width) override;
    // Without children: the group's own alpha, answering QUERY_EMPTY.
    int GetFillAlpha(double& result) override;
    // Also kept as the group's own alpha.
    bool SetFillAlpha(double alpha) override;
    int GetStrokeAlpha(double& result) override;
    bool SetStrokeAlpha(double alpha) override;
    int GetStrokeCap(int& result) override;
    void SetStrokeCap(int cap) override;
    int GetStrokeJoin(int& result) override;
    void SetStrokeJoin(int join) override;
    int GetStrokeMiter(double& result) override;
    bool SetStrokeMiter(double miter) override;
    int GetCutDrawType(int& result) override;
    void SetCutDrawType(int newType) override;
};
