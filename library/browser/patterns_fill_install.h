#pragma once
// Puts the Pattern Fill window behind the dialog factory's
// ChoosePatternFill, so the Fill and stroke section opens it.
void InstallPatternFillWindow();
