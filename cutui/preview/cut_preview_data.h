#pragma once
// What the cut preview shows, filled by its host: the paths to draw, the cut
// mode, the job list (copies, mirroring, cut selection) and the device (the
// cutter, its settings and the head position). Nothing here is owned.
#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"

class CQZ_MivoObject;
class CQZ_MivoCutJobList;
class CQZ_MivoDevice;

class CQZ_MivoControlCutPreviewData {
public:
    virtual ~CQZ_MivoControlCutPreviewData() = default;

    // Appends a non-null object; false for null.
    virtual bool AddObject(CQZ_MivoObject* object);
    virtual void AddObjects(const std::vector<CQZ_MivoObject*>& range);
    virtual void Clear();
    // The union of the objects' bounds (internal units), only the selected
    // ones when the job list cuts the selection; false when it is empty.
    virtual bool GetBounds(BOX_2D& out);
    // The same bounds in inches (96 internal units an inch), as the zoom to
    // the design reckons.
    bool GetBoundsInInches(BOX_2D& out);
    virtual std::vector<CQZ_MivoObject*>& GetObjects() { return objects; }
    virtual std::int32_t GetCutMode() { return cutMode; }
    virtual void SetCutMode(std::int32_t mode) { cutMode = mode; }
    // The job list's flags; nothing (and false) without a job list.
    virtual void SetCutSelection(bool flag);
    virtual bool GetCutSelection();
    virtual void SetMirrorH(bool flag);
    virtual bool GetMirrorH();
    virtual void SetMirrorV(bool flag);
    virtual bool GetMirrorV();
    // Drop the draw objects; the cut ones (cut, score, print-and-cut cut,
    // colour-layer-key cut); those of another tool. The rest keep their order.
    virtual void RemoveDrawObjects();
    virtual void RemoveCutObjects();
    virtual void KeepTool(std::int32_t tool);
    virtual void SetJobList(CQZ_MivoCutJobList* list) { jobList = list; }
    virtual CQZ_MivoCutJobList* GetJobList() { return jobList; }
    virtual void SetDevice(CQZ_MivoDevice* newDevice) { device = newDevice; }
    virtual CQZ_MivoDevice* GetDevice() { return device; }

    std::vector<CQZ_MivoObject*> objects;
    std::int32_t cutMode = 0;  // CQZ_MivoCutterSettings::CUTMODE_TYPE
    CQZ_MivoCutJobList* jobList = nullptr;
    CQZ_MivoDevice* device = nullptr;
};
