#pragma once
// The text tools' view of objects: the tool id for each kind of text, and
// the text an object stands for under the pointer.
#include <cstdint>

class CQZ_MivoObject;
class CQZ_MivoObjectGroupText;

// The text tool of the object's kind of text (2 straight, 3 vertical, 4 on a
// path, 29 arched); -1 for an object that is not a text.
std::int32_t TextToolOf(const CQZ_MivoObject* object);
// The object as a text (type 8); null otherwise.
CQZ_MivoObjectGroupText* AsText(CQZ_MivoObject* object);
// The text the object stands for: a text itself, or the text of a
// text-on-path group; with linkedPath also the text linked to a path object.
CQZ_MivoObjectGroupText* ResolveText(CQZ_MivoObject* object, bool linkedPath);
