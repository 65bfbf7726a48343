// The attribute values every element of versions 4 to 6 writes the same way.
#include "foundation/xml/xml_writer.h"
#include "projectfile/v456/v456_elements.h"

// The leading space lets calls follow one another inside an open start tag. The name is written as
// it stands, so it must already be a valid attribute name.
void WriteAttributeDouble(CQZ_XmlWriter& writer, const char* name, double value) {
    writer << " " << name << "=\"";
    writer.WriteDouble(value);
    writer << "\"";
}

void WriteAttributeInt(CQZ_XmlWriter& writer, const char* name, std::int32_t value) {
    writer << " " << name << "=\"";
    writer.AddInt32(value) << "\"";
}

void WriteAttributeUInt(CQZ_XmlWriter& writer, const char* name, std::uint32_t value) {
    writer << " " << name << "=\"";
    writer.AddUInt32(value) << "\"";
}

// Both words are plain letters and need no escaping.
void WriteAttributeBool(CQZ_XmlWriter& writer, const char* name, bool value) {
    writer << " " << name << "=\"" << (value ? "true" : "false") << "\"";
}
