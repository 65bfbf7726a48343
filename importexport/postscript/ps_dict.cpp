/*
 * Implements dictionaries as a sorted map from key text to an owned object, with a small bit
 * filter in front that answers many failed lookups without searching the map. Put, Replace and
 * InstallEntry take over the caller's reference to the value, while Lookup lends the stored object
 * without adding one. Code that adds a key must also call NoteKey, or Lookup will not find it.
 * Like arrays, dictionaries are listed in their account while they live.
 */
#include "importexport/postscript/ps_dict.h"

#include <string>

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_trace.h"

CQZ_PostscriptVM_Object_Dict::CQZ_PostscriptVM_Object_Dict(const char* name)
    : CQZ_PostscriptVM_Object(PS_TYPE_DICT), serial(NextPostscriptDictSerial()) {
    if (name && *name) {
        text = name;
    } else {
        // A nameless dictionary is called after its serial: serial 7 gives "_7".
        text.assign(1, '_');
        text.append(std::to_string(serial));
    }
    PS_TRACE("CREATED DICT: %u; %s", serial, text.c_str());
    if (CQZ_PostscriptVM_Account* owner = CountedIn()) owner->containers.insert(this);
}

CQZ_PostscriptVM_Object_Dict::~CQZ_PostscriptVM_Object_Dict() {
    if (CQZ_PostscriptVM_Account* owner = CountedIn()) owner->containers.erase(this);
    CQZ_PostscriptVM_Object_Dict::Clear();
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Dict::Copy() {
    // The copy is empty and bears the same name, but draws a serial of its own.
    return new CQZ_PostscriptVM_Object_Dict(text.c_str());
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Dict::CopyInto(
    CQZ_PostscriptVM_Object* destination) {
    if (!destination || destination->typeCode != PS_TYPE_DICT) return nullptr;
    auto* target = static_cast<CQZ_PostscriptVM_Object_Dict*>(destination);
    if (target == this) return target;
    // Put takes over a reference, so each value is retained for the target. Equal keys are
    // overwritten, and the target's other entries stay.
    for (const auto& [key, value] : entries) target->Put(key.c_str(), RetainObject(value));
    return target;
}

void CQZ_PostscriptVM_Object_Dict::Clear() {
    // Values may hold this dictionary's last reference holder: detach first.
    std::map<std::string, CQZ_PostscriptVM_Object*> old;
    old.swap(entries);
    // With no keys left, the filter may be cleared as well.
    for (uint64_t& bits : keyBits) bits = 0;
    for (auto& entry : old) ReleaseObject(entry.second);
}

bool CQZ_PostscriptVM_Object_Dict::Put(const char* key, CQZ_PostscriptVM_Object* value) {
    if (!key) return false;
    PS_TRACE("Add Dict Entry: %s into Dict %u: %s", key, serial, text.c_str());
    // For a key already present, try_emplace changes nothing, and the branch below swaps the
    // value.
    auto [slot, inserted] = entries.try_emplace(key, value);
    if (inserted) NoteKey(slot->first);
    if (!inserted) {
        CQZ_PostscriptVM_Object* old = slot->second;
        slot->second = value;
        ReleaseObject(old);
    }
    return true;
}

bool CQZ_PostscriptVM_Object_Dict::PutObject(CQZ_PostscriptVM_Object* key,
                                             CQZ_PostscriptVM_Object* value) {
    if (!key || !value) return false;
    // Only the key's text is kept, not the key object.
    const std::string keyText = key->GetText();
    return Put(keyText.c_str(), value);
}

void CQZ_PostscriptVM_Object_Dict::InstallEntry(const char* name, CQZ_PostscriptVM_Object* value) {
    if (!name || !value) return;
    entries[name] = value;
    NoteKey(name);
    // The operator learns here under which name it was installed; some operators choose their
    // behaviour by it.
    value->SetText(name);
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Dict::Lookup(const std::string& key,
                                                              uint32_t keyBit) const {
    // The upper part of `keyBit` picks the word and the low six bits the position: 70 means word
    // 1, bit 6. A clear bit proves the key absent; a set bit may come from another key, so the map
    // decides. The caller must pass the bit that belongs to `key`.
    if (!(keyBits[keyBit >> 6] >> (keyBit & 63) & 1)) return nullptr;
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : found->second;
}

bool CQZ_PostscriptVM_Object_Dict::Remove(const std::string& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return false;
    CQZ_PostscriptVM_Object* old = found->second;
    // The filter bit stays set, as another key may share it; a stale bit costs only a search of
    // the map.
    entries.erase(found);
    ReleaseObject(old);
    return true;
}

bool CQZ_PostscriptVM_Object_Dict::Replace(const std::string& key, CQZ_PostscriptVM_Object* value) {
    const auto found = entries.find(key);
    // A missing key is not added, and the reference to `value` then stays with the caller.
    if (found == entries.end()) return false;
    CQZ_PostscriptVM_Object* old = found->second;
    found->second = value;
    ReleaseObject(old);
    return true;
}
