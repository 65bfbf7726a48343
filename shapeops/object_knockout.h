#pragma once
// CQZ_MivoObjectUtilsKnockout: the frontmost source cut out of the sources
// behind it, as a colour layer is cut out of the layers under it. Every
// back source loses the front's area grown by the margin ("Back"), and the
// front is kept where it overlaps the back sources, shrunk by a negative
// margin ("Front"); both in a new folder "<Knockout>". The sources are not
// changed. Front and back follow the paint order (RenumberObjects first).
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectUtilsKnockout : public CQZ_MivoObjectUtilsBase {
public:
    // The margin in inches. A new folder owned by the caller, or null with
    // fewer than two sources.
    CQZ_MivoObject* Run(double margin);
};
