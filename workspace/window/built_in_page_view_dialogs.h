#pragma once
// The page and view dialogs the main window has of its own: the Preview
// Options window. The page properties and guidelines dialogs come from the
// installed dialog factory; without one those commands open nothing.
#include <memory>

#include "workspace/window/page_view_dialogs.h"

std::unique_ptr<CQZ_PageViewDialogs> MakeBuiltInPageViewDialogs();
