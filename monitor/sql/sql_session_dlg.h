// TSQLSessionDlg: the SQL engine's sessions, the details of the selected
// session and of the selected cursor inside it, a filter whose values come
// from the sessions themselves, and ending a session.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/monitor_dialog.h"
#include "sql/core/session_fetch.h"
#include "sql/core/session_index.h"
#include "sql/core/session_records.h"

class TSQLSessionDlg : public TMonitorDlg {
public:
    // Builds the dialog and runs the first Refresh; IsValid() tells whether
    // it stayed open.
    explicit TSQLSessionDlg(MonitorHost& host);

    void Refresh() override;
    // Asks, then ends the session of the kept row of the list.
    void EndSelectedSession();

    // For tests: how many sessions the last list fetch gave.
    uint16_t sessionCount() const { return sessionCount_; }

protected:
    bool OnDialogCommand(int id, int notifyCode, HWND ctl) override;
    bool OnListNotify(int id, int notifyCode) override;
    const std::vector<ListCopyDetails>& copyDetails() const override;

private:
    uint16_t FetchSessionList();
    void fillFilterLists();
    void applyFilterCheck();
    void RebuildSessionList();
    void ShowSelectedSession();
    void showCursorAt(uint16_t row);
    void showCursorDetail();
    void clearSessionPanel();
    void clearCursorPanel();
    void showNoSession();
    // A detail fetch (request 3 or 4) that failed: messages and what is left
    // on screen.
    void detailFailed(const sqlsession::FetchResult& r, bool cursor);
    void showFetchMessage(const sqlsession::FetchResult& r);
    // A grow-and-retry fetch of one request with its key, hourglass meanwhile.
    sqlsession::FetchResult fetch(uint16_t code, const void* key, uint32_t keyLength,
                                  uint32_t firstSize, sqlsession::Reply& reply);
    std::string selectedRowText(int listId) const;
    // Row text of a cursor: its name, or its 1-based position when unnamed.
    std::string cursorRowText(uint16_t row) const;

    // Dialog state.
    int32_t connectionHandle_ = -1;
    uint16_t sessionCount_ = 0;
    sqlsession::Reply listReply_, detailReply_, cursorReply_;
    sqlsession::SessionList sessions_;
    sqlsession::SessionDetail detail_;
    // The session the cursors of detail_ belong to: a failed details fetch
    // keeps the panels, and a cursor shown is asked for with its own session.
    sqlsession::SessionKey detailSession_{};
    sqlsession::CursorDetail cursorDetail_;
    uint16_t currentRecord_ = 0;
    uint16_t keptRow_ = 0;
    uint16_t cursorRow_ = 0;
    uint16_t cursorCount_ = 0;
    uint16_t nameCount_ = 0;
    std::vector<sqlsession::SessionIndexEntry> index_;
    bool filterEnabled_ = false;
    uint16_t filterKind_ = 0;
    std::string filterValue_;
    std::string savedSessionRow_;
    std::string savedFilterRow_;
    bool reportMissingSession_ = true;
};
