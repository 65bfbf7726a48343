#pragma once
// The end of a page by "showpage": the import takes a file's first page.
struct POSTSCRIPT_INTERPRETER;

// "showpage": outside an embedded document, the first one ends the first
// page; the receiver gets nothing painted after it.
bool PsShowPage(POSTSCRIPT_INTERPRETER* context);
// Gives the receiver its callbacks back at the end of a run.
void RestorePostscriptReceiver(POSTSCRIPT_INTERPRETER* context);
