#pragma once
// Bringing bounds up to date after many objects of one tree changed.
#include <vector>

class CQZ_MivoObject;

// What UpdateLayout on each object leaves behind (each object's bounds from
// its children, then every ancestor's from its own), with each ancestor
// recomputed once, deepest first, instead of once per changed child: a
// layer of n changed objects costs n steps, not n squared.
void RefreshLayouts(const std::vector<CQZ_MivoObject*>& objects);
