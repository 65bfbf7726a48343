/*
 * Keeps the notes record of a project in a defined state from construction to destruction and
 * supplies the factory that makes it. Clear does the resetting; Init and Free wrap it and differ
 * in when they empty the two lists. InstallProjectNotesFactory must have run before new documents
 * can get this record.
 */
#include "projectfile/notes/project_notes.h"

#include "model/services/model_services.h"

void PROJECT_NOTES::Init() {
    resources.clear();
    helpFiles.clear();
    Clear();
}

void PROJECT_NOTES::Free() {
    // Clear may leave one flagged resource in the list, so the lists are emptied after it.
    Clear();
    resources.clear();
    helpFiles.clear();
}

void PROJECT_NOTES::Clear() {
    cutType = PROJECT_CUT;
    for (CQZ_String* text : {&title, &author, &category, &keywords[0], &keywords[1], &keywords[2],
                             &keywords[3], &description, &email, &website, &notes}) {
        text->Assign(u"");
    }
    id = 0;
    ClearResources();
    helpType = PROJECT_HELP_NONE;
    helpText.Assign(u"");
    ClearHelpFiles();
    path.SetPath(u"");
}

bool PROJECT_NOTES::HasContent() const {
    return !title.IsEmpty() || !notes.IsEmpty() || !email.IsEmpty() || !website.IsEmpty() ||
           !author.IsEmpty();
}

void PROJECT_NOTES::ClearResources() {
    std::unique_ptr<PROJECT_RESOURCE> kept;
    for (std::unique_ptr<PROJECT_RESOURCE>& resource : resources) {
        // A later flagged resource replaces the one held in kept, which deletes the earlier one.
        if (resource && resource->keep) kept = std::move(resource);
    }
    resources.clear();
    if (kept) resources.push_back(std::move(kept));
}

void PROJECT_NOTES::AddHelpFile(const CQZ_FilePath& file) {
    helpFiles.push_back(file);
}

void PROJECT_NOTES::ClearHelpFiles() {
    helpFiles.clear();
}

namespace {

std::unique_ptr<CQZ_ProjectNotesRecord> MakeProjectNotes() {
    return std::make_unique<PROJECT_NOTES>();
}

}  // namespace

void InstallProjectNotesFactory() {
    InstallModelService(&MODEL_SERVICES::projectNotesFactory, &MakeProjectNotes);
}
