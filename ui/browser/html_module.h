#pragma once
// The HTML engine the page view calls: linked into the program (the tests,
// benchmarks and fuzzers), or else the module beside the program, loaded
// when the first page is shown (ui/browser/html_module_entries.h).
#include <string>

#include "ui/browser/html_module_entries.h"

struct HTML_MODULE {
    decltype(&ZvHtmlOpen) open = nullptr;
    decltype(&ZvHtmlLayOut) layOut = nullptr;
    decltype(&ZvHtmlDraw) draw = nullptr;
    decltype(&ZvHtmlClick) click = nullptr;
    decltype(&ZvHtmlCaption) caption = nullptr;
    decltype(&ZvHtmlRefusedLoads) refusedLoads = nullptr;
    decltype(&ZvHtmlClose) close = nullptr;
};

// The HTML engine, or null with the reason in `error` (if given), which
// names the module file that could not be loaded.
const HTML_MODULE* GetHtmlModule(std::string* error);

// The module file to load instead (tests) from the next use on, even in a
// program that links the engine; null restores the default.
void SetHtmlModuleFile(const char* fileName);

// A program that links the HTML engine hands it over here, before main.
void UseHtmlCodeLinked(const HTML_MODULE* linked);
