#pragma once
// The default pen library of the design library, which objects ask for the
// pen nearest to their stroke colour when they are switched to pen strokes,
// and whose pen sets the pen colour dialog shows and manages. The design
// library installs it at start-up; without one no pen is chosen.
#include <cstdint>
#include <string>

#include "foundation/system/color.h"
#include "model/object/pen_record.h"

// One pen set: named pens kept in a file of its own. A locked set is the
// program's and is not changed by the user.
class CQZ_PenSetRecord {
public:
    virtual ~CQZ_PenSetRecord() = default;
    virtual std::u16string GetName() const = 0;
    virtual void SetName(const std::u16string& name) = 0;
    virtual bool IsLocked() const = 0;
    virtual int PenCount() const = 0;
    // The pen at the index; null outside the set. The set keeps it.
    virtual const CQZ_PenRecord* PenAt(int index) const = 0;
    // A new pen (with a new unique id) of the colour and name at the end of
    // the set; the set keeps it.
    virtual const CQZ_PenRecord* AddPen(const CQZ_Color& colour, const std::u16string& name) = 0;
    // False when the set holds no pen of that unique id.
    virtual bool RenamePen(std::int32_t uniqueId, const std::u16string& name) = 0;
    virtual bool RemovePen(std::int32_t uniqueId) = 0;
    // Writes the set to its own file; false when the file was not written
    // (the old file then stays whole).
    virtual bool Save() = 0;
};

class CQZ_PenLibrary {
public:
    virtual ~CQZ_PenLibrary() = default;
    // The pen nearest to the colour, or null; the library keeps the pen.
    virtual const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) = 0;
    // In the first pen set of that exact name, the pen of that name whose
    // colour equals the given one (model and components); null when there is
    // no such set or pen. A library without named sets finds none.
    virtual const CQZ_PenRecord* FindPen(const std::u16string& /*setName*/,
                                         const CQZ_Color& /*colour*/,
                                         const std::u16string& /*penName*/) {
        return nullptr;
    }

    // The sets in their order; a library without sets has none.
    virtual int SetCount() { return 0; }
    virtual CQZ_PenSetRecord* SetAt(int /*index*/) { return nullptr; }
    // The set new pens are looked up in first; null without sets.
    virtual CQZ_PenSetRecord* CurrentSet() { return nullptr; }
    virtual void SetCurrentSet(CQZ_PenSetRecord* /*set*/) {}
    // A new, empty set of that name appended to the library, its file
    // "<name>.pens" in the library's folder (not written yet: the caller
    // saves it). The caller checks that the name can be a file name. Null
    // when the library takes no sets.
    virtual CQZ_PenSetRecord* AddSet(const std::u16string& /*name*/) { return nullptr; }
    // Deletes the set's file, then removes and frees the set. False, with
    // the set kept, when its file exists and could not be deleted.
    virtual bool RemoveSet(CQZ_PenSetRecord* /*set*/) { return false; }
};
