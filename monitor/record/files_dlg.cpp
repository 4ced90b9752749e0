/*
 * Shows the files the record engine has open and the handles on the selected file. Refresh fetches
 * the usage counts and then the file list, sized by the open-files peak. It sorts the file names,
 * reselects the remembered file by its text and fetches that file's handles. Only when both lists
 * have arrived does it replace files_, handles_, their indexes and texts. The *Index_ vectors map
 * each list-box item to its arrival position in the stored PagedList, and the list boxes show
 * fileTexts_ and handleTexts_ item for item.
 */
#include "record/files_dlg.h"

#include "engine/core/statuses.h"
#include "record/core/list_records.h"
#include "record/fetch_counts.h"
#include "record/paged_fetch.h"
#include "shell/core/text_format.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"
#include "zapp/zapp.h"

namespace {

// Statics shown on the button face.
const int kStatics[] = {
    IDC_AF_FILE_COUNT,         IDC_AF_HANDLE_COUNT,       IDC_AF_FILE_VALUE16,
    IDC_AF_FILE_FLAG22,        IDC_AF_FILE_FLAG19,        IDC_AF_FILE_FLAG20,
    IDC_AF_HANDLE_VALUE32,     IDC_AF_HANDLE_CLIENT_WORD, IDC_AF_HANDLE_HOLDER_STATE,
    IDC_AF_HANDLE_HOLDER_TEXT, IDC_AF_HANDLE_OPEN_MODE,   IDC_AF_HANDLE_LOCK_TYPE,
    IDC_AF_HANDLE_STATE,       IDC_AF_HANDLE_CODE,
};

// The handle-group statics that clearHandleDetails blanks together whenever no handle is on show.
const int kHandleDetails[] = {
    IDC_AF_HANDLE_VALUE32,     IDC_AF_HANDLE_CLIENT_WORD, IDC_AF_HANDLE_HOLDER_STATE,
    IDC_AF_HANDLE_HOLDER_TEXT, IDC_AF_HANDLE_OPEN_MODE,   IDC_AF_HANDLE_LOCK_TYPE,
    IDC_AF_HANDLE_CODE,        IDC_AF_HANDLE_STATE,
};

// The caption is cut to kGroupCaptionMax before ampersands are made literal, so the limit counts
// the formatted text itself.
std::string groupCaption(int formatId, const std::string& text)
{
    return literalAmpersands(cutText(formatWithText(formatId, text), kGroupCaptionMax));
}

} // namespace

void TVelFilesDlg::outOfMemory() { host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY)); }

void TVelFilesDlg::showText(int id, const std::string& text) { setTextIfChanged(*this, id, text); }

void TVelFilesDlg::showNumber(int id, unsigned long value) { showText(id, std::to_string(value)); }

TVelFilesDlg::TVelFilesDlg(MonitorHost& host) : TMonitorDlg(host, MonitorKind::ActiveFiles)
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        // Without a frame the dialog closes at once, and no list box is created.
        closeDialog();
        return;
    }
    fileList_.reset(new zListBoxUnsorted(this, IDC_AF_FILE_LIST));
    handleList_.reset(new zListBoxUnsorted(this, IDC_AF_HANDLE_LIST));
    fileList_->setHorizontalExtent(2000);
    handleList_->setHorizontalExtent(500);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kStatics) setControlBackground(id, face);

    // This first Refresh runs the whole fetch; a missing component here closes the dialog through
    // failAndClose.
    Refresh();
}

TVelFilesDlg::~TVelFilesDlg() = default;

