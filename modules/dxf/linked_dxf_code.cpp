// The DXF code linked into a program (the tests, benchmarks and fuzzers),
// which then calls it directly and never loads the module.
#include "importexport/dxf_module/dxf_module.h"

namespace {

const DXF_MODULE kLinkedDxfCode{ZvDxfRead};

[[maybe_unused]] const bool handedOver = (UseDxfCodeLinked(&kLinkedDxfCode), true);

}  // namespace
