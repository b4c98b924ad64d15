// A quote table of three grids over a list of 60 symbols with prices (for screenshots), in a
// window that fits a screen of 1280 x 1024. Every 400 ms a few symbols trade, so their changed
// cells show the change frame. With "sheet" the pane's settings sheet over a copy of its settings.
#include <afxwin.h>

#include "EditSymbolDlg.h"
#include "PaneSheetShowcase.h"
#include "QuoteModeSheet.h"
#include "QuoteStage.h"
#include "ShowcaseApp.h"

namespace
{
class CShowcaseWnd : public CWnd
{
public:
    CQuoteStage stage;

protected:
    afx_msg void OnTimer(UINT_PTR)
    {
        CQuotePaneWnd* pPane = stage.Pane();
        ++m_nRound;
        for (int k = 0; k < 4; ++k)
        {
            const int i = (m_nRound * 7 + k * 13) % 60;
            char sz[16];
            sprintf(sz, "S%03d.TW", i);
            stage.Quotes().Trade(sz, 93500 + m_nRound, 2000 + 37 * (i % 50) + 5 * (m_nRound % 9) - 20, 7);
            std::vector<BYTE> record = TickChangeRecord(sz, {1});
            pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data());
        }
    }
    afx_msg void OnDestroy()
    {
        stage.Stop();
        CWnd::OnDestroy();
        PostQuitMessage(0);
    }
    DECLARE_MESSAGE_MAP()
    int m_nRound = 0;
};

BEGIN_MESSAGE_MAP(CShowcaseWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// The stage brings its own colour preset.
class CQuoteShowcaseApp : public CShowcaseApp
{
public:
    CQuoteShowcaseApp() : CShowcaseApp("ovkquotepane_showcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CShowcaseWnd* pWnd = new CShowcaseWnd;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "Quote table",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(10, 10, 1270, 550), NULL, 0))
            return NULL;
        m_pMainWnd = pWnd;
        CRect rc;
        pWnd->GetClientRect(&rc);
        if (!pWnd->stage.Start(60, 3, pWnd, rc))
            return NULL;
        pWnd->ShowWindow(SW_SHOW);
        pWnd->UpdateWindow();
        pWnd->SetTimer(1, 400, NULL);
        return pWnd;
    }
    // "edit": the edit-symbol dialog over the table, a code typed into its input.
    void Shown() override
    {
        if (ShowcaseSheetPage(m_lpCmdLine) >= 0)
        {
            CQuotePaneWnd* pPane = static_cast<CShowcaseWnd*>(m_pMainWnd)->stage.Pane();
            m_sheet.Show<CQuoteModeSheet>(pPane, pPane->GetSettings(), 0);
        }
        if (strstr(::GetCommandLineA(), " edit") != NULL)
        {
            CShowcaseWnd* pWnd = static_cast<CShowcaseWnd*>(m_pMainWnd);
            CQuotePaneWnd* pPane = pWnd->stage.Pane();
            CString strSymbol;
            pPane->GetSymbol(strSymbol);
            m_pEdit = new CEditSymbolDlg(pPane, strSymbol, pPane->GetCursorRow(), pPane->GetSymbolList()->GetCount());
            if (m_pEdit->Create(CEditSymbolDlg::IDD, pPane))
            {
                m_pEdit->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, "S007.TW");
                m_pEdit->ShowWindow(SW_SHOW);
            }
        }
    }

    int ExitInstance() override
    {
        m_sheet.Close();
        return CShowcaseApp::ExitInstance();
    }

private:
    CEditSymbolDlg* m_pEdit = nullptr;
    CShowcaseSheet m_sheet;
};

CQuoteShowcaseApp theApp;
}
