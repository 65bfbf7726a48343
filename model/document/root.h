#pragma once
// The root object of a page: its children are the page's layers, in paint
// order (the last is the top layer). It has no parent, no transform of its
// own and id 0, and stays visible and unlocked whatever is asked of it:
// hiding or locking through the root hides or locks every layer.
#include "model/object/object.h"

class CQZ_MivoObjectRoot : public CQZ_MivoObject {
public:
    CQZ_MivoObjectRoot();

    bool HasChildObjects() override { return true; }
    bool IsSelected() override { return false; }

    // Gathering asks every layer; the root itself is never gathered.
    void CollectCutObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectFilledObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleImages(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags) override;
    void CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out) override;

    // Transforms reach every layer; the root keeps none.
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;

    void SetVisible(bool value) override;
    void ToggleVisible() override;
    void SetLocked(bool value) override;
    void ToggleLocked() override;
};
