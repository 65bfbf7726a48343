// The Notes page of Project Info.
#include "dialogs/project/project_info_notes_pane.h"

#include <string>

#include "model/document/project_document.h"
#include "platform/winsys/dialog.h"
#include "projectfile/notes/project_notes.h"
#include "resources/resource_ids.h"
#include "ui/controls/control_text.h"

using namespace platform;

namespace {

// Shows the project's notes in the page's edit items and writes them back, both driven by one
// table that pairs an item with a PROJECT_NOTES member and a length limit. UpdateControls fills
// the items and ApplyControls stores their texts straight into the project's record, with no
// working copy in between.
struct NOTES_FIELD {
    std::uint32_t item;
    CQZ_String PROJECT_NOTES::*field;
    int limit;
};

// Both loops run over these rows, so a further field needs only a row here. The limit counts when
// text is read back, not when it is shown.
const NOTES_FIELD kNotesFields[] = {
    {res::IDC_PROJECT_TITLE, &PROJECT_NOTES::title, kProjectInfoFieldLimit},
    {res::IDC_PROJECT_AUTHOR, &PROJECT_NOTES::author, kProjectInfoFieldLimit},
    {res::IDC_PROJECT_EMAIL, &PROJECT_NOTES::email, kProjectInfoFieldLimit},
    {res::IDC_PROJECT_WEBSITE, &PROJECT_NOTES::website, kProjectInfoFieldLimit},
    {res::IDC_PROJECT_NOTES, &PROJECT_NOTES::notes, kProjectInfoNotesLimit},
};

// Null without a project, without a notes record and for a record of another type, so callers have
// one result to test.
PROJECT_NOTES* NotesOf(PROJECT_DOCUMENT* project) {
    return project != nullptr ? dynamic_cast<PROJECT_NOTES*>(project->notes.get()) : nullptr;
}

}  // namespace

CQZ_MivoProjectInfoPane_Notes::CQZ_MivoProjectInfoPane_Notes(PROJECT_DOCUMENT* edited)
    : project(edited) {}

void CQZ_MivoProjectInfoPane_Notes::UpdateControls() {
    PROJECT_NOTES* notes = NotesOf(project);
    if (notes == nullptr) return;
    for (const NOTES_FIELD& f : kNotesFields)
        SetDlgItemTextW(window, static_cast<int>(f.item), (notes->*f.field).c_str());
}

bool CQZ_MivoProjectInfoPane_Notes::ApplyControls() {
    PROJECT_NOTES* notes = NotesOf(project);
    if (notes == nullptr) return true;
    for (const NOTES_FIELD& f : kNotesFields) {
        std::u16string text = ReadWindowText(GetDlgItem(window, static_cast<int>(f.item)), f.limit);
        // A cut between the halves of a surrogate pair drops the lone half.
        if (static_cast<int>(text.size()) == f.limit && !text.empty() && text.back() >= 0xD800 &&
            text.back() <= 0xDBFF)
            text.pop_back();
        (notes->*f.field).Assign(std::u16string_view(text));
    }
    return true;
}

bool CQZ_MivoProjectInfoPane_Notes::OnInitDialog() {
    return true;
}
