/*
 * Turns the dialog's settings into the text a QR code carries, and that text into an SVG drawing.
 * BuildPayload picks the formatter for the kind, the card formatters escape each field before
 * joining it with their own separators, and EncodeQrCodeSvg converts the result to UTF-8, has the
 * module encode it and draws each dark cell as a unit square. The drawing's two elements come in a
 * fixed order, background first, on which the welding in the dialog depends.
 */
#include "dialogs/generators/qr_code_payload.h"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "dialogs/generators/qr_module.h"
#include "platform/text/utf.h"

namespace {

// The card formats read ';' as the end of a field and ',' or ':' as
// separators inside one: a backslash before such a character (and before a
// backslash) keeps it in the field.
std::u16string EscapeDocomo(const CQZ_String& field) {
    std::u16string out;
    for (char16_t c : field.view()) {
        // The double quote is escaped as well. A field reading Smith, J comes out as Smith\, J, so
        // its comma is not taken for a separator.
        if (c == u'\\' || c == u';' || c == u',' || c == u':' || c == u'"') out += u'\\';
        out += c;
    }
    return out;
}

// vCard text values: backslash, ';' and ',' escaped, a line break as "\n".
std::u16string EscapeVCard(const CQZ_String& field) {
    std::u16string out;
    for (char16_t c : field.view()) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u';': out += u"\\;"; break;
        case u',': out += u"\\,"; break;
        case u'\n': out += u"\\n"; break;
        // Dropped, so that a Windows line break of carriage return and line feed gives one "\n"
        // instead of two.
        case u'\r': break;
        default: out += c;
        }
    }
    return out;
}

// The views may point into temporary strings, such as the escaped fields below: those live until
// the end of the calling statement, and the text is copied before that. A view must not be kept
// beyond the call.
std::u16string Join(std::initializer_list<std::u16string_view> parts) {
    std::u16string out;
    for (std::u16string_view part : parts) out += part;
    return out;
}

bool StartsWithHttp(std::u16string_view text) {
    static constexpr char16_t kHttp[] = u"http";
    // Keeps the loop from reading past the end of a shorter text, the empty one included.
    if (text.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        char16_t c = text[i];
        // Lowers ASCII capitals only, so HTTP and Http match as well, whatever the locale.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kHttp[i]) return false;
    }
    return true;
}

}  // namespace

void QR_CONTACT_INFO::FormatBizCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeDocomo(field); };
    std::u16string card = u"BIZCARD:";
    card += Join({u"N:", e(firstName), u";X:", e(lastName), u";"});
    card += Join({u"T:", e(title), u";"});
    card += Join({u"C:", e(company), u";"});
    // The commas between the parts are written bare while those inside a part are escaped: the
    // street 1 Main, Apt 2 in Troy gives A:1 Main\, Apt 2,Troy, and so on.
    card += Join({u"A:", e(street), u",", e(city), u",", e(state), u" ", e(postalCode), u";"});
    card += Join({u"B:", e(workPhone), u";"});
    card += Join({u"E:", e(email), u";"});
    // With the last field's own semicolon this makes two in a row, which marks the end of the
    // card. An empty field still writes its tag, as in B:; for a missing phone.
    card += u";";
    out.Assign(card);
}

void QR_CONTACT_INFO::FormatMeCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeDocomo(field); };
    std::u16string card = u"MECARD:";
    card += Join({u"N:", e(firstName), u" ", e(lastName), u";"});
    card += Join({u"TEL:", e(workPhone), u";"});
    card += Join({u"ADR:", e(street), u",", e(city), u",", e(state), u",", e(postalCode), u",",
                  e(country), u";"});
    card += Join({u"EMAIL:", e(email), u";"});
    card += Join({u"URL:", e(website), u";"});
    // The second semicolon in a row closes the card, as in the format above.
    card += u";";
    out.Assign(card);
}

void QR_CONTACT_INFO::FormatVCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeVCard(field); };
    std::u16string card;
    // Lines apart by a line feed, none after the last.
    const auto line = [&card](std::initializer_list<std::u16string_view> parts) {
        // The break goes in front of each line but the first, which is what leaves none at the
        // end.
        if (!card.empty()) card += u'\n';
        card += Join(parts);
    };
    line({u"BEGIN:VCARD"});
    line({u"VERSION:3.0"});
    // The structured name puts the last name first; the display name on the next line has it the
    // other way round.
    line({u"N:", e(lastName), u";", e(firstName), u";;"});
    line({u"FN:", e(firstName), u" ", e(lastName)});
    line({u"ORG:", e(company)});
    line({u"TITLE:", e(title)});
    line({u"TEL;TYPE=WORK,VOICE:", e(workPhone)});
    line({u"TEL;TYPE=HOME,VOICE:", e(cellPhone)});
    // The two empty parts at the front are the post office box and the extended address, which
    // come before the street in a vCard address.
    line({u"ADR;TYPE=WORK,PREF:;;", e(street), u";", e(city), u";", e(state), u";", e(postalCode),
          u";", e(country)});
    // "\n" and "\," are the card's own escapes inside the value.
    line({u"LABEL;TYPE=WORK,PREF:", e(street), u"\\n", e(city), u"\\,", e(state), u" ",
          e(postalCode), u"\\n", e(country)});
    line({u"EMAIL:", e(email)});
    line({u"URL:", e(website)});
    line({u"REV:2008-04-24T19:52:43Z"});
    line({u"END:VCARD"});
    out.Assign(card);
}

