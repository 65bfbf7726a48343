#pragma once
// The XML writer of project and undo files: CQZ_XmlWriter with doubles and
// floats in the files' one number form (projectfile/base/mesk_numbers.h).
// Like its base it writes beside the target and replaces the old file only
// in Close, after every byte was written and flushed.
#include "foundation/xml/xml_writer.h"

class CQZ_MivoMeskXmlWriter : public CQZ_XmlWriter {
public:
    void WriteDouble(double value) override;
    void WriteFloat(float value) override;
    // The base writes a float as the double it widens to.
    CQZ_XmlWriter& AddFloat(float value) override;
};