void TVelFilesDlg::Refresh()
{
    // 1. Remember the selected file's text.
    BusyCursor busy;
    // The selection is remembered by its text, not its index, because the refreshed list may be
    // ordered differently or may lack the file; an empty list remembers an empty string.
    rememberedFile_ = fileList_->count() > 0 ? fileList_->text(fileList_->selection()) : "";

    // 2. The connection of the moment.
    connection_ = host_.connection();

    // A file that closes between the two requests (4088) makes the refresh
    // start again from the counts, a bounded number of times.
    for (int attempt = 0; attempt < kMaxFileGoneRestarts; ++attempt) {
        // 3. The file list.
        PagedList files;
        // fetchFiles re-reads the usage counts, so each restart sizes the file list from fresh
        // peaks.
        uint16_t st = fetchFiles(files);

        // 4. A missing component closes the dialog; any other failure keeps it.
        if (st == status::kComponentMissing) {
            failAndClose();
            return;
        }
        // Any other failure has already been shown by the fetch, and the lists and selection keep
        // the previous refresh's contents.
        if (st != status::kOk) return;

        // 5. No files.
        if (files.empty()) {
            clearDialog();
            return;
        }

        // 6. Sorted index and the file to select.
        NameIndex index;
        std::vector<std::string> texts;
        // Builds the arrival-order index sorted by the name at kFileEntryNameOffset, together with
        // the matching item texts; false means memory for the index could not be had.
        if (!sortedListView(files, kFileEntryNameOffset, true, index, texts)) {
            outOfMemory();
            return;
        }
        // The item chosen here decides which file's handles are fetched next.
        const size_t item = reselectByText(texts, rememberedFile_);

        // 7. The handles of that file; the lists change only once both came.
        PagedList handles;
        st = FetchFileHandles(files, index[item].arrival, handles);
        // The file closed between the two requests, so the refresh starts again from the counts;
        // if every attempt ends this way the loop runs out and nothing shown changes.
        if (st == status::kFileUnknown) continue;
        if (st != status::kOk) return;

        // fileTexts_ is passed before it is replaced, so fillListBox compares against what the box
        // shows now and skips redrawing an unchanged list.
        fillListBox(*fileList_, texts, &fileTexts_);
        files_ = std::move(files);
        fileIndex_ = std::move(index);
        fileTexts_ = std::move(texts);
        fileItem_ = item;
        fileArrival_ = fileIndex_[item].arrival;
        handles_ = std::move(handles);
        showNumber(IDC_AF_FILE_COUNT, files_.count());

        // 8. Details of the file and of its first handle.
        ShowFileDetails();
        // ShowFileDetails has just rebuilt handleIndex_ from handles_, so the first handle in
        // sorted order is selected, not the first to arrive.
        handleItem_ = 0;
        if (!handleIndex_.empty()) {
            handleArrival_ = handleIndex_[0].arrival;
            ShowHandleDetails();
        }

        // 9. Both selections in the lists.
        fileList_->setSelection(static_cast<int>(fileItem_));
        // -1 leaves the handle list without a selection when the file has no handles.
        handleList_->setSelection(handleIndex_.empty() ? -1 : 0);
        return;
    }
}

uint16_t TVelFilesDlg::fetchFiles(PagedList& files)
{
    const uint16_t st = FetchCounts(host_, usage_, extra_);
    if (st != status::kOk) return st;
    // The peak of open files comes from the record that FetchCounts has just filled.
    const uint32_t peak = openFilesPeak(decodeResourceUsage(usage_.bytes, sizeof usage_.bytes));
    // No file was ever open: nothing to ask.
    if (peak == 0) {
        files.clear();
        return status::kOk;
    }
    return FetchPagedList(host_, connection_, kRequestFileList, peak, listKey, files);
}

uint16_t TVelFilesDlg::FetchFileHandles(const PagedList& files, uint32_t arrival,
                                        PagedList& handles)
{
    // The key of request 14 needs the file's identifier and path, read from the entry at `arrival`
    // of the given list, which may be a fresh list not yet moved into files_.
    const FileEntry file = decodeFileEntry(files.entry(arrival));
    const uint32_t peak = fileHandlesPeak(decodeResourceUsage(usage_.bytes, sizeof usage_.bytes));
    return FetchPagedList(host_, connection_, kRequestFileHandles, peak,
                          [&file](uint32_t position) {
                              // `file` is captured by reference; it outlives the lambda because
                              // FetchPagedList makes every call before it returns.
                              return fileHandlesKey(file.fileId, file.path, position);
                          },
                          handles);
}

void TVelFilesDlg::ShowFileDetails()
{
    BusyCursor busy;
    // fileArrival_ indexes files_ in arrival order, while fileItem_ indexes fileTexts_ in sorted
    // order; both are set for the same file.
    const FileEntry file = decodeFileEntry(files_.entry(fileArrival_));
    showNumber(IDC_AF_HANDLE_COUNT, handles_.count());
    showNumber(IDC_AF_FILE_VALUE16, file.value16);
    showText(IDC_AF_FILE_FLAG22, valueText(flagTextId(file.flag22)));
    showText(IDC_AF_FILE_FLAG19, valueText(flagTextId(file.flag19)));
    showText(IDC_AF_FILE_FLAG20, valueText(flagTextId(file.flag20)));
    showText(IDC_AF_FILE_GROUP,
             groupCaption(IDS_FILE_GROUP_FMT, fileNamePart(fileTexts_[fileItem_].c_str())));

    NameIndex index;
    std::vector<std::string> texts;
    if (!sortedListView(handles_, kFileHandleEntryNameOffset, false, index, texts)) {
        // Without an index the handles cannot be listed: none are shown.
        handles_.clear();
        outOfMemory();
    }
    fillListBox(*handleList_, texts, &handleTexts_);
    handleIndex_ = std::move(index);
    handleTexts_ = std::move(texts);
    // A file the engine lists without handles: nothing of another file's
    // handles stays on show.
    if (handleIndex_.empty()) clearHandleDetails();
}

