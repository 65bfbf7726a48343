#pragma once
// The line-fill (hatch) settings as the object model holds them. The shape
// operations' LINE_FILL_SETTINGS derives from it; an object owns its copy.
#include <cstdint>

class CQZ_LineFillSettingsRecord {
public:
    virtual ~CQZ_LineFillSettingsRecord() = default;
    virtual CQZ_LineFillSettingsRecord* Clone() const = 0;
    // "k": the object's own outline is cut together with the hatch lines.
    virtual uint8_t GetKeepFlag() const = 0;
};
