// The tablet's pairing and cut-job commands and the cut-session document.
#include "device/localnet/local_network_command.h"

#include <cctype>
#include <random>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "foundation/codecs/base64.h"
#include "foundation/codecs/crypto.h"
#include "foundation/text/wide_string.h"
#include "foundation/xml/xml_reader.h"
#include "platform/text/c_locale.h"

namespace {

// The cutter list that holds every model the program offers.
constexpr std::int32_t kOfferedCuttersListId = 100;

// Takes exactly four ASCII digits: "0042" passes, "42" and "+123" do not. CodeNumber relies on
// this, since the number conversion would throw on text without digits.
bool IsFourDigitCode(const std::string& text) {
    if (text.size() != 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// A command type without its own parsing refuses every payload, and CreateLocalNetworkCommand then
// answers null.
bool CQZ_MivoLocalNetworkCommand::Parse(const std::uint8_t*, std::int32_t) {
    return false;
}

// The result lies between 0 and 9999 and may be shorter than four digits: 1427 gives 9989 + 13 =
// 10002, so 2.
std::uint32_t PairingCompanionNumber(std::uint32_t code) {
    return (code * 7u + 13u) % 10000u;
}

// Hashes the code, its companion number and the password run together, without padding or
// separators: code 1427 with password "ab" hashes "14272ab". Both ends must build the same text. A
// null password counts as none, and an empty result means that the hash failed.
std::string PairingDigest(std::uint32_t code, const char16_t* password) {
    std::u16string text;
    for (char c : std::to_string(code)) text.push_back(static_cast<char16_t>(c));
    for (char c : std::to_string(PairingCompanionNumber(code))) text.push_back(static_cast<char16_t>(c));
    if (password) text += password;
    CQZ_Text8 hex = Sha256HexOfText(text.c_str());
    if (!hex) return {};
    std::string digest(hex.get());
    for (char& c : digest) c = platform::AsciiLower(c);
    return digest;
}

// The first four bytes are the code and all the rest is the digest. Success says only that the
// payload was long enough: the digits are checked in CodeNumber and the digest in Verify.
bool CQZ_MivoLocalNetworkCommand_Auth::Parse(const std::uint8_t* payload, std::int32_t length) {
    if (!payload || length < 10) return false;
    const char* text = reinterpret_cast<const char*>(payload);
    codeText.assign(text, 4);
    digestText.assign(text + 4, static_cast<std::size_t>(length) - 4);
    verifyRequest = 0;
    return true;
}

// Code 0 asks for a random one from 1000 to 9999, which has four digits without padding, as
// CodeNumber needs to read it back. The fields change only after the digest is made, so a failure
// leaves the earlier pair in place.
bool CQZ_MivoLocalNetworkCommand_Auth::ComputeDigest(const char16_t* password, std::uint32_t code) {
    if (code == 0) {
        std::random_device device;
        code = 1000 + device() % 9000;
    }
    std::string digest = PairingDigest(code, password);
    if (digest.empty()) return false;
    codeText = std::to_string(code);
    digestText = std::move(digest);
    return true;
}

// 0 stands for "no usable code", so a code text of "0000" is refused by Verify as well.
std::uint32_t CQZ_MivoLocalNetworkCommand_Auth::CodeNumber() const {
    return IsFourDigitCode(codeText) ? static_cast<std::uint32_t>(std::stoul(codeText)) : 0;
}

bool CQZ_MivoLocalNetworkCommand_Auth::Verify(const char16_t* password) const {
    const std::uint32_t code = CodeNumber();
    if (code == 0) return false;
    const std::string expected = PairingDigest(code, password);
    // The comparison is exact, so the digest must arrive in lower case. The test for empty keeps a
    // failed hash from matching an empty digest.
    return !expected.empty() && expected == digestText;
}

// The first cutter in list order whose company matches exactly, case included. The result is the
// list's own pointer, not a copy.
CQZ_MivoCutter* FindOfferedCutterByCompany(const std::u16string& company) {
    CUTTER_LIST* list = FindCutterListById(kOfferedCuttersListId);
    if (!list) return nullptr;
    for (CQZ_MivoCutter* cutter : list->cutters) {
        if (cutter && std::u16string_view(cutter->company.c_str()) == company) return cutter;
    }
    return nullptr;
}

// True means that the document could be read, not that the job can be cut: the cutter may still be
// null and there may be no data blocks. The root's name is not checked, only its children's.
bool CQZ_MivoLocalNetworkCommand_CutJob::Parse(const std::uint8_t* payload, std::int32_t length) {
    cutter = nullptr;
    if (!payload || length <= 0) return false;
    CQZ_XmlReader reader;
    if (!reader.OpenMemory(payload, static_cast<std::size_t>(length))) return false;
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        CQZ_String name;
        child.GetName(name);
        if (std::u16string_view(name.c_str()) == u"mivo_cut_session") ReadSession(child);
    }
    return true;
}

// Elements count in document order. An unknown cutter ends the session there: data after it is not
// read, while blocks already added stay.
void CQZ_MivoLocalNetworkCommand_CutJob::ReadSession(const CQZ_XmlElement& session) {
    XML_CHILD_LIST children;
    session.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        CQZ_String name;
        child.GetName(name);
        const std::u16string_view view(name.c_str());
        if (view == u"cutter") {
            if (!ReadCutter(child)) return;
        } else if (view == u"data") {
            ReadData(child);
        }
    }
}

// False only when a company is named but not found. An element without a company answers true and
// leaves the cutter and model name as they were.
bool CQZ_MivoLocalNetworkCommand_CutJob::ReadCutter(const CQZ_XmlElement& element) {
    CQZ_XmlElement company;
    if (!element.GetAttribute("company", company)) return true;
    const std::u16string companyName = company.GetTextString();
    cutter = findCutter ? findCutter(companyName) : FindOfferedCutterByCompany(companyName);
    if (!cutter) {
        modelName.clear();
        return false;
    }
    // The model is only noted: nothing on the cutter changes before the
    // user has agreed to cut the job.
    CQZ_XmlElement model;
    if (element.GetAttribute("model", model))
        modelName = model.GetTextString();
    else
        modelName.clear();
    return true;
}

// Each element with text adds one block, in document order; a missing or empty "c" adds none.
void CQZ_MivoLocalNetworkCommand_CutJob::ReadData(const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (!element.GetAttribute("c", value)) return;
    const std::u16string text = value.GetTextString();
    if (text.empty()) return;
    // Four characters at a time, ending at the first pad.
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'=') break;
        // A character outside ASCII becomes "?", which is no Base64 letter. Cutting it to its low
        // byte could turn it into a valid one: U+0141 would become "A".
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    CQZ_ByteVector bytes;
    Base64DecodeCounted(ascii.data(), ascii.size(), bytes);
    dataBlocks.emplace_back(bytes.begin(), bytes.end());
}