void TVelFilesDlg::ShowHandleDetails()
{
    BusyCursor busy;
    // Re-selecting handleItem_ in the list box keeps the highlighted row and the detailed handle
    // the same when the call comes from Refresh or selectFile.
    handleList_->setSelection(static_cast<int>(handleItem_));
    if (handles_.count() > 0) {
        // handleArrival_ must belong to handles_; every caller sets it from handleIndex_ just
        // before calling.
        const FileHandleEntry h = decodeFileHandleEntry(handles_.entry(handleArrival_));
        showText(IDC_AF_HANDLE_VALUE32, naOrSigned(h.value32));
        showNumber(IDC_AF_HANDLE_CLIENT_WORD, h.clientWord);
        // Request 16 asks for the holding connection; on its quiet status the two holder statics
        // keep their old text.
        FetchClientInfo(host_, connection_, h.holder, *this, IDC_AF_HANDLE_HOLDER_STATE,
                        IDC_AF_HANDLE_HOLDER_TEXT);
        showText(IDC_AF_HANDLE_OPEN_MODE, valueText(openModeTextId(h.openMode)));
        showText(IDC_AF_HANDLE_LOCK_TYPE, valueText(lockTypeTextId(h.lockType)));
        showText(IDC_AF_HANDLE_STATE, valueText(threeStateTextId(h.state)));
        showText(IDC_AF_HANDLE_CODE, valueText(codeTextId(h.code)));
    }
    // With no handles listed, the caption falls back to an empty name instead of indexing past the
    // end of handleTexts_.
    const std::string text = handleItem_ < handleTexts_.size() ? handleTexts_[handleItem_] : "";
    showText(IDC_AF_HANDLE_GROUP, groupCaption(IDS_HANDLE_GROUP_FMT, withoutRdbxPrefix(text)));
}

void TVelFilesDlg::clearHandleDetails()
{
    for (int id : kHandleDetails) showText(id, "");
    showText(IDC_AF_HANDLE_GROUP, formatWithText(IDS_HANDLE_GROUP_FMT, ""));
}

void TVelFilesDlg::clearDialog()
{
    files_.clear();
    handles_.clear();
    fileIndex_.clear();
    handleIndex_.clear();
    fileTexts_.clear();
    handleTexts_.clear();
    fileItem_ = handleItem_ = 0;
    fileArrival_ = handleArrival_ = 0;
    fileList_->clear();
    handleList_->clear();
    showText(IDC_AF_FILE_COUNT, "0");
    showText(IDC_AF_HANDLE_COUNT, "0");
    for (int id : {IDC_AF_FILE_VALUE16, IDC_AF_FILE_FLAG22, IDC_AF_FILE_FLAG19, IDC_AF_FILE_FLAG20})
        showText(id, "");
    showText(IDC_AF_FILE_GROUP, formatWithText(IDS_FILE_GROUP_FMT, ""));
    clearHandleDetails();
}

// The values under each list's group box(es), copied with its row.
const std::vector<ListCopyDetails>& TVelFilesDlg::copyDetails() const
{
    static const std::vector<ListCopyDetails> table = {
        {IDC_AF_FILE_LIST,
         {IDC_AF_FILE_VALUE16, IDC_AF_FILE_FLAG22, IDC_AF_FILE_FLAG19, IDC_AF_FILE_FLAG20}},
        {IDC_AF_HANDLE_LIST,
         {IDC_AF_HANDLE_VALUE32, IDC_AF_HANDLE_CLIENT_WORD, IDC_AF_HANDLE_HOLDER_STATE,
          IDC_AF_HANDLE_HOLDER_TEXT, IDC_AF_HANDLE_OPEN_MODE, IDC_AF_HANDLE_LOCK_TYPE,
          IDC_AF_HANDLE_STATE, IDC_AF_HANDLE_CODE}},
    };
    return table;
}

bool TVelFilesDlg::OnListNotify(int id, int notifyCode)
{
    // Only selection changes are handled; every other notification is reported as not handled.
    if (notifyCode != LBN_SELCHANGE) return false;
    if (id == IDC_AF_FILE_LIST) {
        selectFile();
        return true;
    }
    if (id == IDC_AF_HANDLE_LIST) {
        selectHandle();
        return true;
    }
    return false;
}

void TVelFilesDlg::selectFile()
{
    const int sel = fileList_->selection();
    // The list shows fileTexts_ item for item; anything else is no file.
    if (sel < 0 || static_cast<size_t>(sel) >= fileIndex_.size()) return;
    BusyCursor busy;
    const size_t previous = fileItem_;
    PagedList handles;
    // The handles are fetched into a fresh list, so a failed fetch leaves handles_, the indexes
    // and the previous file's details untouched.
    if (FetchFileHandles(files_, fileIndex_[sel].arrival, handles) != status::kOk) {
        // The file stays the one selected before.
        fileList_->setSelection(static_cast<int>(previous));
        return;
    }
    fileItem_ = static_cast<size_t>(sel);
    fileArrival_ = fileIndex_[sel].arrival;
    handles_ = std::move(handles);
    ShowFileDetails();
    handleItem_ = 0;
    if (!handleIndex_.empty()) {
        handleArrival_ = handleIndex_[0].arrival;
        ShowHandleDetails();
    }
}

void TVelFilesDlg::selectHandle()
{
    const int sel = handleList_->selection();
    // The bound check ignores a selection that the list box reports for no listed handle.
    if (sel < 0 || static_cast<size_t>(sel) >= handleIndex_.size()) return;
    handleItem_ = static_cast<size_t>(sel);
    handleArrival_ = handleIndex_[sel].arrival;
    ShowHandleDetails();
}
