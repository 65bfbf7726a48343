#pragma once
// A Livarot object: an outline cleaned or offset by the sweep engine.
#include "model/kinds/shape.h"

class CQZ_MivoObjectLivarot : public CQZ_MivoObjectShape {
public:
};
