#pragma once
// The mat settings of a document that the next start begins with: stored in
// the preferences when the document closes and when the window shuts down.
struct PROJECT_DOCUMENT;
class CQZ_Preferences;

// Mat size (hundredths of an inch), material size, orientation (landscape:
// true), units (0, 1 or 2; other values leave the stored one) and zoom.
void StoreDocumentMatSettings(const PROJECT_DOCUMENT& document, CQZ_Preferences& prefs);
