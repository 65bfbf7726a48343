#pragma once
// The Simplify dialog's work: every outline of the objects (their children
// included) re-fitted with as few curves as stay within the tolerance
// (internal units), in place. Texts and objects that are not plain outlines
// are left alone.
#include <vector>

class CQZ_MivoObject;

// The object's own outline re-fitted in place; false when it had none.
bool RefitOutline(CQZ_MivoObject* object, double tolerance);

// The number of outlines replaced.
int SimplifyOutlines(const std::vector<CQZ_MivoObject*>& objects, double tolerance);

// The on-curve nodes of the objects' outlines, children included.
int CountOutlineAnchors(const std::vector<CQZ_MivoObject*>& objects);
