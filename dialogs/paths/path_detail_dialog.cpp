// The Path Details dialog.
#include "dialogs/paths/path_detail_dialog.h"

#include <algorithm>
#include <charconv>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_commands.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr int kCommandColumnWidth = 400;

void AppendNumber(std::u16string& out, double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value,
                                      std::chars_format::fixed, 4);
    out.append(digits, result.ptr);
}

void AppendPoint(std::u16string& out, const POINT_2D& point, double divisor) {
    out += u"(";
    AppendNumber(out, point.x / divisor);
    out += u", ";
    AppendNumber(out, point.y / divisor);
    out += u")";
}

}  // namespace

std::u16string FormatPathCommandRow(const CQZ_MivoPathCommand* command, double divisor) {
    std::u16string row;
    if (const auto* move = dynamic_cast<const CQZ_MivoPathCommandMove*>(command)) {
        row = u"M ";
        AppendPoint(row, move->point, divisor);
    } else if (const auto* line = dynamic_cast<const CQZ_MivoPathCommandLine*>(command)) {
        row = u"L ";
        AppendPoint(row, line->end, divisor);
    } else if (const auto* cubic = dynamic_cast<const CQZ_MivoPathCommandCubic*>(command)) {
        row = u"C ";
        AppendPoint(row, cubic->handle1, divisor);
        row += u", ";
        AppendPoint(row, cubic->handle2, divisor);
        row += u", ";
        AppendPoint(row, cubic->end, divisor);
    } else {
        row = u"Unknown";
    }
    return row;
}

CQZ_MivoPathDetailDialog::CQZ_MivoPathDetailDialog(std::vector<CQZ_MivoObject*>* selected)
    : objects(selected) {}

CQZ_MivoPathDetailDialog::~CQZ_MivoPathDetailDialog() = default;

bool CQZ_MivoPathDetailDialog::OnInitDialog() {
    preview.AttachToDlgItem(res::IDC_PATH_DETAILS_PREVIEW, window, dialogNumber);
    okButton.AttachToDlgItem(IDOK, window, dialogNumber);
    commandList.AttachToDlgItem(res::IDC_PATH_DETAILS_COMMANDS, window, dialogNumber);
    std::u16string caption;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kCommandColumnWidth;
    column.pszText = caption.data();
    SendMessageW(commandList.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    GetClientRect(window, &openingClient);
    note.AttachToDlgItem(res::IDC_PATH_DETAILS_NOTE, window, dialogNumber);
    SetWindowTextW(note.window, u"");
    // Sized by their outer rectangles, borders included.
    AddControlLayoutEntryEx(layout, &preview, false, true, true, 1.0, 1.0);
    AddControlLayoutEntryEx(layout, &commandList, false, false, true, 1.0, 1.0);
    AddControlLayoutEntry(layout, &okButton, true, true, false, false);
    AddControlLayoutEntry(layout, &note, true, true, false, false);
    UpdateControls();
    return true;
}

void CQZ_MivoPathDetailDialog::UpdateControls() {
    preview.SetObjects(objects, OBJECT_PREVIEW_NODES);
    FillCommandList();
}

void CQZ_MivoPathDetailDialog::FillCommandList() {
    commandList.DeleteAllItems();
    commands.clear();
    rowCount = 0;
    if (objects == nullptr) return;
    for (CQZ_MivoObject* object : *objects) AddObjectRows(object);
}

void CQZ_MivoPathDetailDialog::AddObjectRows(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children.ToVector()) AddObjectRows(child);
        return;
    }
    CQZ_MivoPathList* paths = object->GetPathList(PATH_LIST_ALL);
    if (paths == nullptr) return;
    for (const BEZIER_PATH* path : paths->paths) AddPathRows(path);
}

void CQZ_MivoPathDetailDialog::AddPathRows(const BEZIER_PATH* path) {
    if (path == nullptr) return;
    std::vector<CQZ_MivoPathCommand*> appended;
    path->ToPathCommands(appended);
    const double divisor = inches ? INTERNAL_UNITS_PER_INCH : 1.0;
    for (size_t i = 0; i < appended.size(); ++i) {
        std::unique_ptr<CQZ_MivoPathCommand> command(appended[i]);
        std::u16string row = FormatPathCommandRow(command.get(), divisor);
        if (path->closed != 0 && i + 1 == appended.size()) row += u" close";
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.item = rowCount;
        item.text = row.data();
        item.userValue = static_cast<std::int64_t>(commands.size());
        commandList.InsertItem(item);
        commands.push_back(std::move(command));
        ++rowCount;
    }
}

void CQZ_MivoPathDetailDialog::HighlightSelectedRow() {
    const int row = commandList.GetSelectedIndex();
    if (row < 0) return;
    preview.HighlightPath(static_cast<size_t>(row) < commands.size() ? commands[row].get()
                                                                     : nullptr);
}

bool CQZ_MivoPathDetailDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK: EndModal(IDOK); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_PATH_DETAILS_COMMANDS: HighlightSelectedRow(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoPathDetailDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (header == nullptr || controlId != res::IDC_PATH_DETAILS_COMMANDS ||
        header->code != NM_CLICK)
        return CQZ_Dialog::OnNotify(controlId, header);
    HighlightSelectedRow();
    return true;
}

bool CQZ_MivoPathDetailDialog::OnSize(int width, int height) {
    // Never smaller than at opening.
    const int grownWidth = std::max(0, width - (openingClient.right - openingClient.left));
    const int grownHeight = std::max(0, height - (openingClient.bottom - openingClient.top));
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    if (preview.window != nullptr) preview.RebuildAndPresent();
    return true;
}
