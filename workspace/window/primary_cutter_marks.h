#pragma once
// The registration marks of the primary cutter: the marks the cut preview
// shows and a print adds to its page.
class CQZ_MivoRegMarks;

// Null when there is no primary cutter or it has no marks.
CQZ_MivoRegMarks* GetPrimaryCutterRegMarks();
