#pragma once
// A gradient fill of a design object: its kind, geometry and colour stops.
class CQZ_MivoGradient {
public:
    virtual ~CQZ_MivoGradient() = default;
};
