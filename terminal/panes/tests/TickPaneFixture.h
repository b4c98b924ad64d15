// Symbol-detail panes side by side in a page view of a test main frame on the scripted feed: the
// symbols with a quote header, the page laid with each pane's layout and symbol, and the panes and
// their settings looked up from it.
#pragma once

#include "HeaderRecords.h"
#include "ScriptedPaneFixture.h"
#include "TickLayout.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

#include <cstring>
#include <vector>

class CTickPaneFixture : public CScriptedPaneFixture
{
protected:
    // A symbol of the type with a quote header: the reference price, limits a tenth either side,
    // lots of 1000.
    void AddSymbol(const char* pszID, int nType, int nSubType, INT32 nRef)
    {
        CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
        s.nSymbolType = nType;
        s.nSubType = nSubType;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nPreClose = nRef;
        h.nUpLimit = nRef * 11 / 10;
        h.nDownLimit = nRef * 9 / 10;
        h.nLotSize = 1000;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
    }
    // A page of tick panes side by side; each record's settings are prepared before the panes
    // are made.
    void Lay(int nCount, int nLayout, const char* pszSymbol, int nSyncID = -1,
             void (*pfnPrepare)(CTickModeData*) = NULL)
    {
        LayEach(std::vector<int>(nCount, nLayout), std::vector<const char*>(nCount, pszSymbol), nSyncID, pfnPrepare);
    }
    // One pane per layout, each with its symbol (null: none).
    void LayEach(const std::vector<int>& layouts, const std::vector<const char*>& symbols, int nSyncID = -1,
                 void (*pfnPrepare)(CTickModeData*) = NULL)
    {
        const int nCount = (int)layouts.size();
        MakeColumnsPage(page, 800, 600, std::vector<int>(nCount, 1));
        for (int i = 0; i < nCount; ++i)
        {
            page.m_pPanes[i]->m_nSyncID = nSyncID;
            CTickModeData* pMode = Mode(i);
            pMode->SetLayout(layouts[i]);
            pMode->SetSubchart(TickLayoutDefaultId(layouts[i]));
            pMode->SetShowTitle(1);
            pMode->SetShowTab(1);
            if (symbols[i] != NULL)
                pMode->SetActiveSymbol(symbols[i], TRUE, TRUE);
            else
                pMode->ClearActiveSymbol();
            if (pfnPrepare != NULL)
                pfnPrepare(pMode);
        }
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        view.m_nModified = -1;
    }
    CTickModeData* Mode(int i) { return dynamic_cast<CTickModeData*>(page.m_pPanes[i]->GetModeData(1)); }
    CTickPaneWnd* Pane(int i) { return dynamic_cast<CTickPaneWnd*>(view.GetCellFrame(i)->GetPane()); }
};
