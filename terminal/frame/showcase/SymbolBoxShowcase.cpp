// The symbol entry box on a toolbar with its list of recent symbols open: codes and, in blue,
// the names the symbol table knows. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include "QuoteDataMgr.h"
#include "RecentSymbols.h"
#include "ShowcaseApp.h"
#include "SymbolComboBox.h"
#include "XTPCommandBar.h"
#include "XTPCommandBars.h"
#include "XTPFrameWnd.h"
#include "ovSymbol.h"

#include <string>

namespace {

// Joins codes into one string of 15-character cells, the layout AddSymbols is given below.
// "2330.TW" has 7 characters and gets 8 spaces, so the five codes of the first call make 75
// characters. A code longer than 15 would be cut by the resize.
std::string Cells(std::initializer_list<const char*> ids)
{
    std::string cells;
    for (const char* psz : ids)
    {
        std::string cell(psz);
        cell.resize(15, ' ');
        cells += cell;
    }
    return cells;
}

// The bars' idle update disables a control without a handler: the box has one here.
class CShowcaseFrame : public CXTPFrameWnd
{
protected:
    void OnUpdateBox(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowcaseFrame, CXTPFrameWnd)
    ON_UPDATE_COMMAND_UI(SYMBOL_BOX_ID, OnUpdateBox)
END_MESSAGE_MAP()

class CSymbolBoxShowcaseApp : public CShowcaseApp
{
public:
    CSymbolBoxShowcaseApp() : CShowcaseApp("SymbolBoxShowcase", 0) {}

protected:
    BOOL Prepare() override
    {
        m_host.CreateEx(0, AfxRegisterWndClass(0), "quotes", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
        m_quotes.Create(&m_host, 1001);
        m_quotes.Init();
        SetQuoteDataMgr(&m_quotes);
        CSymbolTableMgr* pTable = m_quotes.GetSymbolTable();
        if (pTable != NULL)
        {
            // The last argument is the number of cells and must agree with the list before it.
            pTable->AddSymbols(1, Cells({"2330.TW", "2317.TW", "2454.TW", "1101.TW", "2412.TW"}).c_str(), 5);
            pTable->AddSymbols(9, Cells({"6758.JP"}).c_str(), 1);
            pTable->SetSymbolTitle("2330.TW", "台積電");
            pTable->SetSymbolTitle("2317.TW", "鴻海");
            pTable->SetSymbolTitle("2454.TW", "聯發科");
            pTable->SetSymbolTitle("1101.TW", "台泥");
            pTable->SetSymbolTitle("2412.TW", "中華電");
            pTable->SetSymbolTitle("6758.JP", "SONY");
        }
        GetRecentSymbols().Create();
        // Each Add puts its code at the front, so the codes go in from last to first: 2330.TW,
        // added last, heads the list.
        for (const char* psz : {"6758.JP", "2412.TW", "1101.TW", "2454.TW", "2317.TW", "2330.TW"})
            GetRecentSymbols().Add(psz);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CShowcaseFrame* pFrame = NewFrame<CShowcaseFrame>("代碼輸入", CRect(40, 40, 640, 420));
        if (pFrame == NULL)
            return NULL;
        // The command bars have to be set up before GetCommandBars can be asked for a new bar.
        pFrame->InitCommandBars();
        CXTPToolBar* pBar = pFrame->GetCommandBars()->Add("輸入代碼", xtpBarTop);
        CSymbolComboBox* pBox = new CSymbolComboBox(pFrame);
        pBox->SetMaxVisibleItems(20);
        pBox->SetWidth(200);
        pBar->GetControls()->Add(pBox, SYMBOL_BOX_ID);
        pBar->LayoutControls();
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        // OnClick closes a list that is open while the edit has the focus. Here the list is still
        // closed, so the click fills it with all recent symbols and opens it.
        pBox->GetEditCtrl()->SetFocus();
        pBox->OnClick();
        return pFrame;
    }
    void Finish() override
    {
        // The recent list saves itself when it is destroyed while an application object exists.
        // Emptying it here keeps the sample codes out of that save.
        GetRecentSymbols().RemoveAll();
        // The global pointer is cleared before the manager is shut down, so later name lookups
        // find no manager instead of a finished one.
        SetQuoteDataMgr(NULL);
        m_quotes.Fini();
    }

private:
    CWnd m_host;
    CQuoteDataMgr m_quotes;
};

CSymbolBoxShowcaseApp theApp;

} // namespace
