/*
 * Keeps a text table of picture differences and judges newly measured shares against it. A table
 * is loaded once, then a part gathers its measurements by key and, when finished, prints them,
 * compares each with the loaded row and, in recording mode, merges them into the file. Loading has
 * to come before finishing, since a key without a loaded row counts as new and is not judged.
 * Parts may run in separate processes, so they share only the file, and recording rereads it under
 * a lock.
 */
#include "tests/importexport/real_files/share_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace real_file_tables {

SHARE_CLASS ClassOf(double share) {
    if (share <= 0) return SHARE_EXACT;
    if (share <= 0.02) return SHARE_WITHIN_2;
    if (share <= 0.10) return SHARE_WITHIN_10;
    return SHARE_WORSE;
}

const char* ClassName(SHARE_CLASS kind) {
    // Indexed by the enum's value, so the names must stay in its order; SHARE_CLASSES is a count
    // and has no name here.
    static const char* const kNames[] = {"exact", "within 2 %", "within 10 %", "worse"};
    return kNames[kind];
}

namespace {

std::string FormatShare(double share) {
    char text[32];
    // to_chars ignores the locale, so the decimal point stays a point and ParseShare can read it
    // back. 0.01234 is written as 0.0123.
    const auto result = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed, 4);
    return std::string(text, result.ptr);
}

bool ParseShare(const std::string& text, double& share) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), share);
    // The whole field must be a number: "0.5x" and an empty field are both refused.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab the count is npos, which takes the rest of the line. A trailing
        // tab therefore yields an empty last field.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The table's lines: comments as they stand, rows by key.
struct TABLE_TEXT {
    std::vector<std::string> comments;
    std::map<std::string, KEPT_SHARE> rows;
};

// False means only that the file could not be opened. A malformed line is reported as a test
// failure and skipped, and the rows around it still load.
bool ReadTable(const std::string& path, TABLE_TEXT& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            text.comments.push_back(line);
            continue;
        }
        const std::vector<std::string> fields = SplitTabs(line);
        KEPT_SHARE row;
        if (fields.size() < 2 || !ParseShare(fields[1], row.share)) {
            ADD_FAILURE() << path << ": a line that is no row: " << line;
            continue;
        }
        if (fields.size() > 2) row.why = fields[2];
        // When a key occurs twice, the later line wins.
        text.rows[fields[0]] = row;
    }
    return true;
}

}  // namespace

SHARE_TABLE::SHARE_TABLE(std::string path) : path_(std::move(path)) {}

bool SHARE_TABLE::Load() {
    TABLE_TEXT text;
    // Reading into a local leaves the rows already held untouched when the file cannot be opened.
    if (!ReadTable(path_, text)) return false;
    rows_ = std::move(text.rows);
    return true;
}

// The pointer leads into the table's own map, so it must not be kept across another Load.
const KEPT_SHARE* SHARE_TABLE::Find(const std::string& key) const {
    const auto found = rows_.find(key);
    return found == rows_.end() ? nullptr : &found->second;
}

bool SHARE_TABLE::Record(const std::map<std::string, double>& measured) const {
    // The lock sits on a file of its own because the rename below replaces the table file, and a
    // lock on that would stay with the old one.
    const std::string lockPath = path_ + ".lock";
    const int lock = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0) return false;
    ::flock(lock, LOCK_EX);
    TABLE_TEXT text;
    // Read again instead of using rows_, as another part may have written since Load. A missing
    // file just gives an empty table, so the first recording creates it.
    ReadTable(path_, text);
    // Only the share is set: an existing reason survives, and rows not measured here stay as they
    // are.
    for (const auto& [key, share] : measured) text.rows[key].share = share;
    std::ostringstream out;
    // Comments all move to the top, and rows follow sorted by key.
    for (const std::string& comment : text.comments) out << comment << '\n';
    for (const auto& [key, row] : text.rows) {
        out << key << '\t' << FormatShare(row.share);
        if (!row.why.empty()) out << '\t' << row.why;
        out << '\n';
    }
    const std::string temporary = path_ + ".new";
    bool written = false;
    {
        // The block closes the stream, and so flushes it, before the rename puts the complete file
        // in the table's place.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        written = bool(file);
    }
    written = written && std::rename(temporary.c_str(), path_.c_str()) == 0;
    ::flock(lock, LOCK_UN);
    ::close(lock);
    std::remove(lockPath.c_str());
    return written;
}