void QR_TEXT_PAIR::FormatGeoUri(CQZ_String& out) const {
    // The texts go in as typed, with no escaping or number check: 40.7 and -74 give geo:40.7,-74.
    out.Assign(Join({u"geo:", first.view(), u",", second.view()}));
}

void QR_TEXT_PAIR::FormatSmsUri(CQZ_String& out) const {
    out.Assign(Join({u"sms:", first.view(), u":", second.view()}));
}

void FormatUrlPayload(const CQZ_String& url, CQZ_String& out) {
    // A text that already starts with http, in either case, is kept as typed, so an https address
    // is not given a second scheme.
    if (StartsWithHttp(url.view()))
        out.Assign(url.view());
    else
        out.Assign(Join({u"http://", url.view()}));
}

void QR_CODE_SETTINGS::BuildPayload(CQZ_String& out) const {
    switch (kind) {
    case QR_PAYLOAD_BIZCARD: bizCard.FormatBizCard(out); return;
    case QR_PAYLOAD_MECARD: meCard.FormatMeCard(out); return;
    case QR_PAYLOAD_VCARD: vCard.FormatVCard(out); return;
    case QR_PAYLOAD_EMAIL: out.Assign(Join({u"mailto:", email.first.view()})); return;
    case QR_PAYLOAD_GEO: location.FormatGeoUri(out); return;
    case QR_PAYLOAD_TEXT: out.Assign(plainText.view()); return;
    case QR_PAYLOAD_SMS: sms.FormatSmsUri(out); return;
    case QR_PAYLOAD_TELEPHONE: out.Assign(Join({u"tel:", telephone.view()})); return;
    case QR_PAYLOAD_URL: FormatUrlPayload(url, out); return;
    default: out.Assign(u""); return;
    }
}

bool EncodeQrCodeSvg(const QR_CODE_SETTINGS& settings, std::string& svg, QR_ENCODE_ERROR* error,
                     std::string* reason) {
    // All outputs are reset first, so a failure leaves svg empty. error and reason may each be
    // null, and the fail helper tests both before writing.
    svg.clear();
    if (error != nullptr) *error = QR_ENCODE_OK;
    if (reason != nullptr) reason->clear();
    const auto fail = [&](QR_ENCODE_ERROR why, const std::string& text) {
        if (error != nullptr) *error = why;
        if (reason != nullptr) *reason = text;
        return false;
    };
    std::string unavailable;
    const QR_MODULE* qr = GetQrModule(&unavailable);
    if (qr == nullptr) return fail(QR_ENCODE_UNAVAILABLE, unavailable);
    CQZ_String payload;
    payload.Assign(u"");
    // A kind outside the known range is encoded as an empty payload and not reported as an error.
    if (settings.kind >= QR_PAYLOAD_BIZCARD && settings.kind <= QR_PAYLOAD_URL)
        settings.BuildPayload(payload);
    const std::string utf8 = platform::Utf16ToUtf8(payload.view());
    // The segment modes, the smallest version and the mask are the encoder's
    // choice; the level is raised as far as that version allows.
    const auto code = std::make_unique<ZV_QR_CODE>();
    const std::int32_t status = qr->encode(utf8.c_str(), ZV_QR_ECC_LOW, code.get());
    if (status == ZV_QR_TOO_LONG) return fail(QR_ENCODE_TOO_LONG, code->reason);
    // The size is checked before the loops below use it to index the modules. The encoder's own
    // reason is preferred, with a general text when it gives none.
    if (status != ZV_QR_OK || code->size <= 0 || code->size > kZvQrMaxSide)
        return fail(QR_ENCODE_FAILED, code->reason[0] != '\0' ? code->reason : "the QR code encoder failed");
    // Four modules is the quiet zone the QR standard asks for on every side. The smallest code, 21
    // modules wide, so gets an extent of 21 + 2 * 4 = 29.
    constexpr int kBorder = 4;
    const int size = code->size;
    const std::string extent = std::to_string(size + 2 * kBorder);
    svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
        extent + " " + extent + "\" stroke=\"none\">\n";
    // The background has to stay the first element and the path the second, because WeldQrModules
    // takes the child at index 1 as the dark modules.
    svg += "\t<rect width=\"" + extent + "\" height=\"" + extent + "\" fill=\"#FFFFFF\"/>\n";
    svg += "\t<path d=\"";
    bool first = true;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Cells are stored row by row: in a code 21 wide, column 3 of row 2 is at 2 * 21 + 3 =
            // 45.
            if (code->modules[y * size + x] == 0) continue;
            if (!first) svg += ' ';
            first = false;
            // Each dark cell becomes a closed square of side 1, moved in by the border: the cell
            // at 0, 0 is written as M4,4h1v1h-1z. All squares share one path, which the dialog
            // later breaks apart and unites.
            svg += 'M';
            svg += std::to_string(x + kBorder);
            svg += ',';
            svg += std::to_string(y + kBorder);
            svg += "h1v1h-1z";
        }
    }
    svg += "\" fill=\"#000000\"/>\n</svg>\n";
    return true;
}
