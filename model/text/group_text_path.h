#pragma once
// A text on a path: glyphs laid along the path of another object.
#include "model/text/group_text.h"

class CQZ_MivoObjectGroupTextPath : public CQZ_MivoObjectGroupText {
public:
};
