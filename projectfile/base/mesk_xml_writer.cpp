/*
 * Routes doubles and floats through the shared formatters, with AddFloat going to WriteFloat so
 * 0.1f stays "0.1".
 */
#include "projectfile/base/mesk_xml_writer.h"

#include "projectfile/base/mesk_numbers.h"

void CQZ_MivoMeskXmlWriter::WriteDouble(double value) {
    AddText(FormatMeskDouble(value).c_str());
}

void CQZ_MivoMeskXmlWriter::WriteFloat(float value) {
    AddText(FormatMeskFloat(value).c_str());
}

CQZ_XmlWriter& CQZ_MivoMeskXmlWriter::AddFloat(float value) {
    WriteFloat(value);
    return *this;
}
