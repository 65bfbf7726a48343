#pragma once
// CQZ_MivoControlDownloadManagerListView: the download manager window's
// list of store downloads, one row per download with its name, kind, size,
// a progress bar and its status. The window owns the list, asks it to
// rebuild every row or to refresh one download's progress and status, and
// lets it draw the progress column (DrawProgress, or OnCustomDraw for the
// whole custom-draw answer).
#include <cstdint>
#include <string>

#include "foundation/text/wide_string.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "ui/controls/control_list_view.h"

// One download of the store, as the list reads it.
class CQZ_StoreDownload {
public:
    virtual ~CQZ_StoreDownload() = default;
    virtual CQZ_String GetName() const = 0;
    virtual CQZ_String GetExtension() const = 0;
    virtual std::uint32_t GetSize() const = 0;  // bytes
    virtual int GetProgress() const = 0;        // 0 to 100
    virtual int GetState() const = 0;           // DOWNLOAD_STATE_*
    // Why a failed download failed, in a few words; empty when unknown.
    virtual std::u16string GetFailureReason() const { return {}; }
};

enum : int {
    DOWNLOAD_STATE_WAITING = 0,
    DOWNLOAD_STATE_DOWNLOADING = 1,
    DOWNLOAD_STATE_FINISHED = 2,
    DOWNLOAD_STATE_FAILED = 3,
    DOWNLOAD_STATE_CANCELLED = 4,
};

// The download manager's list, in row order.
class CQZ_DownloadListOwner {
public:
    virtual ~CQZ_DownloadListOwner() = default;
    virtual std::size_t GetDownloadCount() = 0;
    virtual CQZ_StoreDownload* GetDownload(std::size_t index) = 0;
};

// The column that shows the progress bars.
inline constexpr int kDownloadProgressColumn = 3;

// The cell texts of a download.
std::u16string DownloadKindText(std::u16string_view extension);
std::u16string DownloadSizeText(std::uint32_t bytes);
std::u16string DownloadStatusText(int state);

class CQZ_MivoControlDownloadManagerListView : public CQZ_ControlListView {
public:
    ~CQZ_MivoControlDownloadManagerListView() override;

    // The list's own attach, then the progress brush, the five columns and
    // no rows.
    bool OnAttached() override;

    // Null: rebuilds every row. A download: refreshes its progress and
    // status cells only.
    void UpdateRows(const CQZ_StoreDownload* download);
    // Fills the progress part of the cell with the bar's colour; nothing
    // without a download.
    void DrawProgress(platform::HDC dc, const platform::RECT& cell,
                      const CQZ_StoreDownload* download);
    // The owner's answer to the list's NM_CUSTOMDRAW: sub-item drawing, and
    // for the progress column the bar inside the cell less 2 pixels a side.
    platform::LRESULT OnCustomDraw(platform::NMLVCUSTOMDRAW& draw);

    platform::HBRUSH progressBrush = nullptr;
    CQZ_DownloadListOwner* owner = nullptr;  // not owned
};
