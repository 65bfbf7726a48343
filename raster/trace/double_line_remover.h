#pragma once
// Removal of near-duplicate paths from a traced shape. The shape operations
// provide it; the tracer asks for it only when a tolerance is set, and skips
// the step while none is installed.
class CQZ_MivoObject;

class CQZ_DoubleLineRemover {
public:
    virtual ~CQZ_DoubleLineRemover() = default;
    // Removes from object's paths those lying within tolerance of another.
    virtual void RemoveDoubleLines(CQZ_MivoObject* object, double tolerance) = 0;
};

// The remover in force; null until one is installed.
CQZ_DoubleLineRemover* GetDoubleLineRemover();
// Installs remover (null uninstalls); returns the one it replaces.
CQZ_DoubleLineRemover* InstallDoubleLineRemover(CQZ_DoubleLineRemover* remover);
