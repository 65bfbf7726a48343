#pragma once
// The streaming scan that the preview, help and spool readers share: a
// project file is read only as far as the first element of one name.
#include "foundation/files/file_path.h"
#include "foundation/xml/xml_sax_reader.h"

// Opens the file in the reader and reads start tags up to the first element
// of that name (at any depth); null when the file cannot be opened, has no
// such element or breaks off before it. Valid while the reader is.
const XML_SAX_ELEMENT* FindFirstElement(CQZ_XmlReaderSAX& reader, const CQZ_FilePath& path,
                                        const char* name);
