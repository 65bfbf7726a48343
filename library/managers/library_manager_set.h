#pragma once
// The five library managers of the main window, made together and opened in
// the order of the start-up: patterns, mat templates, designs, projects,
// fonts. The set in use is reachable process-wide for the library windows.
#include "library/managers/library_managers.h"

struct LIBRARY_MANAGER_SET {
    explicit LIBRARY_MANAGER_SET(CQZ_MivoWorkspaceUI* owner)
        : designs(owner), fonts(owner), projects(owner), patterns(owner), matTemplates(owner) {}

    CQZ_MivoMyLibraryManager_MyLibrary designs;
    CQZ_MivoMyLibraryManager_Fonts fonts;
    CQZ_MivoMyLibraryManager_Projects projects;
    CQZ_MivoMyLibraryManager_Patterns patterns;
    CQZ_MivoMyLibraryManager_Canvas matTemplates;
};

// The set in use, or null; its owner registers it and takes it back.
LIBRARY_MANAGER_SET* FindLibraryManagers();
void SetLibraryManagers(LIBRARY_MANAGER_SET* set);
