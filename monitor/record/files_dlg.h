// TVelFilesDlg: the files the record engine has open, the handles open on
// the selected file, and the details of that file and of the selected
// handle with the connection that holds it. It only reads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "record/core/name_index.h"
#include "record/core/paged_list.h"
#include "record/core/usage_records.h"
#include "shell/monitor_dialog.h"

class zListBoxUnsorted;

class TVelFilesDlg : public TMonitorDlg {
public:
    // Builds the dialog and runs the first Refresh; IsValid() tells whether
    // it stayed open.
    explicit TVelFilesDlg(MonitorHost& host);
    ~TVelFilesDlg() override;

    void Refresh() override;

    // What the lists hold, for tests and the benchmark.
    uint32_t fileCount() const { return files_.count(); }
    uint32_t handleCount() const { return handles_.count(); }

    // Refreshes that meet 4088 for the selected file this many times in a
    // row end quietly, the lists as they were.
    static constexpr int kMaxFileGoneRestarts = 3;

protected:
    bool OnListNotify(int id, int notifyCode) override;
    const std::vector<ListCopyDetails>& copyDetails() const override;

private:
    uint16_t fetchFiles(PagedList& files);
    uint16_t FetchFileHandles(const PagedList& files, uint32_t arrival, PagedList& handles);
    void ShowFileDetails();
    void ShowHandleDetails();
    void clearHandleDetails();
    void clearDialog();
    void selectFile();
    void selectHandle();
    // Message 2900: memory for an index could not be had.
    void outOfMemory();
    // Item texts, set only when they change.
    void showText(int id, const std::string& text);
    void showNumber(int id, unsigned long value);

    int32_t connection_ = -1;
    ResourceUsageRecord usage_{};
    ExtraUsageRecord extra_{};

    // The lists as last fetched whole: the list boxes always show these, so
    // a selection never reads a list that a failed fetch left half-filled.
    PagedList files_;
    PagedList handles_;
    NameIndex fileIndex_;
    NameIndex handleIndex_;
    std::vector<std::string> fileTexts_;
    std::vector<std::string> handleTexts_;

    size_t fileItem_ = 0;      // list index of the selected file
    uint32_t fileArrival_ = 0; // its arrival position
    size_t handleItem_ = 0;
    uint32_t handleArrival_ = 0;
    std::string rememberedFile_;

    std::unique_ptr<zListBoxUnsorted> fileList_;
    std::unique_ptr<zListBoxUnsorted> handleList_;
};