bool Recording() {
    const char* value = std::getenv("ZV_RECORD_SHARES");
    return value != nullptr && std::string(value) == "1";
}

double Slack(double kept) {
    // The floor of 0.005 holds up to a kept share of 0.05. Kept 0.02 fails above 0.025, kept 0.2
    // above 0.22.
    return std::max(0.005, kept * 0.1);
}

std::string ReferenceFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Outside a system with /proc the link cannot be read, and the temporary folder serves
    // instead.
    const std::filesystem::path folder =
        (error ? std::filesystem::temp_directory_path() : program.parent_path()) /
        "real_file_references";
    std::filesystem::create_directories(folder, error);
    return folder.string();
}

std::string ReferenceName(const std::string& source, int page, const std::string& suffix) {
    std::string name;
    for (char c : source) name += (c == '/' || c == ' ') ? '_' : c;
    struct stat info {};
    // A source that cannot be examined gets time 0. Otherwise "a/b c.svg", page 2, changed at
    // 1000, with ".png" gives "a_b_c.svg-p2-1000.png".
    const long long changed = ::stat(source.c_str(), &info) == 0 ? info.st_mtime : 0;
    return name + "-p" + std::to_string(page) + "-" + std::to_string(changed) + suffix;
}

void TABLE_PART::Add(const std::string& key, double share) {
    measured_[key] = share;
}

void TABLE_PART::Fail(const std::string& key, const std::string& reason) {
    // The key does not enter measured_, so recording leaves its kept row alone.
    ADD_FAILURE() << key << ": " << reason;
}

void TABLE_PART::Finish() {
    int counts[SHARE_CLASSES] = {};
    std::ostringstream report;
    report << title_ << ":\n";
    for (const auto& [key, share] : measured_) {
        ++counts[ClassOf(share)];
        const KEPT_SHARE* kept = table_.Find(key);
        report << "  " << FormatShare(share) << "  " << key;
        if (kept && share < kept->share - Slack(kept->share))
            report << "  (better than the kept " << FormatShare(kept->share) << ")";
        // A file a package added since is measured and shown, not judged.
        if (!kept) report << "  (new: ZV_RECORD_SHARES=1 keeps it)";
        report << '\n';
        // While recording, a worse share is no failure: it becomes the new kept value.
        if (Recording() || !kept) continue;
        if (share > kept->share + Slack(kept->share)) {
            ADD_FAILURE() << key << " got worse: " << FormatShare(share)
                          << " of its pixels differ, " << FormatShare(kept->share) << " before";
        }
    }
    report << "  distribution of " << measured_.size() << ":";
    for (int kind = 0; kind < SHARE_CLASSES; ++kind)
        report << (kind ? ", " : " ") << ClassName(SHARE_CLASS(kind)) << " " << counts[kind];
    std::printf("%s\n", report.str().c_str());
    std::fflush(stdout);
    if (Recording()) EXPECT_TRUE(table_.Record(measured_)) << "the table could not be written";
}

void CheckKeptTable(const SHARE_TABLE& table, const std::string& title) {
    int counts[SHARE_CLASSES] = {};
    for (const auto& [key, row] : table.Rows()) {
        const SHARE_CLASS kind = ClassOf(row.share);
        ++counts[kind];
        if (kind == SHARE_WORSE)
            EXPECT_FALSE(row.why.empty()) << key << " differs in " << FormatShare(row.share)
                                          << " of its pixels; its row says not why";
    }
    std::printf("%s, kept: %zu rows:", title.c_str(), table.Rows().size());
    for (int kind = 0; kind < SHARE_CLASSES; ++kind) {
        const double percent =
            table.Rows().empty() ? 0 : 100.0 * counts[kind] / table.Rows().size();
        std::printf("%s %s %d (%.0f %%)", kind ? "," : "", ClassName(SHARE_CLASS(kind)),
                    counts[kind], percent);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace real_file_tables
