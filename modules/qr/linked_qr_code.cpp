// The QR code encoder linked into a program (the tests, benchmarks and
// fuzzers), which then calls it directly and never loads the module.
#include "dialogs/generators/qr_module.h"

namespace {

const QR_MODULE kLinkedQrCode{ZvQrEncode};

[[maybe_unused]] const bool handedOver = (UseQrCodeLinked(&kLinkedQrCode), true);

}  // namespace
