#pragma once
// An SVG element factory whose paths keep their commands as SVG path data
// ("M x y L x y C ..."), numbers in the "C" locale, so a test can write them
// into a document of its own.
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "model/services/svg_export.h"

namespace service_fakes {

class FakeSvgPath : public CQZ_SvgPathRecord {
public:
    void SetStyle(int kind, uint32_t colour) override {
        styleKind = kind;
        colourRef = colour;
    }
    void AddMoveTo(double x, double y) override { Add('M', {x, y}); }
    void AddLineTo(double x, double y) override { Add('L', {x, y}); }
    void AddCubicCurve(double x1, double y1, double x2, double y2, double x, double y) override {
        Add('C', {x1, y1, x2, y2, x, y});
    }

    // "#rrggbb" of the 0x00BBGGRR colour.
    std::string FillText() const {
        static const char* digits = "0123456789abcdef";
        std::string text = "#";
        for (int shift : {0, 8, 16}) {
            const unsigned byte = (colourRef >> shift) & 0xffu;
            text += digits[byte >> 4];
            text += digits[byte & 15u];
        }
        return text;
    }

    int styleKind = -1;
    uint32_t colourRef = 0;
    std::string data;  // the path data
    int commands = 0;

private:
    void Add(char command, std::initializer_list<double> values) {
        if (!data.empty()) data += ' ';
        data += command;
        for (double value : values) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            data += ' ';
            data.append(buffer, end);
        }
        ++commands;
    }
};

class FakeSvgGroup : public CQZ_SvgGroupRecord {
public:
    void TakeElement(std::unique_ptr<CQZ_SvgElementRecord> element) override {
        elements.push_back(std::move(element));
    }
    std::vector<std::unique_ptr<CQZ_SvgElementRecord>> elements;
};

class FakeSvgFactory : public CQZ_SvgElementFactory {
public:
    std::unique_ptr<CQZ_SvgPathRecord> NewPath() override {
        return std::make_unique<FakeSvgPath>();
    }
    std::unique_ptr<CQZ_SvgGroupRecord> NewGroup() override {
        return std::make_unique<FakeSvgGroup>();
    }
};

inline const FakeSvgPath& AsPath(const std::unique_ptr<CQZ_SvgElementRecord>& element) {
    return static_cast<const FakeSvgPath&>(*element);
}

}  // namespace service_fakes
