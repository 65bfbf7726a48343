#pragma once
// The one record of the services that the higher libraries install for the
// object model. Each member is null until its library installs it (at
// start-up); the model reads them through ModelServices() and does without
// a service that is missing. A new service is one line of
// MODEL_SERVICE_LIST: the record, its tests and the test guard all walk it.
#include <memory>
#include <type_traits>

class CQZ_AttachmentBuilder;
class CQZ_BitmapTracer;
class CQZ_BooleanOperationFactory;
class CQZ_CurveFitter;
class CQZ_CutterList;
class CQZ_DocumentUndoManager;
class CQZ_FontContentService;
class CQZ_FontHandleService;
class CQZ_FontPreviewService;
class CQZ_OutlineOffsetService;
class CQZ_PenLibrary;
class CQZ_PrinterRecord;
class CQZ_ProjectNotesRecord;
class CQZ_SelectionSetFactory;
class CQZ_StoneLibraryService;
class CQZ_SvgElementFactory;
class CQZ_UserStrokeSet;
struct PROJECT_DOCUMENT;

// Make the record each new document (undo manager, notes) or the open
// document list (printer) owns.
using CQZ_UndoManagerFactory = std::unique_ptr<CQZ_DocumentUndoManager> (*)(PROJECT_DOCUMENT*);
using CQZ_ProjectNotesFactory = std::unique_ptr<CQZ_ProjectNotesRecord> (*)();
using CQZ_PrinterFactory = std::unique_ptr<CQZ_PrinterRecord> (*)();

// Every service once, as X(type, member); the comment names who installs it.
#define MODEL_SERVICE_LIST(X)                                                       \
    X(CQZ_SelectionSetFactory*, selectionSetFactory)         /* editing */          \
    X(CQZ_UndoManagerFactory, undoManagerFactory)            /* editing */          \
    X(CQZ_ProjectNotesFactory, projectNotesFactory)          /* project files */    \
    X(CQZ_PrinterFactory, printerFactory)                    /* main window */      \
    X(CQZ_CutterList*, cutterList)                           /* cutter model */     \
    X(CQZ_UserStrokeSet*, userStrokeSet)                     /* design library */   \
    X(CQZ_PenLibrary*, defaultPenLibrary)                    /* design library */   \
    X(CQZ_StoneLibraryService*, stoneLibrary)                /* design library */   \
    X(CQZ_FontContentService*, fontContentService)           /* design library */   \
    X(CQZ_FontPreviewService*, fontPreviewService)           /* design library */   \
    X(CQZ_FontHandleService*, fontHandleService)             /* window system */    \
    X(CQZ_BitmapTracer*, bitmapTracer)                       /* raster */           \
    X(CQZ_CurveFitter*, curveFitter)                         /* shape operations */ \
    X(CQZ_OutlineOffsetService*, outlineOffset)              /* shape operations */ \
    X(CQZ_AttachmentBuilder*, attachmentBuilder)             /* shape operations */ \
    X(CQZ_BooleanOperationFactory*, booleanOperationFactory) /* shape operations */ \
    X(CQZ_SvgElementFactory*, svgElementFactory)             /* SVG writer */

struct MODEL_SERVICES {
#define MODEL_SERVICE_MEMBER(type, member) type member = nullptr;
    MODEL_SERVICE_LIST(MODEL_SERVICE_MEMBER)
#undef MODEL_SERVICE_MEMBER
};

// The record in force; every member null until a library installs one.
const MODEL_SERVICES& ModelServices();

// Replaces the whole record.
void InstallModelServices(const MODEL_SERVICES& services);

// Replaces one service and keeps the others, for a library that installs
// only its own: InstallModelService(&MODEL_SERVICES::bitmapTracer, &tracer).
template <typename Service>
void InstallModelService(Service MODEL_SERVICES::*member, std::type_identity_t<Service> service) {
    MODEL_SERVICES services = ModelServices();
    services.*member = service;
    InstallModelServices(services);
}
