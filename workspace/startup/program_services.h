#pragma once
// Everything the program installs for the libraries below it before its
// main window is made: the colour picker, the documents' services, the
// mat picture of saves, the cutter list the documents read and the snap
// settings. main calls it once; its tests call it to see what the running
// program has.
void InstallProgramServices();
