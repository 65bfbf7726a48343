#pragma once
// Freehand strokes: the pencil's stroke and the strokes of the brush, eraser
// and lasso tools.
#include "model/object/object.h"

class CQZ_MivoObjectShapeFreehand : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShapeFreehand() { type = OBJECT_TYPE_SHAPE; }
};

class CQZ_MivoObjectShapeFreehandBrush : public CQZ_MivoObjectShapeFreehand {};

class CQZ_MivoObjectShapeFreehandErase : public CQZ_MivoObjectShapeFreehand {};

class CQZ_MivoObjectShapeFreehandLasso : public CQZ_MivoObjectShapeFreehand {};
