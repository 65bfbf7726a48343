#pragma once
// Flags of the attachment operations of CQZ_MivoObject.

// Flags of CQZ_MivoObject::RemoveAttachments.
enum : int {
    REMOVE_RHINESTONE = 1,
    REMOVE_LATTICE = 2,
    REMOVE_LINE_FILL = 4,
    REMOVE_PIERCE = 8,
    REMOVE_ALL_ATTACHMENTS = 0xffff,
    REMOVE_ALL_BUT_RHINESTONE = 0xfffe,
};

// Flags of CQZ_MivoObject::GetCutObject.
enum : int {
    CUT_OBJECT_SKIP_PRINTCUT_CUT = 2,
    CUT_OBJECT_SKIP_PRINTCUT_PRINT = 4,
    CUT_OBJECT_DETACH = 0x10,
};
