#pragma once
// The project notes each document carries (title, author, keywords, help...;
// the project files' PROJECT_NOTES derives from it). The project files
// install the factory at start-up; without it documents carry none.
#include <memory>

class CQZ_ProjectNotesRecord {
public:
    virtual ~CQZ_ProjectNotesRecord() = default;
    // Empties every field.
    virtual void Clear() = 0;
};
