#pragma once
// The type codes of design objects, kept in CQZ_MivoObject::type and tested by
// the project files, the layer list and the operations that treat groups apart.
#include <cstdint>

enum CQZ_ObjectType : int32_t {
    OBJECT_TYPE_BASE = 0,  // also what a destroyed object reads
    OBJECT_TYPE_GROUP = 1,
    OBJECT_TYPE_SHAPE = 2,  // shapes, Livarot objects, freehand strokes, weed boxes
    OBJECT_TYPE_GLYPH = 5,
    OBJECT_TYPE_HILITE_BOX = 6,
    OBJECT_TYPE_TEXT = 8,  // every kind of text group
    OBJECT_TYPE_PATH = 10,
    OBJECT_TYPE_RHINESTONE = 11,
    OBJECT_TYPE_IMAGE = 13,  // images and pattern objects
    OBJECT_TYPE_FOLDER = 16,
    OBJECT_TYPE_GROUP_PATH = 17,
    OBJECT_TYPE_ROOT = 18,
    OBJECT_TYPE_PIERCE = 20,
    OBJECT_TYPE_DASH = 21,
    OBJECT_TYPE_CANVAS = 22,
    OBJECT_TYPE_NESTING_PART = 9000,  // made by the shape operations
};

// Groups and folders: the codes whose empty members are pruned and whose
// children are searched as the container's own.
inline bool IsGroupOrFolderType(int32_t type) {
    return type == OBJECT_TYPE_GROUP || type == OBJECT_TYPE_FOLDER;
}

// Containers whose transform is handed down to their children and whose
// emptied members the page prunes: groups, folders and three container codes
// of other subsystems (19, 23, 24).
inline bool IsGroupLikeType(int32_t type) {
    return type == OBJECT_TYPE_GROUP || type == OBJECT_TYPE_FOLDER || type == 19 || type == 23 ||
           type == 24;
}

// What an object does as part of a clip group ("clip").
enum CQZ_ClipMode : int32_t {
    CLIP_MODE_NONE = 0,  // "n"
    CLIP_MODE_PATH = 1,  // "p": the clipping path
    CLIP_MODE_MASK = 2,  // "m": the clipping mask
};
