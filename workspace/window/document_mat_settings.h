#pragma once
// The mat settings of a document that the next start begins with: stored in
// the preferences when the document closes and when the window shuts down,
// and given to a new empty project.
struct PROJECT_DOCUMENT;
class CQZ_Preferences;

// Mat size (hundredths of an inch), material size, orientation (landscape:
// true), units (0, 1 or 2; other values leave the stored one) and zoom.
void StoreDocumentMatSettings(const PROJECT_DOCUMENT& document, CQZ_Preferences& prefs);

// The stored mat settings given to a new document: the mat (a size the
// document refuses leaves its own), the material within it, orientation
// and units.
void RestoreDocumentMatSettings(const CQZ_Preferences& prefs, PROJECT_DOCUMENT& document);
