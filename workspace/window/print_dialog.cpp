// The print dialog of the main window.
#include "workspace/window/print_dialog.h"

#include "platform/text/utf.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr const char16_t* kModeNames[] = {u"Print", u"Cut", u"Print+Cut"};
constexpr int kPrintOnlyControls[] = {
    res::IDC_PRINT_COPIES,        res::IDC_PRINT_FROM_PAGE,       res::IDC_PRINT_TO_PAGE,
    res::IDC_PRINT_MODE,          res::IDC_PRINT_OUTLINES_CHECK,  res::IDC_PRINT_SELECTION_CHECK,
    res::IDC_PRINT_TO_FILE,       res::IDC_PRINT_OUTPUT_FILE,     res::IDC_PRINT_REGMARKS_CHECK,
};

std::string ItemText(HWND dialog, int id) {
    char16_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return Utf16ToUtf8(text);
}

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

constexpr char16_t kNoPrinterText[] =
    u"No printer is installed, so the page can neither be printed nor printed to a file. "
    u"Add the label printer in the system's printer settings, then print again.";
constexpr char16_t kCopiesText[] = u"The number of copies must be a whole number from 1 to 999.";
constexpr char16_t kNoFileText[] =
    u"Enter the name of the file to print to, or untick \"Print to file\".";

// Why OK keeps the dialog open; the focus goes to the box to mend.
bool Refuse(HWND dialog, const char16_t* text, int focusId) {
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, dialog, MB_OK | MB_ICONWARNING, nullptr,
                                   nullptr),
                    u"Print", text);
    if (HWND item = GetDlgItem(dialog, focusId)) SetFocus(item);
    return false;
}

}  // namespace

CQZ_MivoPrintDialog::CQZ_MivoPrintDialog(const PRINT_DIALOG_OPTIONS& start,
                                         std::vector<std::string> queues, std::string current,
                                         std::int32_t pages, bool setup)
    : options(start), printers(std::move(queues)), chosen(std::move(current)),
      pageCount(pages < 1 ? 1 : pages), setupOnly(setup) {}

bool CQZ_MivoPrintDialog::OnInitDialog() {
    int selected = -1;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        const std::u16string name = Utf8ToUtf16(printers[i]);
        SendDlgItemMessageW(window, res::IDC_PRINT_PRINTER, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.c_str()));
        if (printers[i] == chosen) selected = static_cast<int>(i);
    }
    if (selected < 0 && !printers.empty()) selected = 0;
    SendDlgItemMessageW(window, res::IDC_PRINT_PRINTER, CB_SETCURSEL,
                        static_cast<WPARAM>(selected), 0);
    for (const char16_t* name : kModeNames) {
        SendDlgItemMessageW(window, res::IDC_PRINT_MODE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name));
    }
    const int mode = options.mode >= 0 && options.mode <= 2 ? options.mode : 0;
    SendDlgItemMessageW(window, res::IDC_PRINT_MODE, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
    CheckDlgButton(window, res::IDC_PRINT_OUTLINES_CHECK,
                   options.outlinesOnly != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_PRINT_SELECTION_CHECK,
                   options.selectionOnly != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_PRINT_REGMARKS_CHECK,
                   options.registrationMarks != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(window, res::IDC_PRINT_COPIES, 1, 0);
    SetDlgItemInt(window, res::IDC_PRINT_FROM_PAGE, 1, 0);
    SetDlgItemInt(window, res::IDC_PRINT_TO_PAGE, static_cast<UINT>(pageCount), 0);
    if (setupOnly) {
        SetWindowTextW(window, u"Print Setup");
        for (int id : kPrintOnlyControls) EnableWindow(GetDlgItem(window, id), 0);
    }
    return true;
}

bool CQZ_MivoPrintDialog::ReadControls() {
    const LRESULT index = SendDlgItemMessageW(window, res::IDC_PRINT_PRINTER, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= printers.size())
        return Refuse(window, kNoPrinterText, res::IDC_PRINT_PRINTER);
    auto made = std::make_unique<PRINT_JOB>();
    made->printer = printers[static_cast<std::size_t>(index)];
    if (!setupOnly) {
        BOOL fine = 0;
        const UINT copies = GetDlgItemInt(window, res::IDC_PRINT_COPIES, &fine, 0);
        if (!fine || copies < 1 || copies > 999)
            return Refuse(window, kCopiesText, res::IDC_PRINT_COPIES);
        made->copies = static_cast<std::int32_t>(copies);
        const UINT from = GetDlgItemInt(window, res::IDC_PRINT_FROM_PAGE, &fine, 0);
        const UINT to = GetDlgItemInt(window, res::IDC_PRINT_TO_PAGE, &fine, 0);
        made->fromPage = static_cast<std::int32_t>(from < 1 ? 1 : from);
        made->toPage = static_cast<std::int32_t>(to < from ? from : to);
        made->printToFile = Checked(window, res::IDC_PRINT_TO_FILE);
        if (made->printToFile) {
            made->outputFile = ItemText(window, res::IDC_PRINT_OUTPUT_FILE);
            if (made->outputFile.empty())
                return Refuse(window, kNoFileText, res::IDC_PRINT_OUTPUT_FILE);
        }
        const LRESULT mode = SendDlgItemMessageW(window, res::IDC_PRINT_MODE, CB_GETCURSEL, 0, 0);
        made->mode = mode >= 0 && mode <= 2 ? static_cast<std::int32_t>(mode) : 0;
        made->outlinesOnly = Checked(window, res::IDC_PRINT_OUTLINES_CHECK) ? 1 : 0;
        made->selectionOnly = Checked(window, res::IDC_PRINT_SELECTION_CHECK) ? 1 : 0;
        made->registrationMarks = Checked(window, res::IDC_PRINT_REGMARKS_CHECK) ? 1 : 0;
    }
    job = std::move(made);
    return true;
}

bool CQZ_MivoPrintDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK:
        // An incomplete choice keeps the dialog open and says why.
        if (ReadControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoPrintDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
