// A sector pane for the sector list and chart tests, showcase and bench: members held as fake
// quotes, settings and fonts of its own, and a record of what the windows asked of it.
#pragma once

#include <memory>
#include <vector>

#include "FakeStockFields.h"
#include "FontEntry.h"
#include "SectorPaneHost.h"

// CWnd stands first among the bases because MFC expects its own class there when a window class
// has several. The object can be used as a pane without creating its window, since the data
// methods work on plain members.
class CSectorTestPane : public CWnd, public ISectorPaneHost
{
public:
    // Can be moved but not copied because of the unique_ptr. The quote lives on the heap, so its
    // address survives when the vector grows.
    struct Member
    {
        CString id, name, shortName;
        std::unique_ptr<CFakeStockFields> stock;
    };

    // The array index is the font kind passed to GetSectorFont. The small set is two units below
    // the normal one, 12 for the default of 14, and kind 2 is created with the last flag set.
    explicit CSectorTestPane(LPCSTR pszFace = "Tahoma", int nSize = 14)
    {
        fonts[0].Create(pszFace, nSize, FALSE);
        fonts[1].Create(pszFace, nSize, FALSE);
        fonts[2].Create(pszFace, nSize, TRUE);
        smallFonts[0].Create(pszFace, nSize - 2, FALSE);
        smallFonts[1].Create(pszFace, nSize - 2, FALSE);
        smallFonts[2].Create(pszFace, nSize - 2, TRUE);
    }
    ~CSectorTestPane() override {}

    // A member with its quote: change (field 78, hundredths), change % (79, hundredths), turnover
    // (52) and average share text (177).
    CFakeStockFields& AddMember(LPCSTR pszID, LPCSTR pszName, INT32 nChange, INT32 nChangePct, INT32 nTurnover,
                                LPCSTR pszAverage = NULL)
    {
        Member m;
        m.id = pszID;
        m.name = pszName;
        m.shortName = pszName;
        m.stock.reset(new CFakeStockFields(pszID));
        CString text;
        m.stock->Set(47, 48600, "13:30");
        m.stock->Set(48, 12345, "123.45");
        // The texts are made from hundredths: a change of 50 becomes "+0.50" and a change % of
        // -120 becomes "-1.20". Only the change carries a plus sign.
        text.Format("%+.2f", nChange / 100.0);
        m.stock->Set(78, nChange, text);
        text.Format("%.2f", nChangePct / 100.0);
        m.stock->Set(79, nChangePct, text);
        m.stock->Set(52, nTurnover);
        // Without an average, field 177 is left unset, which differs from an average of "0".
        if (pszAverage != NULL)
            m.stock->SetText(177, pszAverage);
        members.push_back(std::move(m));
        // m.stock is empty after the move, so the quote is reached through the vector. The
        // reference stays valid until the member is removed.
        return *members.back().stock;
    }

    BOOL GetSectorSettings(CSectorSettings& s) override
    {
        // Clearing hasSettings imitates a pane that is not ready: it refuses the settings and also
        // returns NULL for its fonts.
        if (!hasSettings)
            return FALSE;
        s = settings;
        return TRUE;
    }
    void SetSectorCycleMode(int n) override { settings.nCycleMode = n; }
    CFontEntry* GetSectorFont(int nKind, BOOL bSmaller) override
    {
        if (!hasSettings || nKind < 0 || nKind > 2)
            return NULL;
        return bSmaller ? &smallFonts[nKind] : &fonts[nKind];
    }
    int GetMemberCount() override { return (int)members.size(); }
    IStockFields* GetRowStock(int r) override
    {
        return r >= 0 && r < (int)members.size() ? members[r].stock.get() : NULL;
    }
    // Rows are in member order, with no sorting or filtering, so a row number serves directly as a
    // member index.
    int GetRowMemberIndex(int r) override { return r; }
    CString GetRowName(int r) override { return r >= 0 && r < (int)members.size() ? members[r].name : CString(); }
    CString GetRowSymbol(int r) override { return r >= 0 && r < (int)members.size() ? members[r].id : CString(); }
    IStockFields* GetMemberStock(int i) override { return GetRowStock(i); }
    CString GetMemberShortName(int i) override
    {
        return i >= 0 && i < (int)members.size() ? members[i].shortName : CString();
    }
    CString GetMemberSymbol(int i) override { return GetRowSymbol(i); }
    IStockFields* GetMarketIndexStock() override { return market.get(); }
    void OnListMenu(CWnd*, CPoint, int nRow, int nColumn, const CRect&) override
    {
        menuRow = nRow;
        menuColumn = nColumn;
        ++menuCount;
    }
    void OnChartMenu(CWnd*, CPoint, int nMember, const CRect&) override
    {
        // The chart's member goes into menuRow as well, and menuColumn keeps whatever the last
        // list menu left there.
        menuRow = nMember;
        ++menuCount;
    }
    void SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen) override
    {
        pageSymbol = pszSymbol;
        pageOpen = bOpen;
    }
    void FocusPane() override { ++focusCount; }
    BOOL IsSplitterDragging() override { return FALSE; }
    void SetRedrawPending(BOOL) override {}
    HCURSOR GetModeCursor() override { return NULL; }
    BOOL IsBareFullScreen() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }

    // The market index with a turnover.
    void SetMarket(INT32 nTurnover)
    {
        // Replaces the earlier object, so a pointer obtained from GetMarketIndexStock before this
        // call is no longer valid. Until the first call there is no market index at all.
        market.reset(new CFakeStockFields("TSE.TW"));
        market->Set(52, nTurnover);
    }

    BOOL hasSettings = TRUE;
    CSectorSettings settings;
    CFontEntry fonts[3];
    CFontEntry smallFonts[3];
    std::vector<Member> members;
    std::unique_ptr<CFakeStockFields> market;
    // The start value -2 is neither a row nor the -1 reported for a miss, so a test can tell that
    // no menu was requested.
    int menuRow = -2, menuColumn = -2, menuCount = 0, focusCount = 0;
    CString pageSymbol;
    BOOL pageOpen = FALSE;
};
