// The HTML engine linked into a program (the tests, benchmarks and fuzzers),
// which then calls it directly and never loads the module.
#include "ui/browser/html_module.h"

namespace {

const HTML_MODULE kLinkedHtmlCode{ZvHtmlOpen,    ZvHtmlLayOut,       ZvHtmlDraw, ZvHtmlClick,
                                  ZvHtmlCaption, ZvHtmlRefusedLoads, ZvHtmlClose};

[[maybe_unused]] const bool handedOver = (UseHtmlCodeLinked(&kLinkedHtmlCode), true);

}  // namespace
