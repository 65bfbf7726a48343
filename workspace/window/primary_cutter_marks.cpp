#include "workspace/window/primary_cutter_marks.h"

#include "cutter/models/cutter_list.h"
#include "cutter/regmarks/regmarks.h"

// The primary cutter is the current cutter of the user's list, as the
// documents see it.
CQZ_MivoRegMarks* GetPrimaryCutterRegMarks() {
    return dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
}
