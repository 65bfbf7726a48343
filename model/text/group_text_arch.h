#pragma once
// An arched text: glyphs laid along a circular arc.
#include "model/text/group_text.h"

class CQZ_MivoObjectGroupTextArch : public CQZ_MivoObjectGroupText {
public:
};
