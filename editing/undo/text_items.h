#pragma once
// The undo items of whole texts: any change of a text's content or format
// (type 13, a full copy before and the text after), a change of an arch
// text's radius, angle and arch type (type 15), and a change of a text's
// justification and justify record (type 18), which the text's own element
// does not carry.
#include <cstdint>
#include <memory>

#include "editing/undo/object_items.h"
#include "model/text/text_justify_format.h"

class CQZ_MivoObjectGroupText;

class CQZ_UndoActionItem_Mivo_EditText : public CQZ_UndoObjectItem {
public:
    // Made before the change: keeps a full copy of the text with its id
    // and, for a text on a path, the start length of its path.
    explicit CQZ_UndoActionItem_Mivo_EditText(CQZ_MivoObject* liveText);
    ~CQZ_UndoActionItem_Mivo_EditText() override;

    // The state is applied while the item is read, so these do nothing.
    void Undo(PROJECT_DOCUMENT*, CQZ_MivoMesk&) override {}
    void Redo(PROJECT_DOCUMENT*, CQZ_MivoMesk&) override {}
    // A text on a path also carries its start length on each side
    // ("start_length"): the text element itself does not hold it.
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    // Empties the text and reads the side of the replay direction into it
    // ("attr0" on Undo, "attr1" on Redo); a text on a path takes the side's
    // start length first and is laid out along its path again. A text that
    // is gone is left alone.
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    std::unique_ptr<CQZ_MivoObject> before;
    double beforeStartLength = 0.0;  // a text on a path only
};

class CQZ_UndoActionItem_Mivo_EditTextArchProperties : public CQZ_UndoObjectItem {
public:
    // Made before the change; the after values are read from the text when
    // the item is written.
    explicit CQZ_UndoActionItem_Mivo_EditTextArchProperties(CQZ_MivoObject* liveText);

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    struct ArchValues {
        double radius = 1.0;
        double angle = 0.0;  // degrees
        std::int32_t type = 0;
    };
    ArchValues beforeValues;
    ArchValues afterValues;

private:
    void Apply(PROJECT_DOCUMENT* document, const ArchValues& values);
};

class CQZ_UndoActionItem_Mivo_EditTextJustify : public CQZ_UndoObjectItem {
public:
    // Made before the change; the after values are read from the text when
    // the item is written.
    explicit CQZ_UndoActionItem_Mivo_EditTextJustify(CQZ_MivoObject* liveText);

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    struct JustifyValues {
        std::int32_t justification = 0;  // TEXT_JUSTIFICATION
        TEXT_JUSTIFY_FORMAT format;
    };
    JustifyValues beforeValues;
    JustifyValues afterValues;

private:
    void Apply(PROJECT_DOCUMENT* document, const JustifyValues& values);
};
