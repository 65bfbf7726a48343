#include "foundation/prefs/recent_projects.h"

// Interim until the XML reader and writer are in: the file is neither
// written nor read.
bool CQZ_RecentProjectList::Save() const { return false; }
bool CQZ_RecentProjectList::Load() { return false; }
