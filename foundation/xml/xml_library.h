#pragma once
// libxml2 is set up once per process, and its global clean-up runs once at
// exit: cleaning up after each document would break other threads' parsers.
void EnsureXmlLibrary();
