#include "dialogs/generators/qr_code_payload.h"

#include <qrcodegen.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "platform/text/utf.h"

namespace {

// The card formats read ';' as the end of a field and ',' or ':' as
// separators inside one: a backslash before such a character (and before a
// backslash) keeps it in the field.
std::u16string EscapeDocomo(const CQZ_String& field) {
    std::u16string out;
    for (char16_t c : field.view()) {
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
        case u'\r': break;
        default: out += c;
        }
    }
    return out;
}

std::u16string Join(std::initializer_list<std::u16string_view> parts) {
    std::u16string out;
    for (std::u16string_view part : parts) out += part;
    return out;
}

bool StartsWithHttp(std::u16string_view text) {
    static constexpr char16_t kHttp[] = u"http";
    if (text.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kHttp[i]) return false;
    }
    return true;
}

}  // namespace

void QR_CONTACT_INFO::FormatBizCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeDocomo(field); };
    out.Assign(Join({u"BIZCARD:", u"N:", e(firstName), u";X:", e(lastName), u";", u"T:", e(title),
                     u";", u"C:", e(company), u";", u"A:", e(street), u",", e(city), u",", e(state),
                     u" ", e(postalCode), u";", u"B:", e(workPhone), u";", u"E:", e(email), u";",
                     u";"}));
}

void QR_CONTACT_INFO::FormatMeCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeDocomo(field); };
    out.Assign(Join({u"MECARD:", u"N:", e(firstName), u" ", e(lastName), u";", u"TEL:",
                     e(workPhone), u";", u"ADR:", e(street), u",", e(city), u",", e(state), u",",
                     e(postalCode), u",", e(country), u";", u"EMAIL:", e(email), u";", u"URL:",
                     e(website), u";", u";"}));
}

void QR_CONTACT_INFO::FormatVCard(CQZ_String& out) const {
    const auto e = [](const CQZ_String& field) { return EscapeVCard(field); };
    out.Assign(Join({u"BEGIN:VCARD\n",
                     u"VERSION:3.0\n",
                     u"N:", e(lastName), u";", e(firstName), u";;\n",
                     u"FN:", e(firstName), u" ", e(lastName), u"\n",
                     u"ORG:", e(company), u"\n",
                     u"TITLE:", e(title), u"\n",
                     u"TEL;TYPE=WORK,VOICE:", e(workPhone), u"\n",
                     u"TEL;TYPE=HOME,VOICE:", e(cellPhone), u"\n",
                     u"ADR;TYPE=WORK,PREF:;;", e(street), u";", e(city), u";", e(state), u";",
                     e(postalCode), u";", e(country), u"\n",
                     u"LABEL;TYPE=WORK,PREF:", e(street), u"\\n", e(city), u"\\,", e(state), u" ",
                     e(postalCode), u"\\n", e(country), u"\n",
                     u"EMAIL:", e(email), u"\n",
                     u"URL:", e(website), u"\n",
                     u"REV:2008-04-24T19:52:43Z\n",
                     u"END:VCARD"}));
}

void QR_TEXT_PAIR::FormatGeoUri(CQZ_String& out) const {
    out.Assign(Join({u"geo:", first.view(), u",", second.view()}));
}

void QR_TEXT_PAIR::FormatSmsUri(CQZ_String& out) const {
    out.Assign(Join({u"sms:", first.view(), u":", second.view()}));
}

void FormatUrlPayload(const CQZ_String& url, CQZ_String& out) {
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

bool EncodeQrCodeSvg(const QR_CODE_SETTINGS& settings, std::string& svg, QR_ENCODE_ERROR* error) {
    svg.clear();
    if (error != nullptr) *error = QR_ENCODE_OK;
    CQZ_String payload;
    payload.Assign(u"");
    if (settings.kind >= QR_PAYLOAD_BIZCARD && settings.kind <= QR_PAYLOAD_URL)
        settings.BuildPayload(payload);
    const std::string utf8 = platform::Utf16ToUtf8(payload.view());
    using qrcodegen::QrCode;
    try {
        // The segment modes, the smallest version and the mask are the
        // encoder's choice; the level is raised as far as that version allows.
        const QrCode code = QrCode::encodeText(utf8.c_str(), QrCode::Ecc::LOW);
        constexpr int kBorder = 4;
        const int size = code.getSize();
        const std::string extent = std::to_string(size + 2 * kBorder);
        svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
              extent + " " + extent + "\" stroke=\"none\">\n";
        svg += "\t<rect width=\"" + extent + "\" height=\"" + extent + "\" fill=\"#FFFFFF\"/>\n";
        svg += "\t<path d=\"";
        bool first = true;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (!code.getModule(x, y)) continue;
                if (!first) svg += ' ';
                first = false;
                svg += 'M';
                svg += std::to_string(x + kBorder);
                svg += ',';
                svg += std::to_string(y + kBorder);
                svg += "h1v1h-1z";
            }
        }
        svg += "\" fill=\"#000000\"/>\n</svg>\n";
    } catch (const qrcodegen::data_too_long&) {
        svg.clear();
        if (error != nullptr) *error = QR_ENCODE_TOO_LONG;
        return false;
    }
    return !svg.empty();
}
