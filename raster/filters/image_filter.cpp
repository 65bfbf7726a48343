/*
 * Gives filters their neutral defaults: a clone that carries over just the display name, and an
 * Apply and XML pair that report success without changing anything. The helpers move single
 * settings between fields and XML attributes.
 */
#include "raster/filters/image_filter.h"

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"

CQZ_ImageFilter* CQZ_ImageFilter::Clone() const {
    return new CQZ_ImageFilter(displayName);
}

bool CQZ_ImageFilter::Apply(CQZ_Image*) {
    return true;
}

bool CQZ_ImageFilter::ReadXml(const CQZ_XmlElement*) {
    return true;
}

bool CQZ_ImageFilter::WriteXml(CQZ_XmlWriter*) {
    return true;
}

void CQZ_ImageFilter::ReadIntAttribute(const CQZ_XmlElement* element, const char* name,
                                       int& value) {
    CQZ_XmlElement attribute;
    // An absent attribute leaves the value as the caller set it, so defaults survive; a present
    // one replaces it.
    if (element != nullptr && element->GetAttribute(name, attribute)) value = attribute.GetInt(0);
}

void CQZ_ImageFilter::ReadDoubleAttribute(const CQZ_XmlElement* element, const char* name,
                                          double& value) {
    CQZ_XmlElement attribute;
    if (element != nullptr && element->GetAttribute(name, attribute))
        value = attribute.GetDouble(0.0);
}

void CQZ_ImageFilter::WriteIntAttribute(CQZ_XmlWriter* writer, const char* name, int value) {
    if (writer == nullptr) return;
    // Closes the quote of the attribute before and stays inside its own value: after `a="1`,
    // writing b as 2 gives `a="1" b="2`.
    writer->AddText("\" ").AddText(name).AddText("=\"");
    writer->WriteInt32(value);
}

void CQZ_ImageFilter::WriteDoubleAttribute(CQZ_XmlWriter* writer, const char* name, double value) {
    if (writer == nullptr) return;
    writer->AddText("\" ").AddText(name).AddText("=\"");
    writer->WriteDouble(value);
}

void MultiplyMatrix3x3Into(const double left[9], const double right[9], double target[9]) {
    // Sums are gathered apart because target may be left or right, whose entries are needed again
    // for later sums.
    double product[9];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += left[r * 3 + k] * right[k * 3 + c];
            product[r * 3 + c] = sum;
        }
    }
    for (int i = 0; i < 9; ++i) target[i] = product[i];
}
