#pragma once
// Steps the tools take on the mat view's surfaces during a drag or a hover:
// the back buffer (the window's buffer, screenSurface) restored from the
// object image (the design without overlays, editSurface), an object drawn
// highlighted over it, the selection overlay drawn, and the result shown.
class CQZ_MivoControlMatUI;
class CQZ_MivoObject;

// The whole back buffer from the object image, the rulers over it.
void RestoreBackBuffer(CQZ_MivoControlMatUI& view);
// The object outlined in the hover highlight (with the view transform).
void DrawHighlightedObject(CQZ_MivoControlMatUI& view, CQZ_MivoObject* object);
// Restores the back buffer, draws the object highlighted (when given) and
// the selection overlay, and presents the window.
void ShowObjectImage(CQZ_MivoControlMatUI& view, CQZ_MivoObject* highlighted);
