/*
 * Turns DXF unit codes into lengths through one table indexed by the code, where 0 marks a code
 * without a length. DxfDrawingUnits settles on a code from the header variables, and the two
 * length functions turn a code into a scale. They differ just in their answer for codes without a
 * length: 0 lets a caller detect the case, 1 can be multiplied by directly.
 */
#include "importexport/importers/dxf_units.h"

#include <charconv>

namespace {

constexpr double kPerInch = 96.0;
// An inch is 0.0254 metres, so a metre is about 3779.53 internal units and a millimetre about
// 3.78.
constexpr double kPerMetre = kPerInch / 0.0254;

// Internal units per unit, by $INSUNITS code.
constexpr double kUnitLengths[] = {
    0.0,                                // 0 unitless
    kPerInch,                           // 1 inches
    kPerInch * 12,                      // 2 feet
    kPerInch * 63360,                   // 3 miles
    kPerMetre * 1e-3,                   // 4 millimetres
    kPerMetre * 1e-2,                   // 5 centimetres
    kPerMetre,                          // 6 metres
    kPerMetre * 1e3,                    // 7 kilometres
    kPerInch * 1e-6,                    // 8 microinches
    kPerInch * 1e-3,                    // 9 mils
    kPerInch * 36,                      // 10 yards
    kPerMetre * 1e-10,                  // 11 angstroms
    kPerMetre * 1e-9,                   // 12 nanometres
    kPerMetre * 1e-6,                   // 13 microns
    kPerMetre * 1e-1,                   // 14 decimetres
    kPerMetre * 1e1,                    // 15 decametres
    kPerMetre * 1e2,                    // 16 hectometres
    kPerMetre * 1e9,                    // 17 gigametres
    kPerMetre * 149597870700.0,         // 18 astronomical units
    kPerMetre * 9460730472580800.0,     // 19 light years
    kPerMetre * 3.0856775814913673e16,  // 20 parsecs
    kPerMetre * 1200.0 / 3937.0,        // 21 US survey feet
    kPerMetre * 100.0 / 3937.0,         // 22 US survey inches
    kPerMetre * 3600.0 / 3937.0,        // 23 US survey yards
    kPerMetre * 6336000.0 / 3937.0,     // 24 US survey miles
};

// Leading blanks are skipped by hand because from_chars does not accept them. Text after the
// digits is ignored, and on failure value keeps what the caller put in it.
bool ParseInteger(const std::map<std::string, std::string>& variables, const char* name,
                  std::int32_t& value) {
    const auto found = variables.find(name);
    if (found == variables.end()) return false;
    const std::string& text = found->second;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    return std::from_chars(begin, end, value).ec == std::errc();
}

}  // namespace

double DxfUnitsLength(std::int32_t units) {
    // Counted from the table, so a row added at its end extends the accepted range.
    constexpr auto count = static_cast<std::int32_t>(sizeof kUnitLengths / sizeof kUnitLengths[0]);
    return units >= 0 && units < count ? kUnitLengths[units] : 0.0;
}

double DxfUnitsFactor(std::int32_t units) {
    const double length = DxfUnitsLength(units);
    return length > 0 ? length : 1.0;
}

std::int32_t DxfDrawingUnits(const std::map<std::string, std::string>& variables) {
    std::int32_t units = 0;
    // Code 0, a negative code or one past the table has no length and falls through to
    // $MEASUREMENT: $INSUNITS 0 with $MEASUREMENT 0 gives inches.
    if (ParseInteger(variables, "$INSUNITS", units) && DxfUnitsLength(units) > 0) return units;
    std::int32_t measurement = 1;
    if (ParseInteger(variables, "$MEASUREMENT", measurement) && measurement == 0) return kDxfInches;
    return kDxfMillimetres;
}
