#pragma once
// What the design library's containers serve to the layers below: the
// content fonts of the font layer and the content files the main window
// opens. The program installs them once at start-up.
void InstallContainerServices();
