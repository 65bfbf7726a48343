#pragma once
// The QR code generator's settings, the text each payload kind carries and
// the step that turns the settings into the SVG drawing of the QR code.
#include <cstdint>
#include <string>

#include "foundation/text/wide_string.h"

// A contact as the three card formats carry it.
struct QR_CONTACT_INFO {
    CQZ_String firstName;
    CQZ_String lastName;
    CQZ_String title;
    CQZ_String company;
    CQZ_String workPhone;
    CQZ_String cellPhone;
    CQZ_String email;
    CQZ_String street;
    CQZ_String city;
    CQZ_String state;
    CQZ_String postalCode;
    CQZ_String country;
    CQZ_String website;

    // The card texts. Field text is escaped as each format asks, so a ';',
    // ':' or ',' typed in a field stays inside that field.
    void FormatBizCard(CQZ_String& out) const;
    void FormatMeCard(CQZ_String& out) const;
    void FormatVCard(CQZ_String& out) const;
};

struct QR_TEXT_PAIR {
    CQZ_String first;
    CQZ_String second;

    // "geo:" latitude "," longitude; "sms:" number ":" message.
    void FormatGeoUri(CQZ_String& out) const;
    void FormatSmsUri(CQZ_String& out) const;
};

// The web address: the text when it starts with "http" in any case,
// otherwise "http://" before it.
void FormatUrlPayload(const CQZ_String& url, CQZ_String& out);

enum QR_PAYLOAD_KIND : std::int32_t {
    QR_PAYLOAD_BIZCARD = 0,
    QR_PAYLOAD_MECARD = 1,
    QR_PAYLOAD_VCARD = 2,
    QR_PAYLOAD_EMAIL = 3,
    QR_PAYLOAD_GEO = 4,
    QR_PAYLOAD_TEXT = 5,
    QR_PAYLOAD_SMS = 6,
    QR_PAYLOAD_TELEPHONE = 7,
    QR_PAYLOAD_URL = 8,
};

struct QR_CODE_SETTINGS {
    QR_CONTACT_INFO bizCard;
    QR_CONTACT_INFO meCard;
    QR_CONTACT_INFO vCard;
    QR_TEXT_PAIR email;     // address, message
    QR_TEXT_PAIR location;  // latitude, longitude
    CQZ_String plainText;
    QR_TEXT_PAIR sms;  // number, message
    CQZ_String telephone;
    CQZ_String url;
    double width = 1.0;   // inches
    double height = 1.0;  // inches
    std::int32_t kind = QR_PAYLOAD_URL;

    // The payload of the kind; empty for a kind outside 0..8.
    void BuildPayload(CQZ_String& out) const;
};

// Why EncodeQrCodeSvg made no picture.
enum QR_ENCODE_ERROR : std::int32_t {
    QR_ENCODE_OK = 0,
    QR_ENCODE_TOO_LONG = 1,     // more than a version-40 code holds
    QR_ENCODE_UNAVAILABLE = 2,  // the encoder's module could not be loaded
    QR_ENCODE_FAILED = 3,       // the encoder failed otherwise (no memory)
};

// The settings' payload as UTF-8, encoded at level LOW (raised as far as the
// chosen version allows) and drawn as SVG with a border of 4 modules: a
// white rectangle over the picture, then one black path of one square per
// dark module. False (the text empty) when the payload does not fit or the
// encoder could not run, with the encoder's or loader's words in `reason`.
bool EncodeQrCodeSvg(const QR_CODE_SETTINGS& settings, std::string& svg,
                     QR_ENCODE_ERROR* error = nullptr, std::string* reason = nullptr);
