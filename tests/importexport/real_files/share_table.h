#pragma once
// The kept shares of the real-file tables: for each file (and page) the
// share of pixels where the import, drawn as the raster export draws it,
// differs from the reference program's picture. A file that gets worse than
// its kept share fails; one that gets better is written back on purpose
// (ZV_RECORD_SHARES=1 in the environment writes every measured share).
#include <map>
#include <string>
#include <vector>

namespace real_file_tables {

// The classes the distribution counts.
enum SHARE_CLASS { SHARE_EXACT, SHARE_WITHIN_2, SHARE_WITHIN_10, SHARE_WORSE, SHARE_CLASSES };
SHARE_CLASS ClassOf(double share);
const char* ClassName(SHARE_CLASS kind);

struct KEPT_SHARE {
    double share = 0;
    std::string why;  // why a share above 10 % is what it is
};

// One table file of tests/data: lines of key, tab, share (written in the
// "C" locale), tab, reason; "#" starts a comment line.
class SHARE_TABLE {
public:
    explicit SHARE_TABLE(std::string path);
    bool Load();
    const KEPT_SHARE* Find(const std::string& key) const;
    const std::map<std::string, KEPT_SHARE>& Rows() const { return rows_; }
    // Writes the measured shares over the file's rows (under a lock: the
    // table's parts run side by side), keeping the reasons.
    bool Record(const std::map<std::string, double>& measured) const;

private:
    std::string path_;
    std::map<std::string, KEPT_SHARE> rows_;
};

bool Recording();

// How much worse than its kept share a file may measure before it fails:
// the pictures of another build differ in a few edge pixels.
double Slack(double kept);

// The folder of the test program's references, drawn once and kept in the
// build folder; made when missing.
std::string ReferenceFolder();
// A file name for the reference of `source` (its page, size and time of
// change in the name, so that a changed file is drawn again).
std::string ReferenceName(const std::string& source, int page, const std::string& suffix);

// Measured rows of one part of a table: prints each row's share and the
// part's distribution, checks every row against the kept table, and
// records them when asked.
class TABLE_PART {
public:
    TABLE_PART(SHARE_TABLE& table, std::string title) : table_(table), title_(std::move(title)) {}
    void Add(const std::string& key, double share);
    // A row that could not be measured (the reason is reported as a failure).
    void Fail(const std::string& key, const std::string& reason);
    void Finish();

private:
    SHARE_TABLE& table_;
    std::string title_;
    std::map<std::string, double> measured_;
};

// Prints the kept table's distribution and checks that every share worse
// than 10 % says why.
void CheckKeptTable(const SHARE_TABLE& table, const std::string& title);

}  // namespace real_file_tables
