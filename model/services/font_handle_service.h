#pragma once
// GDI font handles that the user interface makes from a font record's
// description. The record only deletes them (when its description changes or
// it is freed), through this service, which the window system's GDI installs.
// Without a service no handle can have been made, so there is none to delete.
using FONT_HANDLE = void*;

class CQZ_FontHandleService {
public:
    virtual ~CQZ_FontHandleService() = default;
    virtual void DeleteFontHandle(FONT_HANDLE handle) = 0;
};

// The caller keeps ownership; null removes the service.
