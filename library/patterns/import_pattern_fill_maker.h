#pragma once
// Picture fills of imported designs (texture fills of containers, picture
// fills of archived paths, gradients written as pictures) become the
// library's pattern fills: the maker the importers ask is installed here.
void InstallImportPatternFills();
