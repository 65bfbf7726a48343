#pragma once
// The publishing model behind the Import Patterns and Import Shapes dialogs:
// their batch and items are PUBLISH_BATCH and PUBLISH_ITEM, their packaging
// CONTENT_PACKAGER::Run, their progress the please-wait window's bar.
#include <memory>

#include "dialogs/library_import/publish_seam.h"

std::unique_ptr<CQZ_PublishServices> MakeImportPublishServices();
// Installs them for the import dialogs (SetPublishServices).
void InstallImportPublishServices();
