#pragma once
// The settings update dialog (template 418): three pages (template 417) of items to refresh —
// system settings, the symbol data of chosen exchanges, the symbol groups — and the progress
// dialog (template 419) that runs the refresh of the chosen page on a worker thread.
#include <afxwin.h>

#include <GifAnimation.h>
#include <XTButton.h>
#include <XTCheckListBox.h>
#include <XTTabCtrl.h>

#include "SettingsRefresh.h"
#include "WorkerThread.h"

class CSettingsUpdatePage : public CDialog
{
public:
    enum
    {
        IDD = 417,
        IDC_SELECT_ALL = 6674,
        IDC_ITEMS = 6675,
        IDC_LABEL = 6676
    };
    enum EKind
    {
        KIND_SETTINGS = 0,
        KIND_SYMBOLS = 1,
        KIND_GROUPS = 2
    };

    explicit CSettingsUpdatePage(int nKind);

    int GetKind() const { return m_nKind; }
    // Takes the ticked items as the request; FALSE (message 37126 shown) when none is ticked.
    BOOL Validate();
    // Runs the request (worker thread); TRUE when every requested item was refreshed.
    BOOL Refresh();
    // The refreshed items, one per line, or "無更新項目".
    CString GetSummary() const;
    CLockedFlag& CancelFlag() { return m_cancel; }
    CXTCheckListBox& GetItems() { return m_items; }
    unsigned long GetRequestedMask() const { return m_nRequested; }
    const CUIntArray& GetRequestedCodes() const { return m_requestedCodes; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSelectAll();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void AddItem(UINT nText, unsigned long nMask);

    int m_nKind;
    CLockedFlag m_cancel;
    unsigned long m_nRequested;
    unsigned long m_nRefreshed;
    CUIntArray m_requestedCodes;
    CUIntArray m_refreshedCodes;
    CExchList m_exchanges;
    CXTCheckListBox m_items;
    CXTButton m_btnAll;
};

class CSettingsUpdateProgressDlg;

class CSettingsUpdateDlg : public CDialog
{
public:
    enum
    {
        IDD = 418,
        IDC_TAB = 6639,
        IDC_UPDATE = 6677
    };

    CSettingsUpdateDlg();
    ~CSettingsUpdateDlg() override;

    CSettingsUpdatePage* GetPage(int nIndex) const;
    CSettingsUpdatePage* GetSelectedPage() const;
    int GetSelectedTab() const { return m_nSelected; }
    void SelectTab(int nIndex);
    const CString& GetResultText() const { return m_strResult; }
    CSettingsUpdateProgressDlg* GetProgressDlg() const { return m_pProgress; }

    // The worker: starts the refresh of the selected page, posting 0x5A7 to the target.
    BOOL StartWorker(CWnd* pTarget);
    BOOL IsWorkerRunning() const;
    // Abandon: the page's cancel flag, the library's abort, then the worker joined.
    void AbandonWorker();
    // The progress dialog's completion: wParam 1 takes the page's summary.
    void OnRefreshDone(WPARAM wParam);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnUpdate();
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnWorkerEnded(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    class CJob : public CWorkerThread
    {
    public:
        explicit CJob(CSettingsUpdateDlg* pDlg) : m_pDlg(pDlg) { SetStopTimeout(30000); }
        ~CJob() override;
        void Run() override;
        CSettingsUpdatePage* m_pPage = NULL;
        CString m_strDBServer;
        CString m_strAuth;

    private:
        CSettingsUpdateDlg* m_pDlg;
    };
    void DestroyPages();

    CXTTabCtrl m_tab;
    CXTButton m_btnUpdate;
    CXTButton m_btnClose;
    CSettingsUpdatePage* m_pages[3];
    int m_nSelected;
    CJob m_job;
    CSettingsUpdateProgressDlg* m_pProgress;
    CString m_strResult;
};

class CSettingsUpdateProgressDlg : public CDialog
{
public:
    enum
    {
        IDD = 419,
        IDC_ABANDON = 6679,
        IDC_STATE = 6680,
        IDC_RESULT = 6681,
        IDC_ANIMATION = 6549
    };

    explicit CSettingsUpdateProgressDlg(CSettingsUpdateDlg* pOwner);

    CGifAnimation& GetAnimation() { return m_animation; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnAbandon();
    afx_msg LRESULT OnWorkerEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSettingsUpdateDlg* m_pOwner;
    CGifAnimation m_animation;
    CXTButton m_btnClose;
    CXTButton m_btnAbandon;
};
