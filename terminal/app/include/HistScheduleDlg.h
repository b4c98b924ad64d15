// The history schedule dialog (template 414), modeless under the manager window. It owns the
// history-data scheduler: started when the connection comes up (its window is made hidden
// then), stopped when it goes down, shown by the tray menu. Closing the window only hides it.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <functional>

#include <XTButton.h>
#include <XTHeaderCtrl.h>
#include <XTPTaskPanel.h>
#include <XTResizeDialog.h>

#include "HistScheduler.h"
#include "PrgListCtrl.h"

// Exchanges with their kinds of symbols; a release on a group caption folds it and shows its
// selected kind.
class CScheduleTaskPanel : public CXTPTaskPanel
{
protected:
    void OnItemReleased(CXTPTaskPanelItem* pItem) override;
};

class CHistScheduleDlg : public CXTResizeDialog
{
public:
    enum { IDD = 414, IDC_PANEL = 6662, IDC_GROUPS = 6663, IDC_DEFAULT = 6664, IDR_ROWMENU = 1944 };
    enum { ID_RUN_NOW = 1945, ID_CANCEL_RUN = 1946, ID_ADD_SCHEDULE = 1947, ID_DROP_SCHEDULE = 1948,
           ID_CHANGE_SCHEDULE = 1949 };
    explicit CHistScheduleDlg(CWnd* pParent = NULL);
    ~CHistScheduleDlg() override;

    // Makes and loads the scheduler on the first start, starts its thread and makes the window
    // (hidden) when it does not exist; FALSE when the scheduler cannot be made or started.
    BOOL Start();
    void Stop();
    BOOL IsStarted() const { return m_bStarted; }
    // Reads the schedule again; while a schedule-time or default-schedule dialog is open (it
    // holds groups of the tree) the reload waits until it closes.
    void Reload(LPCTSTR pszText);
    BOOL IsReloadPending() const { return m_bReloadPending; }
    // Refreshes the row of the group: 0 the state, 1 the next run and the state; FALSE when no
    // row shows it.
    BOOL UpdateRow(CHistSchGroup* pGroup, int nWhat);
    CHistScheduler* GetScheduler() const { return m_pScheduler; }
    CPrgListCtrl& GetList() { return m_list; }
    CScheduleTaskPanel& GetTaskPanel() { return m_panel; }
    CHistSymbol* GetShownKind() const { return m_pShown; }
    // Row menu: whether a command is enabled for the group, and the command's action.
    static BOOL IsRowCommandEnabled(const CHistSchGroup* pGroup, UINT nCmd);
    void DoRowCommand(int nRow, UINT nCmd);
    // Opens the row menu at a screen point; the chosen command (0 none).
    UINT OpenRowMenu(int nRow, CPoint ptScreen);
    // Tests choose from the menu instead of the user.
    void SetMenuTracker(std::function<UINT(HMENU)> tracker) { m_tracker = std::move(tracker); }
    // Runs a dialog over the schedule modally under the dialog guard (35077 while another
    // dialog is open: -1); a reload asked for meanwhile runs after it.
    INT_PTR RunModal(CDialog& dlg);
    // The dialog RunModal runs (null when none).
    CDialog* GetModalDialog() const { return m_pModal; }
    // 6664: the default schedule of every group; the shown kind's rows are made again after OK.
    void OnDefaultSchedule();
    CXTHeaderCtrl& GetHeader() { return m_header; }
    // Scheduler made by Start (tests give their own before the first start).
    void SetScheduler(CHistScheduler* pScheduler);
    // Where the exchanges' names come from (the market data's KNGetExch unless set).
    typedef int (*ExchLister)(struct ExchInfo** out, int* count, int flag);
    static void SetExchLister(ExchLister pfn);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillPanel();
    void ShowKind(CHistSymbol* pKind);
    void FillRow(int nRow, CHistSchGroup* pGroup, BOOL bAll);
    void OnPanelClick(CXTPTaskPanelItem* pItem);
    void OnProgress(WPARAM wParam, LPARAM lParam);
    void OnWorkerEnded(WPARAM wParam, LPARAM lParam);
    int RowOf(const CHistSchGroup* pGroup) const;
    CHistSchGroup* GroupAt(int nRow) const;

    CPrgListCtrl m_list;
    CXTHeaderCtrl m_header;
    CXTButton m_btnExit;
    CXTButton m_btnDefault;
    CScheduleTaskPanel m_panel;
    CImageList m_rowHeight;
    HICON m_hIcon;
    CHistScheduler* m_pScheduler;
    CHistSymbol* m_pShown;
    BOOL m_bStarted;
    BOOL m_bReloadPending;
    CDialog* m_pModal;
    std::function<UINT(HMENU)> m_tracker;
};
