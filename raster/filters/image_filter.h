#pragma once
// CQZ_ImageFilter: the base of the picture filters. A user builds a filter,
// sets its public settings, runs it once (mostly through the filter's own
// ApplyTo (source, target)) and drops it. Settings a user changes through
// SetSetting fire `changed` only when the value really differs.
//
// Pictures are CQZ_Image: rows top down without gaps; 8-bit grey, 24-bit
// R, G, B, 32-bit R, G, B, A. The grey of a colour pixel is (R + G + B) / 3.
#include <cstdint>
#include <string>

#include "foundation/system/multicast_event.h"
#include "model/kinds/picture.h"

class CQZ_XmlWriter;
struct CQZ_XmlElement;

class CQZ_ImageFilter {
public:
    CQZ_ImageFilter() = default;
    explicit CQZ_ImageFilter(std::u16string name) : displayName(std::move(name)) {}
    CQZ_ImageFilter(const CQZ_ImageFilter&) = delete;
    CQZ_ImageFilter& operator=(const CQZ_ImageFilter&) = delete;
    virtual ~CQZ_ImageFilter() = default;

    // A new filter of the same class with the settings its class copies; the
    // caller owns it.
    virtual CQZ_ImageFilter* Clone() const;
    // Filters the picture in place.
    virtual bool Apply(CQZ_Image* image);
    // No filter makes windows of its own; the answers are each class's.
    virtual bool CreateControls() { return true; }
    virtual bool DestroyControls() { return true; }
    virtual bool OnCommand(int /*id*/) { return false; }
    virtual bool OnNotify() { return false; }
    virtual bool OnScroll(int /*code*/, void* /*source*/) { return false; }
    // Settings as attributes: ReadXml takes each attribute present (C
    // numbers, base 0 for integers; an empty value is 0); WriteXml continues
    // an attribute the caller has open with `" name="value` per setting.
    virtual bool ReadXml(const CQZ_XmlElement* element);
    virtual bool WriteXml(CQZ_XmlWriter* writer);

    // Stores the value and fires `changed` when it differs from the field.
    template <class T>
    bool SetSetting(T& field, T value) {
        if (field == value) return false;
        field = value;
        changed.Fire(this);
        return true;
    }

    TQZ_Event<CQZ_ImageFilter*> changed;
    std::u16string displayName;

protected:
    // Helpers for the attribute readers and writers of the classes.
    static void ReadIntAttribute(const CQZ_XmlElement* element, const char* name, int& value);
    static void ReadDoubleAttribute(const CQZ_XmlElement* element, const char* name, double& value);
    static void WriteIntAttribute(CQZ_XmlWriter* writer, const char* name, int value);
    static void WriteDoubleAttribute(CQZ_XmlWriter* writer, const char* name, double value);
};

// target = left x right for row-major 3 x 3 matrices (target may be either).
void MultiplyMatrix3x3Into(const double left[9], const double right[9], double target[9]);

namespace image_filter_detail {

// A picture of a depth the filters handle whose buffer holds all its rows
// (an empty picture counts: there is nothing to do on it).
inline bool UsableDepth(const CQZ_Image& image) {
    return image.bitsPerPixel == 8 || image.bitsPerPixel == 24 || image.bitsPerPixel == 32;
}
inline bool Whole(const CQZ_Image& image) {
    return UsableDepth(image) && image.pixels.size() >= image.ExpectedBytes();
}
// Source and target of an ApplyTo: same size, both whole.
inline bool Matching(const CQZ_Image& source, const CQZ_Image& target) {
    return Whole(source) && Whole(target) && source.width == target.width &&
           source.height == target.height;
}
inline std::size_t PixelCount(const CQZ_Image& image) {
    return std::size_t(image.width) * image.height;
}

}  // namespace image_filter_detail
