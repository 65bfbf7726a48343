#pragma once
// Making a new design object from its type code and sub-type, for the readers
// that find an object's kind as numbers: one table names every kind that a
// code can choose. A code or sub-type that no kind has makes nothing, so a
// reader refuses it instead of guessing a class.
#include <cstdint>
#include <memory>
#include <span>

class CQZ_MivoObject;

// One kind the factory makes: the codes that a made object reports
// (`type`, ObjectSubType) and how to make it.
struct OBJECT_FACTORY_ENTRY {
    std::int32_t type = 0;     // OBJECT_TYPE_*
    std::int32_t subType = 0;  // the text kind of texts (TEXT_KIND_*); 0 for every other kind
    std::unique_ptr<CQZ_MivoObject> (*make)() = nullptr;
};

// Every kind the factory makes, one entry each, no two with the same codes.
std::span<const OBJECT_FACTORY_ENTRY> ObjectFactoryEntries();

// A new object of the kind, as its class makes it without arguments; null
// for a type code or sub-type that no entry has.
std::unique_ptr<CQZ_MivoObject> CreateObject(std::int32_t type, std::int32_t subType = 0);

// The sub-type the object reports: its text kind for a text, 0 for any other
// object.
std::int32_t ObjectSubType(const CQZ_MivoObject& object);
