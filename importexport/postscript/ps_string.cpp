/*
 * Keeps a string as one integer object per character, each in a cell of its own, and turns the
 * cells back into text, numbers or bytes on request. The cells decide; the text field is a copy
 * that can lag behind them, since SetElementChar changes a cell without touching it and GetText
 * rebuilds it. Numbers are parsed from the rebuilt text, while the byte readers walk the cells
 * directly. The two encoded classes take the cells as encoded characters and decode them afresh on
 * each GetBytes call.
 */
#include "importexport/postscript/ps_string.h"

#include <charconv>
#include <limits>

#include "foundation/codecs/ascii85.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_values.h"

namespace {

// With no active account there is no budget, and any count fits.
bool PsCharactersFit(int64_t count) {
    CQZ_PostscriptVM_Account* account = ActivePostscriptAccount();
    return !account || account->Reserve(count);
}

PS_ELEMENT_CELL* NewPsCharCell(int32_t value) {
    return new PS_ELEMENT_CELL{new CQZ_PostscriptVM_Object_Int(value), 1};
}

}  // namespace

CQZ_PostscriptVM_Object_String::CQZ_PostscriptVM_Object_String(int32_t count)
    : CQZ_PostscriptVM_Object_Array(PS_TYPE_STRING, 0) {
    // The budget is asked before a cell is allocated. A refusal leaves the string empty, which the
    // caller can see from GetCount.
    if (count <= 0 || !PsCharactersFit(count)) return;
    elements.reserve(count);
    for (int32_t i = 0; i < count; ++i) elements.push_back(NewPsCharCell(0));
}

CQZ_PostscriptVM_Object_String::CQZ_PostscriptVM_Object_String(const uint8_t* bytes, size_t length)
    : CQZ_PostscriptVM_Object_Array(PS_TYPE_STRING, 0) {
    if (!bytes || length == 0) return;
    // GetCount answers in 32 bits, so a longer input gives an empty string rather than a count
    // that wraps.
    if (!PsCharactersFit(static_cast<int64_t>(length)) ||
        length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return;
    }
    elements.reserve(length);
    for (size_t i = 0; i < length; ++i) elements.push_back(NewPsCharCell(bytes[i]));
    text.assign(reinterpret_cast<const char*>(bytes), length);
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_String::CopyInto(
    CQZ_PostscriptVM_Object* destination) {
    if (!destination || destination->typeCode != PS_TYPE_STRING) return nullptr;
    auto* target = static_cast<CQZ_PostscriptVM_Object_String*>(destination);
    // Both refusals come before the first write, so a null answer leaves the destination as it
    // was.
    if (target->elements.size() < elements.size()) return nullptr;
    target->CloneElementsFrom(*this);
    auto* result = new CQZ_PostscriptVM_Object_String;
    result->ShareCells(*this, 0, GetCount());
    return result;
}

std::string CQZ_PostscriptVM_Object_String::GetText() {
    text.clear();
    for (const PS_ELEMENT_CELL* cell : elements) {
        // A cell holding 0 is still a character; only a cell without an object ends the text. A
        // string made with count 3 has an empty text field, yet GetText returns three zero bytes.
        if (!cell->object) break;
        text.push_back(static_cast<char>(cell->object->GetInt()));
    }
    return text;
}

bool CQZ_PostscriptVM_Object_String::SetText(const char* newText) {
    const std::string value = newText ? newText : "";
    for (size_t i = 0; i < value.size(); ++i) {
        // Going through int8_t gives the same sign on platforms where plain char is unsigned.
        const auto character = static_cast<int32_t>(static_cast<int8_t>(value[i]));
        if (i >= elements.size()) {
            elements.push_back(NewPsCharCell(character));
        } else if (elements[i]->object) {
            // The integer is changed in place, so strings sharing this cell see the new character.
            elements[i]->object->SetInt(character);
        } else {
            elements[i]->object = new CQZ_PostscriptVM_Object_Int(character);
        }
    }
    // Setting "xy" on "abcde" leaves "xy" here, while the cells, and so the next GetText, hold
    // "xycde".
    text = value;
    return true;
}

int32_t CQZ_PostscriptVM_Object_String::GetInt() {
    return ParsePostscriptLeadingInt(GetText());
}

double CQZ_PostscriptVM_Object_String::GetReal() {
    return ParsePostscriptLeadingReal(GetText());
}

std::vector<uint8_t> CQZ_PostscriptVM_Object_String::GetBytesTerminated() const {
    std::vector<uint8_t> bytes;
    for (const PS_ELEMENT_CELL* cell : elements) {
        if (!cell->object) break;
        // The cast undoes the sign: a stored -23 comes out as 233 again.
        bytes.push_back(static_cast<uint8_t>(cell->object->GetInt()));
    }
    return bytes;
}

bool CQZ_PostscriptVM_Object_String::GetBytes(std::vector<uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(elements.size());
    for (const PS_ELEMENT_CELL* cell : elements) {
        // An empty cell counts as a zero byte instead of ending the data, so the result has
        // exactly GetCount bytes.
        bytes.push_back(static_cast<uint8_t>(cell->object ? cell->object->GetInt() : 0));
    }
    return true;
}

bool CQZ_PostscriptVM_Object_String::SetElementChar(int32_t index, int32_t value) {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return false;
    // 200 is stored as -56, and 300 loses its high bits and is stored as 44.
    const auto character = static_cast<int32_t>(static_cast<int8_t>(value));
    PS_ELEMENT_CELL* cell = elements[index];
    if (cell->object) {
        cell->object->SetInt(character);
    } else {
        cell->object = new CQZ_PostscriptVM_Object_Int(character);
    }
    return true;
}

CQZ_PostscriptVM_Object_String* CQZ_PostscriptVM_Object_String::GetInterval(int32_t index,
                                                                            int32_t count) {
    // The sum is taken in 64 bits so that two large arguments cannot wrap past the check. An index
    // equal to the count is valid with a count of 0.
    if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > GetCount()) return nullptr;
    // The interval is a plain string even when taken from an encoded one, so its GetBytes returns
    // the characters undecoded.
    auto* interval = new CQZ_PostscriptVM_Object_String;
    interval->ShareCells(*this, index, count);
    return interval;
}

