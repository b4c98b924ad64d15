// A main frame with the bottom news bar shown: the market-data object served in this process,
// eight headlines of CNA in its news store, the bar three rows high with the scroll bar beside
// them, the mouse over the second headline. For screenshots (tools/screenshot.sh <out.png>
// ovknewsbar_showcase.exe); not a test.
#include <afxwin.h>

#include <KNProxyApi.h>

#include "AppGlobals.h"
#include "BottomNewsBar.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "ShowcaseFrame.h"

#include <cstring>
#include <memory>

namespace {

// Feeds sample headlines through an in-process market-data object and shows them in a main frame's
// news bar. StartNews brings up the object, the KNS session, the data manager and its news store
// in that order, and only then is the frame made, so the manager is already in place for it.
// CreateShowcase lays out the frame and places the mouse last, when the grid has its rows.
// ExitInstance takes the chain down in reverse.
const char* const kHeadlines[] = {
    "台積電董事會核准資本預算 擴充先進製程產能",
    "外資連三日買超上市股票 加權指數收漲百點",
    "央行理監事會維持利率不變 關注物價走勢",
    "電子零組件出貨回溫 十一月營收月增一成",
    "航運股走揚 貨櫃運價指數連續四週上升",
    "金管會開放證券商擴大業務範圍",
    "半導體設備訂單回升 供應鏈看好明年景氣",
    "櫃買中心公布上櫃公司十一月營收",
};

class CNewsBarShowcaseApp : public CFrameShowcaseApp
{
public:
    CNewsBarShowcaseApp() : CFrameShowcaseApp("ovknewsbar_showcase") {}

    int ExitInstance() override
    {
        // The global pointer is cleared before the manager it refers to is taken down.
        SetQuoteDataMgr(NULL);
        // StartNews can fail before the manager is made, so the pointer may be empty here.
        if (m_data)
        {
            m_data->Fini();
            m_data->DestroyWindow();
        }
        m_dataParent.DestroyWindow();
        KNSFini();
        // The message window was handed to KNSInit, so it goes only after KNSFini.
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
        return CFrameShowcaseApp::ExitInstance();
    }

protected:
    BOOL StartNews()
    {
        if (!m_object.Start())
            return FALSE;
        // A message-only window: it is never shown and serves just as the handle KNSInit is given.
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        if (KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) != 1)
            return FALSE;
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return FALSE;
        m_data.reset(new CQuoteDataMgr);
        if (!m_data->Create(&m_dataParent, 1001))
            return FALSE;
        m_data->Init();
        SetQuoteDataMgr(m_data.get());
        CNewsCage* pCage = m_data->GetNewsCage();
        if (pCage == NULL)
            return FALSE;
        pCage->ReloadProviders(NULL);
        // Emptied so that the store starts with none but the headlines added below.
        pCage->ClearItems();
        const int n = (int)(sizeof(kHeadlines) / sizeof(kHeadlines[0]));
        for (int i = 0; i < n; ++i)
        {
            NewsHeadline record;
            memset(&record, 0, sizeof(record));
            char time[8];
            // Times rise with the index: i = 0 gives 090000, i = 3 gives 105100 and i = 7 gives
            // 125900. Six digits and the terminator fit the eight bytes.
            sprintf(time, "%02d%02d00", 9 + i / 2, (i * 17) % 60);
            memcpy(record.data, "CNA", 3);
            memcpy(record.data + 5, "20261211", 8);
            memcpy(record.data + 14, time, 6);
            const INT16 nSeq = (INT16)(i + 1);
            memcpy(record.data + 56, &nSeq, 2);
            // One byte less than the field is copied into the zeroed record, so a long headline is
            // cut but still terminated.
            strncpy(reinterpret_cast<char*>(record.rest), kHeadlines[i], sizeof(record.rest) - 1);
            CString strKey;
            // The key repeats the record's provider, date and sequence number, as in
            // "CNA,20261211,1" for the first; change them together.
            strKey.Format("CNA,20261211,%d", i + 1);
            if (!pCage->GetStore().AddOrUpdate(0, MakeNewsTime("20261211", time), strKey, record))
                return FALSE;
        }
        return TRUE;
    }

    CWnd* CreateShowcase() override
    {
        if (!StartNews())
            return NULL;
        CMainFrame* pFrame = CreateMainFrame();
        if (pFrame == NULL)
            return NULL;
        for (int nID = 0; nID < WORKWND_PAGES; nID++)
            pFrame->OpenDefaultInWorkWindow(nID);
        pFrame->OpenDefaultInWorkWindow(WORKWND_TRADE);
        pFrame->ActivateChildFrame(0, FALSE, FALSE);
        pFrame->GetCommandBars()->ShowCommandBar(pFrame->GetToolBar(0), TRUE);
        pFrame->MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        pFrame->ShowWindow(SW_SHOW);
        if (OpenFourCellPage(pFrame) == NULL)
            return NULL;
        // Set ahead of the command and the layout calls, so that they run with three rows.
        pFrame->GetNewsBarSettings().SetRows(3);
        pFrame->SendMessage(WM_COMMAND, 6253, 0);
        pFrame->RestoreBarLayout();
        pFrame->RecalcLayout();
        // The mouse over the second headline's text.
        CNewsBarGridWnd& grid = pFrame->GetBottomNewsBar().GetNewsBar().GetTitle().GetGrid();
        grid.UpdateWindow();
        RECT rcTitle, rcRow;
        // Rows count from zero, so row 1 is the second headline.
        if (grid.GetColumnRect(2, &rcTitle) && grid.GetRowRect(1, &rcRow))
        {
            CPoint pt(rcTitle.left + 20, (rcRow.top + rcRow.bottom) / 2);
            grid.ClientToScreen(&pt);
            ::SetCursorPos(pt.x, pt.y);
            // SetCursorPos takes screen coordinates but WM_MOUSEMOVE carries client ones, hence
            // the way back. Sending the message makes the grid handle the move now, without
            // waiting for the message loop.
            grid.ScreenToClient(&pt);
            grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        }
        pFrame->UpdateWindow();
        return pFrame;
    }

private:
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    CWnd m_dataParent;
    // Owns the manager, while SetQuoteDataMgr holds a bare pointer to it; ExitInstance destroys
    // the window, and the object itself goes with theApp.
    std::unique_ptr<CQuoteDataMgr> m_data;
};

CNewsBarShowcaseApp theApp;
}
