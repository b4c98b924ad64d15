// The time-and-sales tests' pane (also the showcase's and the benchmark's): a window that
// answers the marquee's and tables' questions and records what they ask of it, and a symbol list
// of scripted stock data objects.
#pragma once

#include "FontEntry.h"
#include "ScriptedStockFeed.h"
#include "StockList.h"
#include "TSPaneHost.h"
#include "TSTableRow.h"
#include "ovStock.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Questions are answered from the public fields, which a test may change at any time, and requests
// are stored in the order they come. With the default empty vectors no column exists.
class CTSTestPane : public CWnd, public ITSPaneHost
{
public:
    explicit CTSTestPane(LPCTSTR pszFace = "Arial") : m_strFace(pszFace)
    {
        m_text.Create(pszFace, 14, FALSE);
        m_digit.Create(pszFace, 13, FALSE);
    }
    BOOL HasTSModeData() override { return bSettings; }
    // These fonts belong to the pane, so the caller must not delete them. Kind 0 gives the text
    // font and any other kind the digit font; without settings there is none.
    CFontEntry* GetTSFont(int nKind) override { return bSettings ? (nKind == 0 ? &m_text : &m_digit) : NULL; }
    // Unlike GetTSFont this makes a new entry and keeps no pointer to it, so releasing it is up to
    // the caller. The heights match the pane's own fonts.
    CFontEntry* NewTSFont(int nKind) override
    {
        if (!bSettings)
            return NULL;
        CFontEntry* p = new CFontEntry;
        p->Create(m_strFace, nKind == 0 ? 14 : 13, FALSE);
        return p;
    }
    BOOL GetShowUpDownSymbol() override { return bUpDown; }
    void SetTSActiveSymbol(const CString& strSymbol) override { activeSymbols.push_back(strSymbol); }
    // A column outside the vector gives 0x80000000, the smallest int, which cannot be mistaken for
    // a small column number or kind.
    int GetColumnKind(int nColumn) override
    {
        return nColumn >= 0 && nColumn < (int)kinds.size() ? kinds[nColumn] : (int)0x80000000;
    }
    int GetColumnField(int nColumn) override
    {
        return nColumn >= 0 && nColumn < (int)fields.size() ? fields[nColumn] : (int)0x80000000;
    }
    CStockList* GetSymbolList() override { return pList; }
    BOOL IsMenuOpen() override { return bMenuOpen; }
    void ShowSymbolMenu(int, int, int nSymbolIndex) override { symbolMenus.push_back(nSymbolIndex); }
    void ShowGeneralMenu(CWnd*, int, int) override { ++generalMenus; }
    void SendPageSymbol(LPCTSTR pszSymbol, BOOL bVia) override { pageSymbols.push_back({CString(pszSymbol), bVia}); }
    void SendSyncSymbol(LPCTSTR pszSymbol) override { syncSymbols.push_back(pszSymbol); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For WM_NOTIFY wParam is the sender's control ID. It is only noted here, and the message
        // still goes to the normal handling.
        if (message == WM_NOTIFY)
            notifies.push_back((UINT)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL bSettings = TRUE;
    BOOL bUpDown = TRUE;
    BOOL bMenuOpen = FALSE;
    // Borrowed, not owned: the list must outlive its use by the pane.
    CStockList* pList = NULL;
    std::vector<int> kinds, fields;
    std::vector<CString> activeSymbols, syncSymbols;
    std::vector<std::pair<CString, BOOL>> pageSymbols;
    std::vector<int> symbolMenus;
    std::vector<UINT> notifies;
    int generalMenus = 0;

private:
    CString m_strFace;
    CFontEntry m_text;
    CFontEntry m_digit;
};

// A symbol list whose entries have stock data objects of the scripted feed (two decimals).
class CTSTestSymbols
{
public:
    // The scripted feed takes the place of the current one until the destructor restores it, so
    // nested objects have to be destroyed in reverse order.
    CTSTestSymbols() { m_pOld = ovStockSetFeed(&feed); }
    ~CTSTestSymbols()
    {
        // The entries are removed while the scripted feed is still set and the attributes their
        // keys were set up with still exist.
        list.RemoveAll();
        ovStockSetFeed(m_pOld);
    }
    // A copy would put the old feed back a second time.
    CTSTestSymbols(const CTSTestSymbols&) = delete;
    CTSTestSymbols& operator=(const CTSTestSymbols&) = delete;

    // ID, name and symbol type of each entry, in order.
    struct Entry
    {
        const char* id;
        const char* name;
        int type;
    };
    bool Fill(std::initializer_list<Entry> entries)
    {
        std::vector<SymbolInfo> infos;
        for (const Entry& e : entries) {
            // Zeroing matters for the IDs: strncpy adds no end mark when the text has 15 or more
            // characters.
            SymbolInfo info = {};
            info.nExchID = 1;
            strncpy(info.szID, e.id, 15);
            strncpy(info.szCode, e.id, 15);
            info.nSymbolType = (INT16)e.type;
            infos.push_back(info);
        }
        if (!list.FillFromSymbolInfos(infos.data(), (int)infos.size()))
            return false;
        int i = 0;
        for (const Entry& e : entries) {
            feed.symbols[e.id].nSymbolType = e.type;
            // The key is set up with the address of this element. A std::map does not move its
            // elements when others are added, so the address stays good; a vector would not give
            // that. A repeated ID would overwrite the first entry's attributes.
            BaseAttr& attr = m_attrs[e.id];
            attr = ScriptedBaseAttr(e.id, 1, e.type, 2, e.name, 0, 0, {});
            CStockKey* pKey = new CStockKey;
            // The list does not hold this key yet, so it is deleted here. Entries before it keep
            // theirs, which means that false can leave a partly prepared list.
            if (!pKey->Setup(e.id, 0, &attr, "ts")) {
                delete pKey;
                return false;
            }
            // Relies on the list having the entries in the order they were given.
            list.GetItem(i++)->stockKey = pKey;
        }
        return true;
    }

    CScriptedStockFeed feed;
    CStockList list;

private:
    CStockFeed* m_pOld = NULL;
    // Destroyed before the list, being declared after it; this is why the destructor body empties
    // the list first.
    std::map<std::string, BaseAttr> m_attrs;
};

// Bid and ask lie 5 either side of the price, and the limits 10 percent either side of the
// reference: 50000 gives 55000 and 45000. The division drops any remainder. The side flag is the
// character '0', not the number 0.
inline CTSTradeValues TradeValues(int nReference, int nPrice, int nTime)
{
    CTSTradeValues v = {};
    v.nReference = nReference;
    v.nPrice = nPrice;
    v.nBid = nPrice - 5;
    v.nAsk = nPrice + 5;
    v.nVolume = 3;
    v.nTotalVolume = 120;
    v.nCompareVolume = 0;
    v.nSideFlag = '0';
    v.nUpLimit = nReference * 11 / 10;
    v.nDownLimit = nReference * 9 / 10;
    v.nTime = nTime;
    return v;
}

