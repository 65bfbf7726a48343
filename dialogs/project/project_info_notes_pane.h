#pragma once
// The Notes page of Project Info: title, author, e-mail, website and notes
// of the project, written back on OK cut to what the project keeps.
#include "ui/dialogs/dialog.h"

struct PROJECT_DOCUMENT;

// The longest texts the page writes back.
inline constexpr int kProjectInfoFieldLimit = 511;
inline constexpr int kProjectInfoNotesLimit = 1023;

class CQZ_MivoProjectInfoPane_Notes : public CQZ_Dialog {
public:
    explicit CQZ_MivoProjectInfoPane_Notes(PROJECT_DOCUMENT* project);

    void UpdateControls() override;
    // Always true; nothing without a notes record.
    bool ApplyControls() override;
    bool OnInitDialog() override;

    PROJECT_DOCUMENT* project;  // not owned
};
