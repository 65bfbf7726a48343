#pragma once
// The file and folder dialogs of the desktop: open (one or several existing
// files), save (a name, confirming before an existing file is replaced) and
// choose a folder (optionally only at or below a root). The display back end
// shows them; the headless one answers from a handler that tests install.
// While a dialog is up, the owner's thread windows are disabled.
#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum class FILE_CHOOSER_MODE { Open, Save, Folder };

struct FILE_CHOOSER_FILTER {
    std::u16string description;
    std::vector<std::u16string> patterns;  // "*.jpg", "*.jpeg"
};

// A check box of the side panel ("Preview").
struct FILE_CHOOSER_CHOICE {
    std::u16string label;
    bool checked = false;
    bool enabled = true;
};

struct FILE_CHOOSER_REQUEST {
    FILE_CHOOSER_MODE mode = FILE_CHOOSER_MODE::Open;
    HWND owner = nullptr;
    std::u16string title;
    std::vector<FILE_CHOOSER_FILTER> filters;
    size_t filterIndex = 0;  // the row shown first
    std::u16string initialFolder;
    std::u16string initialName;
    std::u16string defaultExtension;  // save: added to a name without one
    bool multiple = false;
    std::u16string root;  // folder mode: no folder above it may be chosen
    // The side panel: draws a preview of the file the user points at into
    // the surface; false leaves the panel empty.
    std::function<bool(const std::u16string& file, cairo_surface_t* surface)> preview;
    std::function<void(const std::u16string& file)> selectionChanged;
    std::function<void(size_t filterIndex)> filterChanged;
    // Save: the file name to show once the user picked another row, from
    // the name the field holds; the field is left alone when it is absent.
    std::function<std::u16string(size_t filterIndex, const std::u16string& name)> nameForFilter;
    // Check boxes under the panel. After the user toggles one the chooser
    // asks which are enabled now and draws the preview of the file again.
    std::vector<FILE_CHOOSER_CHOICE> choices;
    std::function<void(size_t index, bool checked)> choiceChanged;
    std::function<bool(size_t index)> choiceEnabled;
    // The text line under the picture, asked after every preview.
    std::function<std::u16string()> previewText;
};

struct FILE_CHOOSER_RESULT {
    std::vector<std::u16string> paths;  // at least one
    size_t filterIndex = 0;
};

// Nothing (cancelled) when the user cancels or the answer breaks the
// request's rules: a missing file in open mode, a folder outside the root.
// A request without a title shows the task's ("Open", "Save As", "Select
// Folder"); an open or save request without a folder starts where the last
// file of this run was chosen, else in the user's documents folder.
std::optional<FILE_CHOOSER_RESULT> ChooseFiles(const FILE_CHOOSER_REQUEST& request);

// The next dialog starts as the first of the run does.
void ForgetChosenFolder();

// The path with ".extension" added when its file name has no extension.
std::u16string AddDefaultExtension(std::u16string path, const std::u16string& extension);

// Size of the side panel's preview surface.
inline constexpr int kFilePreviewSize = 200;

}  // namespace platform
