// The small PDF files of the fault tables are written as the PDF reader's
// tests write theirs: that writer, compiled into this program too.
#include "tests/importexport/pdf/pdf_test_files.cpp"
