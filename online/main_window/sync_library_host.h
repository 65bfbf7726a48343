#pragma once
// Sync Library's way to the main window's online side: the accounts, their
// download managers and windows, and the library indexes.

// Installs it for every Sync Library window.
void InstallSyncLibraryHost();
