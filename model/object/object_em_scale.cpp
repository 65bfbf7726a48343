// The base forms of the operations that glyphs and highlight boxes replace:
// the em scale and the shadow size in internal units.
#include "geometry/units.h"
#include "model/object/object.h"

CQZ_MivoObject* CQZ_MivoObject::CreateInstance() {
    return new CQZ_MivoObject;
}

double CQZ_MivoObject::UpdateEmScale() {
    if (glyphFields_) glyphFields_->emScale = 1.0;
    return 1.0;
}

double CQZ_MivoObject::GetShadowSizeInternal() {
    return shadowSize * INTERNAL_UNITS_PER_INCH;
}
