/*
 * Keeps one process-wide factory pointer, null until set; replacing it does not delete the
 * previous factory.
 */
#include "model/services/boolean_operation.h"

namespace {

CQZ_BooleanOperationFactory* g_booleanOperationFactory = nullptr;

}  // namespace

void SetBooleanOperationFactory(CQZ_BooleanOperationFactory* factory) {
    g_booleanOperationFactory = factory;
}

CQZ_BooleanOperationFactory* GetBooleanOperationFactory() {
    return g_booleanOperationFactory;
}
