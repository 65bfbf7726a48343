// The preferences and the current cutter of the report.
#include "cutter/models/cutter.h"
#include "cutter/models/primary_cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "workspace/support/system_report.h"

namespace {

// The kind is matched against the settings, while the record says which stored port to print. The
// two differ: USB and Serial both show the serial record.
struct ConnectionLine {
    std::int32_t kind;
    const char* label;
    std::int32_t record;
};

// The line of each connection kind and the port record it shows; the file
// kind has none.
constexpr ConnectionLine kConnectionLines[] = {
    {CONNECTION_USB, "USB", PORT_RECORD_SERIAL},
    {CONNECTION_SERIAL, "Serial", PORT_RECORD_SERIAL},
    {CONNECTION_BLUETOOTH, "BT", PORT_RECORD_BLUETOOTH},
    {CONNECTION_PARALLEL, "Parallel", PORT_RECORD_PARALLEL},
    {CONNECTION_PRINTER, "Printer", PORT_RECORD_PRINTER},
    {CONNECTION_LOCAL_NETWORK, "Local", PORT_RECORD_LOCAL_NETWORK},
    {CONNECTION_AIRPRINT, "AirPrint", PORT_RECORD_AIRPRINT},
    {CONNECTION_TCP, "TCPIP", PORT_RECORD_TCP},
    {CONNECTION_BLUETOOTH_LE, "BTLE", PORT_RECORD_BLUETOOTH_LE},
    {CONNECTION_PRINT_SERVER, "SAGA ARMS Server", PORT_RECORD_PRINT_SERVER},
};

// The rectangle holds edges, and the line gives a position and a size: left 100, top 50, right
// 900, bottom 650 print as "100,50, 800x600".
void WriteWindowLine(std::string* out, const char* label, const platform::SCREEN_RECT& rect) {
    AppendFormat(out, "%s: %d,%d, %dx%d\n", label, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top);
}

// The cast gives null both when there is no primary cutter and when its record is of another
// class, so callers have one case to test for.
CQZ_MivoCutter* PrimaryMivoCutter() {
    auto* record = dynamic_cast<CQZ_MivoCutterRecord*>(GetPrimaryCutter());
    return record != nullptr ? record->GetCutter() : nullptr;
}

}  // namespace

void WritePreferencesSections(const PROJECT_DOCUMENT* document, std::string* out) {
    if (out == nullptr) return;
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    out->append("\n[PREFS]\n");
    // An open document's units win over the preference. A value other than 0, 1 or 2 leaves the
    // line out.
    const std::int32_t units = document != nullptr ? document->displayUnits : prefs.last_mat_units;
    if (units == 0) out->append("units: in\n");
    else if (units == 1) out->append("units: mm\n");
    else if (units == 2) out->append("units: cm\n");
    WriteWindowLine(out, "work", prefs.mainWindow);
    WriteWindowLine(out, "lib", prefs.shapesWindow);
    AppendFormat(out, "outline: %d\n", prefs.outlines_only ? 1 : 0);
    AppendFormat(out, "work alpha: %d\n", prefs.workspace_alpha_fill);
    AppendFormat(out, "ratio: %d\n", prefs.keep_proportions_by_default ? 1 : 0);
    AppendFormat(out, "ratio transform: %d\n", prefs.keep_proportions_free_transform ? 1 : 0);
    // As with the units, a value that is neither 0 nor 1 writes no line, here and in the two
    // similar choices below.
    if (prefs.cutcolor_j == 0) out->append("cut color: single\n");
    else if (prefs.cutcolor_j == 1) out->append("cut color: sep\n");
    if (prefs.cutcolor_c == 0) out->append("cut color: fill\n");
    else if (prefs.cutcolor_c == 1) out->append("cut color: stroke\n");
    AppendFormat(out, "material preset: %d\n", prefs.cutmpreset ? 1 : 0);
    if (prefs.cutmpreset_j == 0) out->append("cut material: single\n");
    else if (prefs.cutmpreset_j == 1) out->append("cut material: sep\n");
    AppendFormat(out, "tiles: %d\n", prefs.cuttiles ? 1 : 0);

    out->append("\n[DATA]\n");
    CQZ_MivoCutter* cutter = PrimaryMivoCutter();
    // Without a cutter the section ends here, so the mat line is left out too, even when a
    // document is open.
    if (cutter == nullptr) {
        out->append("CUTTER: NA\n");
        return;
    }
    CQZ_String brand;
    CQZ_String model;
    cutter->GetDisplayName(brand);
    cutter->GetCurrentModelName(model);
    AppendFormat(out, "CUTTER: %s, %s\n", brand.ToUtf8String().c_str(),
                 model.ToUtf8String().c_str());
    // Without settings the port and baud lines are missing, but the mat line below is still
    // written.
    if (CQZ_MivoCutterSettings* settings = cutter->GetSettings()) {
        // A connection kind that is not in the table, such as the file kind, prints no port line.
        // The baud line follows in every case.
        for (const ConnectionLine& line : kConnectionLines) {
            if (line.kind != settings->connectionKind) continue;
            const DEVICE_PORT& port = settings->PortRecord(line.record);
            AppendFormat(out, "%s: %d; %s; %s\n", line.label, port.number, port.name.ToUtf8String().c_str(),
                         port.path.ToUtf8String().c_str());
        }
        AppendFormat(out, "Baud: %d\n", static_cast<int>(settings->portSettings.baudRate));
    }
    if (document != nullptr) {
        // Height comes first, and both sizes are divided by 1000: height 12000, width 24000 and
        // orientation 0 give "MAT: 12.000000 x 24.000000, H". FixedSix keeps the decimal point
        // whatever the locale.
        out->append("MAT: " + FixedSix(document->matHeight / 1000.0) + " x " +
                    FixedSix(document->matWidth / 1000.0) + ", " +
                    (document->orientation == 0 ? "H" : "V") + "\n");
    }
}
