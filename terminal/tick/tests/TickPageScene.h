// A page around a test pane, for sub-windows that reach the pane's frame: a host window, a page
// view serving the cells' activation, its split window and two pane frames, the pane in the
// first. The second frame is the active one at the start.
#pragma once

#include "PageCells.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "TickTestPane.h"

#include <utility>
#include <vector>

// A pane frame that makes no pane of its own: the test places its pane in it.
class CBarePaneFrame : public CPaneFrame
{
public:
    CPaneRecord record;
    void Hold(CPaneWnd* pPane) { m_pPane = pPane; }

protected:
    // The test owns the object.
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE)
        {
            m_pRecord = &record;
            return 0;
        }
        return CPaneFrame::WindowProc(message, wParam, lParam);
    }
};

class CScenePageView : public CWnd, public IPageCells
{
public:
    CPaneFrame* pActive = nullptr;
    std::vector<CWnd*> activated;
    // The symbols sent to the page (symbol, flag), and the splitter drag state answered.
    std::vector<std::pair<CString, BOOL>> symbols;
    int nDragging = 0;

    // The page held (none: no page loaded).
    CPageRecord* pRecord = nullptr;
    CPageRecord* GetPageRecord() const override { return pRecord; }
    // The modified levels the page was told of.
    std::vector<int> modified;
    void SetModifiedLevel(int n) override { modified.push_back(n); }
    CPaneFrame* GetActiveFrame() const override { return pActive; }
    BOOL ActivatePaneFrame(CWnd* pFrame) override
    {
        CPaneFrame* p = dynamic_cast<CPaneFrame*>(pFrame);
        if (p == nullptr || p == pActive)
            return FALSE;
        pActive = p;
        activated.push_back(pFrame);
        return TRUE;
    }
    BOOL ActivatePaneOf(CWnd* pPane) override { return pPane != nullptr && ActivatePaneFrame(pPane->GetParent()); }
    void OnPaneFrameDestroyed(CPaneFrame* pFrame) override
    {
        if (pFrame == pActive)
            pActive = nullptr;
    }
    void SetSymbol(LPCTSTR pszSymbol, CPaneWnd*, BOOL bFlag) override { symbols.emplace_back(pszSymbol, bFlag); }
    void SpreadSymbol(CPaneWnd*, int, LPCTSTR) override {}
    void SpreadSymbolList(CPaneWnd*, int, CSymbolListRef*) override {}
    void PublishActiveMode(int, CSymbolListRef*) override {}
    int IsSplitterDragging() const override { return nDragging; }
    BOOL IsZoomed() const override { return FALSE; }
    void OnSplitAction(int) override {}
    void EraseSplitBackground(CDC*) override {}
    void DrawPaneBorder(CDC*, CWnd*, const CRect&) override {}
};

class CTickPageScene
{
public:
    CWnd host;
    CScenePageView page;
    CWnd split;
    CBarePaneFrame frame;
    CBarePaneFrame other;

    // The pane fills the first frame (inside its 2-pixel border); FALSE when a window failed.
    BOOL Create(CTestTickPane& pane, int cx, int cy)
    {
        const CString strClass = AfxRegisterWndClass(0);
        const DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        if (!host.CreateEx(0, strClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy), NULL, 0) ||
            !page.CreateEx(0, strClass, "", dwChild, CRect(0, 0, cx, cy), &host, 1) ||
            !split.CreateEx(0, strClass, "", dwChild, CRect(0, 0, cx, cy), &page, 1) ||
            !frame.CreateEx(0, strClass, "", dwChild, CRect(0, 0, cx / 2, cy), &split, 1) ||
            !other.CreateEx(0, strClass, "", dwChild, CRect(cx / 2, 0, cx, cy), &split, 2) ||
            !pane.CWnd::CreateEx(0, strClass, "pane", dwChild, CRect(2, 2, cx / 2 - 2, cy - 2), &frame, 100))
            return FALSE;
        frame.Hold(&pane);
        page.pActive = &other;
        return TRUE;
    }
    void Destroy()
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
    }
};
