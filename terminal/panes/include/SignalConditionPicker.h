// The signal conditions chosen on a settings page: the markets (group type 12) with their
// strategies, the market's conditions of the strategy shown (by kind 0, 1, 2) in the available
// list, the chosen conditions in order with ticks (each with its market's suffix). A market's
// region code comes from its name: "台" 1, "港" 7, "陸" 8, else -1; stored conditions come back
// from the markets of a region.
#pragma once

#include <afxwin.h>

#include <vector>

#include "ChosenListPair.h"
#include "SignalConditionListBox.h"

#include "OVIconButton.h"

class COVSymbolListMgr;
class CSignalModeData;

// The exchange check list of a signal filter page: every listed exchange, code 1 as the two
// Taiwan entries "台灣證券交易所" and "台灣證券櫃檯買賣中心" (their positions in nTSE and nOTC,
// -1 without), item data the code; the settings' exchanges ticked (code 1 each Taiwan entry only
// with its TSE or OTC switch).
void FillSignalExchanges(CCheckListBox& list, CSignalModeData& data, int& nTSE, int& nOTC);
// The ticked exchanges into the settings: ExchID, TSE and OTC.
void StoreSignalExchanges(CCheckListBox& list, int nTSE, int nOTC, CSignalModeData& data);

class CSignalConditionPicker
{
public:
    // Control ids: the market and strategy lists, the two condition lists and the buttons.
    struct Controls
    {
        int nMarkets, nStrategies, nAvailable, nChosen, nAdd, nRemove, nUp, nDown;
    };

    CSignalConditionPicker(CWnd* pPage, const Controls& ids, COVIconButton& up, COVIconButton& down);

    // The region code of a market name: 1 with "台", 7 with "港", 8 with "陸", else -1.
    static int RegionCode(const CString& strMarket);
    // The name with the region's suffix ("  (台)", "  (港)", "  (陸)" for 8 and 9).
    static CString AppendRegionSuffix(const CString& strName, int nRegion);

    // The regions among the markets: 1 Taiwan, 2 Hong Kong, 4 mainland.
    static int GetMarketRegions();

    // Subclasses the lists (the available entries twice the text height) and the move buttons;
    // the tool-tip control made for them.
    HWND SetUp();
    // The markets from the symbol lists, the first market's first strategy shown, the chosen
    // conditions from the ids (ticked as in ticked).
    void Load(const CStringArray& chosen, const CStringArray& ticked);
    // The chosen conditions' ids and the ticked ones', in list order.
    void Store(CStringArray& chosen, CStringArray& ticked);
    int GetChosenCount() { return m_chosen.GetCount(); }
    int GetTickedCount();
    // The lists' and buttons' commands and a market or strategy chosen; FALSE for any other.
    BOOL OnCommand(WPARAM wParam);
    // Empties the lists and drops the markets (the page's window goes).
    void Clear();

    CSignalConditionListBox& GetAvailable() { return m_available; }
    CSignalConditionCheckListBox& GetChosen() { return m_chosen; }

private:
    struct Market
    {
        CString strName;
        int nRegion;
        std::vector<CSignalCondition> conditions;
        std::vector<CString> strategyNames;
        std::vector<std::vector<CString>> members;
    };
    void LoadTables(COVSymbolListMgr* pLists);
    void FillStrategies();
    // The conditions of the market shown in the strategy's members, by kind 0, 1, 2; none
    // taken that are chosen already.
    void FillAvailable();
    void FillChosen(const CStringArray& chosen, const CStringArray& ticked);

    CWnd* m_pPage;
    Controls m_ids;
    COVIconButton& m_up;
    COVIconButton& m_down;
    std::vector<Market> m_markets;
    CSignalConditionListBox m_available;
    CSignalConditionCheckListBox m_chosen;
    CChosenListPair m_lists;
};
