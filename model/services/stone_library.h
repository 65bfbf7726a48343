#pragma once
// The stones of the design library's rhinestone library (RHINESTONE_LIBRARY),
// as the rhinestone objects ask for their pictures: the design object of a
// stone, which they copy, and its name. The library installs the service at
// start-up; without it the stones keep the pictures they have.
#include <string>
#include <vector>

class CQZ_MivoObject;
struct RHINESTONE_LIBRARY_ENTRY;

class CQZ_StoneLibraryService {
public:
    virtual ~CQZ_StoneLibraryService() = default;
    // The stone's object, owned by the library; null when it has none.
    virtual CQZ_MivoObject* GetStoneObject(const RHINESTONE_LIBRARY_ENTRY* stone) = 0;
    // The stone's name: the file it came from, such as "Stone Round.svg".
    virtual std::u16string GetStoneName(const RHINESTONE_LIBRARY_ENTRY* stone) = 0;
    // The stones of the default library (the first of kind 0) in order;
    // empty when it has none. A service without libraries answers none.
    virtual std::vector<const RHINESTONE_LIBRARY_ENTRY*> GetDefaultStones() { return {}; }
};

// The caller keeps ownership; null removes the service.
