#pragma once
// CQZ_MivoObjectUtilsBreakApart: the Break Apart command's operation. Every
// object of several outline paths becomes a folder "<name> <break>" of one
// shape per path, named "<name> (n)", with the object's look, in the
// object's place; a text becomes a folder of its glyphs' pieces. Objects of
// one path, plain groups and objects that cannot become paths stay.
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectUtilsBreakApart : public CQZ_MivoObjectUtilsBase {
public:
    // Breaks the object (and everything below it) apart in place.
    void BreakApart(CQZ_MivoObject* source);
    // BreakApart on every source, then DeleteResults.
    void Run();
};
