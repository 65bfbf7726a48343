#pragma once
// Pictures and readings that other programs make of the tests' files, kept
// between runs and between clones, as the compiler cache keeps objects: an
// entry is found by the SHA-256 of the bytes of every file the program reads,
// its command line (the files' paths left out), its version and the locale's
// variables, so a changed input, command, program or language draws afresh.
//
// The folder is $ZV_REFERENCE_CACHE, else $XDG_CACHE_HOME or ~/.cache, in
// "zevadezode-test-references"; without one, every reference is drawn.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct REFERENCE_JOB {
    // A command printing the program's version (the installed fonts are added
    // to it); empty: drawn every time, nothing kept.
    std::string versionCommand;
    // Every file the command reads: @IN@ in the command stands for the first,
    // @IN1@, @IN2@... for the next ones.
    std::vector<std::filesystem::path> inputs;
    // Writes the file @OUT@.
    std::string command;
    // Where the command runs (the current folder when empty): not part of the
    // key, so that the command need not name a clone's folders.
    std::filesystem::path folder;
};

// The reference programs' version commands.
extern const char* const kRsvgConvertVersion;
extern const char* const kPdftocairoVersion;
extern const char* const kGhostscriptVersion;
// A version command for commands that run several of the installed programs:
// the versions of every installed package.
extern const char* const kInstalledPackagesVersion;

// Writes `target` with what the job's command writes, from the kept entry
// when there is a sound one, else by running the command (and keeping what
// it wrote). False when the command fails or writes nothing; `output`, when
// given, then holds what it printed.
bool MakeReference(const REFERENCE_JOB& job, const std::filesystem::path& target,
                   std::string* output = nullptr);

// The folder the entries are kept in; empty when there is none.
std::filesystem::path ReferenceCacheFolder();

// Drops the entries of `folder` not used for 30 days, then the oldest ones
// while the folder holds more than 4 GiB, and writers' leftovers older than a
// day. MakeReference does it once per process.
void BoundReferenceCache(const std::filesystem::path& folder);

}  // namespace testing_support
