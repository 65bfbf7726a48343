/*
 * Builds the marks only when the document has a current page; otherwise answers false.
 */
#include "cutui/cut/cut_host.h"

#include "cutter/regmarks/regmarks.h"
#include "model/document/project_document.h"

bool CQZ_MivoCutHost::BuildRegMarksForPage(CQZ_MivoRegMarks& marks, PROJECT_DOCUMENT& document) {
    return document.currentPage != nullptr && marks.BuildMarks(&document, document.currentPage);
}
