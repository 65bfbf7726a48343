#pragma once
// A "COMBOBOX" drop list with rows from the string table and separator rows.
// lastError receives the answer of the last add, insert or delete.
#include "foundation/text/wide_string.h"
#include "ui/controls/control.h"

class CQZ_ControlDropList : public CQZ_Control {
public:
    // A missing string inserts an empty row.
    virtual int InsertStringById(std::uint32_t stringId, int index);
    // The new index, -1 on failure.
    virtual int InsertString(const char16_t* text, int index);
    virtual int AddStringById(std::uint32_t stringId);
    virtual int AddString(const char16_t* text);
    // -1; no list answers otherwise.
    virtual int ReservedListQuery();
    // A row of hyphens between groups of rows.
    virtual int AddSeparator();
    // The count of rows left.
    virtual int DeleteString(int index);
    // Deletes the last row when there is one; true.
    virtual bool DeleteLast();
    virtual bool ResetContent();
    virtual int GetCount();
    virtual bool SetCurSel(int index);
    virtual int FindStringExact(const char16_t* text);
    // The selected index, -1 when none; the row's text goes into `text` when
    // it is given and the text (with its terminator) fits 256 characters.
    virtual int GetCurSel(CQZ_String* text = nullptr);
    // Resizes the window to the height (the room of the open list), keeping
    // its client width.
    virtual bool SetDropHeight(int height);
    // False; no list answers otherwise.
    virtual bool ReservedListHook();

private:
    int Remember(platform::LRESULT answer);
};
