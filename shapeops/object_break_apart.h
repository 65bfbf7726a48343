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
    // The one source broken apart into a new folder named and shown like
    // it: one shape per path of everything below it, an object that cannot
    // become paths moved over as it is; the source and what it held are
    // deleted, empty sub-folders removed. The folder, or its only child
    // taken out of it; null, changing nothing, without exactly one source.
    CQZ_MivoObject* RunIntoFolder();
};
