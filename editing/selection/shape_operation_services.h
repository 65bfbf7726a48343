#pragma once
// What the selection's common values and setters need of the shape
// operations, which own the line-fill settings and the rhinestone counter:
// comparing two line-fill records and counting the stones of objects. The
// shape operations implement it and install it at start-up; until then two
// line fills count as different and no stone is counted.
#include <vector>

class CQZ_LineFillSettingsRecord;
class CQZ_MivoObject;

class CQZ_SelectionShapeServices {
public:
    virtual ~CQZ_SelectionShapeServices() = default;
    // True when the two records differ in at least one compared field.
    virtual bool CompareLineFillSettings(const CQZ_LineFillSettingsRecord& first,
                                         const CQZ_LineFillSettingsRecord& second) = 0;
    // The first stone total of the objects: the stones of every leaf's
    // rhinestone object, groups, folders and texts looked through.
    virtual int CountStones(const std::vector<CQZ_MivoObject*>& objects) = 0;
};

// The caller keeps ownership; null removes the service.
void SetSelectionShapeServices(CQZ_SelectionShapeServices* services);
CQZ_SelectionShapeServices* GetSelectionShapeServices();
