#pragma once
// What a spooled project carries about the cut it was made for: the
// "spool_data" element of version 5 and 6 files, written from the document
// and the primary cutter and read back from files of the spool folder.
#include <cstdint>

#include "foundation/text/wide_string.h"
#include "model/services/cutter_list.h"

struct PROJECT_DOCUMENT;

struct SPOOL_INFO {
    CQZ_String name;
    CQZ_String cutter;
    CQZ_String model;
    CQZ_String app;
    bool regmark = false;
    bool directcut = false;
    bool directCutMarks = false;  // direct cut with all four margins read
    double marginLeft = 0.0;      // inches
    double marginTop = 0.0;
    double marginRight = 0.0;
    double marginBottom = 0.0;
};

// What the spool element needs that the document record and the cutter
// record of the object model do not hold: the main window keeps the spool
// settings of a document, the cutter model the primary cutter's names. The
// project files ask the installed source; without one the element carries
// empty names, no direct cut and no marks.
class CQZ_SpoolDataSource {
public:
    virtual ~CQZ_SpoolDataSource() = default;
    virtual CQZ_String GetSpoolApplication(const PROJECT_DOCUMENT& document) = 0;
    virtual bool IsDirectCut(const PROJECT_DOCUMENT& document) = 0;
    // The margins of the document's direct-cut registration marks (inches);
    // false when it has no such settings.
    virtual bool GetDirectCutMarks(const PROJECT_DOCUMENT& document, CUTTER_MARGINS& margins) = 0;
    // Empty without a primary cutter (or its settings).
    virtual CQZ_String GetPrimaryCutterName() = 0;
    virtual CQZ_String GetPrimaryCutterModelName() = 0;
};

// The caller keeps the object; null removes it.
void SetSpoolDataSource(CQZ_SpoolDataSource* source);
CQZ_SpoolDataSource* GetSpoolDataSource();
