#pragma once
// The tool parameters that the device gives an object while a job is built.
// The cutter model's CQZ_MivoCutterSettingsToolData derives from it; the
// object that receives a record owns it.
class CQZ_ToolDataRecord {
public:
    virtual ~CQZ_ToolDataRecord() = default;
    // A new copy with the same settings (groups give each child its own).
    virtual CQZ_ToolDataRecord* Clone() const = 0;
};
