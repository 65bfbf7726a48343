#pragma once
// The cutters as documents read them: the mat corners and margins of the
// primary cutter (the cutter of the first entry of kind 0 in the global
// cutter list). The cutter model implements both and installs the list.
#include <cstdint>

struct CQZ_RegistrationMarkSettings;  // the cutter settings' mark record

// The parts of the mat a cutter cannot reach, in inches.
struct CUTTER_MARGINS {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

class CQZ_CutterRecord {
public:
    virtual ~CQZ_CutterRecord() = default;
    virtual CUTTER_MARGINS GetMargins() const = 0;
    // The mat corner of the cutter's origin, 0 to 3.
    virtual int32_t GetOriginCorner() const = 0;
    // 0 for the base cutter.
    virtual uint32_t GetModelCode() const = 0;
    virtual const CQZ_RegistrationMarkSettings* GetMarks() const = 0;
    // The machine family's device kind and the index of the current model
    // within it (the mat view names some mats by them); 0 when unknown.
    virtual int32_t GetDeviceKind() const { return 0; }
    virtual int32_t GetModelIndex() const { return 0; }
    // Whether the cutter scores: a project opened for a cutter that cannot
    // has its score lines read as cut lines.
    virtual bool CanScore() const { return false; }
};

class CQZ_CutterList {
public:
    virtual ~CQZ_CutterList() = default;
    // The cutter of the first entry of that kind, or null.
    virtual CQZ_CutterRecord* FindFirstCutterOfKind(int32_t kind) = 0;
};
