#pragma once
// The sorting progress dialogs (dialog 402, "處理排序中"): `CSortRunDlg` starts a background run
// of the market-data service itself and follows its progress events; `CSortStatusDlg` shows
// the progress its owner feeds it and tells the owner of completion and Cancel (message 1450).
#include <afxwin.h>
#include <afxcmn.h>

// Sent by CSortStatusDlg to its owner: wParam 1 completed, 2 cancelled.
#define WM_SORT_STATUS 1450
// The payload of a background run's progress notice. The worker is the 32-bit id the client
// library hands out.
#pragma pack(push, 1)
struct BackProcStatus
{
    INT32 nTotal;
    INT32 nDone;
    DWORD dwWorker;
    INT32 nFinished;
};
#pragma pack(pop)
static_assert(sizeof(BackProcStatus) == 16, "BackProcStatus");

class CSortRunDlg : public CDialog
{
    DECLARE_DYNAMIC(CSortRunDlg)
public:
    enum { IDD = 402 };
    explicit CSortRunDlg(CWnd* pParent = NULL);
    CSortRunDlg(int nTotal, CWnd* pParent);

    // Starts the run of the comma-separated symbol IDs; its result.
    BOOL Start(const char* pszIDs);
    void SetProgress(int nDone);
    void* GetWorker() const { return m_worker; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnMarketData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CProgressCtrl m_progress;
    int m_total;
    void* m_worker;
    CWnd* m_owner;
    BOOL m_bListening;
};

class CSortStatusDlg : public CDialog
{
    DECLARE_DYNAMIC(CSortStatusDlg)
public:
    enum { IDD = 402 };
    explicit CSortStatusDlg(CWnd* pParent = NULL);
    CSortStatusDlg(int nTotal, CWnd* pParent);

    void SetProgress(int nDone);
    void Finish(BOOL bNow);

    int m_total;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

    CProgressCtrl m_progress;
    CWnd* m_owner;
};

// The names the quote table uses: the progress window its pane feeds while it sorts, and the
// modal window that loads a whole list in the background before the table is printed.
typedef CSortStatusDlg CSortProgressDlg;
typedef CSortRunDlg CLoadProgressDlg;
