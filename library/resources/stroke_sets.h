#pragma once
// The user's line styles: six built-in dash patterns and the user's own,
// kept in "custom_strokes.xml" in the user's "Line Styles" folder. Objects
// point to the patterns of the user set, so a pattern, once in the set,
// stays where it is until the program ends.
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/object/dash_pattern.h"

struct CQZ_XmlElement;

struct CUSTOM_STROKE_SET {
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;
    CQZ_FilePath folder;  // holds "custom_strokes.xml"
    int kind = 0;         // 0: the user's set

    // Frees every pattern and puts in the built-in ones (solid, 6/6, 6/3,
    // 5/2, 4/4, 2/2).
    bool AddDefaultPatterns();
    // The first pattern with the same flag, count and lengths in use.
    DASH_PATTERN* FindPattern(const DASH_PATTERN& pattern) const;
    // Reads the folder's file. A pattern the set already holds is not added
    // again, so reading the file twice leaves the set as after one read.
    bool Load();
    // Writes the user's patterns (built-in ones never), replacing the file
    // only once the new one is complete.
    bool Save() const;
};

// Reads one "custom_stroke" element into a normalised user pattern; null
// for an element of another name.
std::unique_ptr<DASH_PATTERN> ParseCustomStrokeElement(const CQZ_XmlElement& element);

// The process-wide sets: the user set is made once and lives until
// FreeStrokeSets.
CUSTOM_STROKE_SET* CreateUserStrokeSet();  // null when one exists
CUSTOM_STROKE_SET* FindUserStrokeSet();
void FreeStrokeSets();

// Installs the user set as the object model's stroke set (making the set
// with its built-in patterns when there is none yet).
void InstallStrokeSetService();

// Start-up: the user set (made with the built-in patterns when missing)
// takes the folder and reads its file; the set is returned.
CUSTOM_STROKE_SET* LoadUserStrokeSet(const CQZ_FilePath& folder);
