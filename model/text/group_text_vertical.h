#pragma once
// A vertical text: glyphs stacked top to bottom.
#include "model/text/group_text.h"

class CQZ_MivoObjectGroupTextVertical : public CQZ_MivoObjectGroupText {
public:
};
