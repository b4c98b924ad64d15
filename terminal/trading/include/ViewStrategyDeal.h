#pragma once
// CViewStrategyDeal: the multi-leg order view (group 502): option and futures legs in the order
// grid, edited together and sent as one batch, with the strategy summary and analysis panels in
// two docking panes under the grid.
#include "TransparentCheck.h"
#include "ViewTitleReport.h"

#include <XTButton.h>

class CStrategyPackVector;
class CStrategySummaryDlg;
class CStrategyAnalysisDlg;
class CXTPDockingPaneManager;
class CXTPReportRecord;
class COvtReportCol;

#define IDD_VIEW_STRATEGYDEAL 456
// The form's commands, in button order.
#define IDC_SD_ADDOPTION 1101
#define IDC_SD_ADDFUTURES 1102
#define IDC_SD_STRIKEUP 1103
#define IDC_SD_STRIKEDOWN 1104
#define IDC_SD_MULTIPLY 1105
#define IDC_SD_BIDASK 1106
#define IDC_SD_MARKET 1107
#define IDC_SD_ROD 1108
#define IDC_SD_IOC 1109
#define IDC_SD_FOK 1110
#define IDC_SD_SELECTALL 1111
#define IDC_SD_DELETE 1112
#define IDC_SD_SEND 1113
#define IDC_SD_KEEP 1181
// Row buttons.
#define ID_SD_ROW_DELETE 6905
#define ID_SD_ROW_PRODUCT 6950
// Leg cells by item index.
enum
{
    SD_ITEM_CHECK = 0,
    SD_ITEM_BUTTONS,
    SD_ITEM_SIDE,
    SD_ITEM_PRODUCT,
    SD_ITEM_CHANGE,
    SD_ITEM_PRICENOW,
    SD_ITEM_VOLUME,
    SD_ITEM_PRICE,
    SD_ITEM_OPENCLOSE,
    SD_ITEM_CONDITION,
};

class CViewStrategyDeal : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewStrategyDeal)
public:
    CViewStrategyDeal();
    ~CViewStrategyDeal() override;

    void SetViewData(int nCode) override;
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override;
    void OnInitialUpdate() override;
    // The legs go for a futures and options account.
    BOOL IsAccountAccepted(const CAccountInfo* pAccount) override;

    // Appends the legs of the packs (the vector stays the caller's); 0 for none.
    int AddPacks(CStrategyPackVector* pPacks);
    BOOL AddOptionLeg();
    BOOL AddFuturesLeg();
    // Removes a leg (its analysis entry, pooled quote, order and row); 0 for no row.
    BOOL RemoveLeg(CXTPReportRecord* pRow);
    void RemoveAllLegs();
    void DeleteChecked();
    // Moves every option leg one strike up or down within its month and kind.
    void ShiftStrikes(BOOL bUp);
    // The gallery of multiples under the button; then ApplyVolumeMultiple.
    void MultiplyVolumes();
    // 1 sets every leg to one lot, another m multiplies every leg's volume.
    void ApplyVolumeMultiple(int nMultiple);
    void SetAllPrices(BOOL bMarket);
    void SetTimeInForce(char cCondition);
    void SendLegs();
    void SubscribeSymbol(LPCTSTR pszSymbol);
    // The condition choices for a price kind: ROD only for a limit price, then FOK and IOC.
    static void SetConditionChoices(COvtReportCol* pColumn, int nPriceKind);
    void SetPriceKind(CXTPReportRecord* pRow, BOOL bMarket);

    int GetLegCount() const;
    COrder* GetLegOrder(int nRow) const;
    CXTPReportRecord* GetLegRow(int nRow) const;
    BOOL IsKeepAfterSend() const;
    CStrategySummaryDlg* GetSummary() const { return m_pSummary; }
    CStrategyAnalysisDlg* GetAnalysis() const { return m_pAnalysis; }
    CXTPDockingPaneManager* GetPaneManager() const { return m_pPanes; }
    CXTButton& GetButton(UINT nId) { return m_buttons[nId - IDC_SD_ADDOPTION]; }

protected:
    void CreateTitleControls() override;
    void PaintBackground(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCommandButton(UINT nId);
    afx_msg void OnTimeInForce(UINT nId);
    afx_msg LRESULT OnPaneNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridButton(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridChoice(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    BOOL BuildColumns();
    // A new leg row for the order (taken over), subscribed and analysed; the row.
    CXTPReportRecord* AddLegRow(COrder* pOrder);
    void ChangeProduct(CXTPReportRecord* pRow, LPCTSTR pszSymbol, LPCTSTR pszName);
    void SetRowCondition(CXTPReportRecord* pRow, char cCondition);
    void LayoutGrid(int cx, int cy);
    void CreatePanes();

    CXTButton m_buttons[13];
    CTransparentCheck m_wndKeep;
    CXTPDockingPaneManager* m_pPanes;
    CStrategySummaryDlg* m_pSummary;
    CStrategyAnalysisDlg* m_pAnalysis;
    CPtrArray m_rowButtons;
    BOOL m_bCreatingPanel = FALSE;
};