namespace {

int HexDigitValue(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool CQZ_PostscriptVM_Object_StringHexData::GetBytes(std::vector<uint8_t>& bytes) {
    bytes.clear();
    const std::vector<uint8_t> digits = GetBytesTerminated();
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigitValue(digits[i]);
        const int low = i + 1 < digits.size() ? HexDigitValue(digits[i + 1]) : 0;
        // A pair with a bad digit ends the decoding and is dropped whole; the bytes before it
        // stay. "4865A" gives 48, 65 and A0, and "48G5" only 48.
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

bool CQZ_PostscriptVM_Object_StringAscii85::GetBytes(std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t> characters = GetBytesTerminated();
    return DecodeAscii85Characters(characters.data(), characters.size(), bytes);
}

// The opening "<~" must already be gone, because its "~" would end the data at once. On failure
// the caller's bytes are left unchanged.
bool DecodeAscii85Characters(const uint8_t* data, size_t length, std::vector<uint8_t>& bytes) {
    std::string kept;
    // A "z" is one kept character but decodes to four bytes, which the five-to-four ratio misses:
    // "zz" alone would get (2 + 4) / 5 * 4 = 4 bytes for the 8 it needs.
    size_t zeroGroups = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = data[i];
        // "~>" ends the data; its ">" lies inside the range of encoded
        // characters and would otherwise join the last group.
        if (c == '~') break;
        if ((c >= '!' && c <= 'u') || c == 'z') {
            kept.push_back(static_cast<char>(c));
            if (c == 'z') ++zeroGroups;
        }
    }
    // Room for every group, four bytes for each "z" besides.
    std::vector<uint8_t> decoded((kept.size() + 4) / 5 * 4 + 4 * zeroGroups);
    const int written = DecodeAscii85(kept.data(), kept.size(), decoded.data(), decoded.size());
    if (written <= 0) return false;
    decoded.resize(static_cast<size_t>(written));
    bytes = std::move(decoded);
    return true;
}
