#pragma once
// CStrategyCompareDlg: the comparison of a strategy card's candidate leg sets (dialog 448): one
// row per candidate with its premium, expected return, probability of profit, maximum profit and
// loss and their ratio; the row equal to the default legs coloured and selected. "下單" leaves
// the selected rows' packs with the caller.
#include <XTButton.h>
#include <XTResizeDialog.h>

#include "LookListCtrl.h"
#include "ViewTitleListView.h"

#include <vector>

class CStrategyPane;
class CStrategyPack;
class CStrategyPackVector;

#define IDD_STRATEGY_COMPARE 448
#define IDC_SC_SPACING_LABEL 1141
#define IDC_SC_SPACING_100 1161
#define IDC_SC_SPACING_500 1165
#define IDC_SC_AUTOCALC 1182
#define IDC_SC_RECALC 1101
#define IDC_SC_ORDER 1102
#define IDC_SC_LIST 1201
#define IDS_SC_NOSELECTION 37359
#define IDS_SC_UNLIMITED 38077
#define IDS_SC_COLUMN_FIRST 38070
#define WM_SC_TRADENOTIFY 0x537

class CStrategyCompareDlg : public CXTResizeDialog
{
public:
    CStrategyCompareDlg(CStrategyPane* pPane, CWnd* pParent);
    ~CStrategyCompareDlg() override;

    // Where "下單" leaves the picked packs (a new vector, the caller's).
    void SetResultHolder(CStrategyPackVector** ppResult) { m_ppResult = ppResult; }
    // 0 without a spacing choice; else 100 to 500 by the radio set.
    int GetSpacing() const;
    void FillList();
    void ClearList();
    void RecalcRow(int nRow);
    void SortList(int nCol, BOOL bAscending);

    CLookListCtrl& GetList() { return m_list; }
    CStrategyPack* GetRowPack(int nRow) const;
    int GetSortColumn() const { return m_nSortCol; }
    BOOL IsSortAscending() const { return m_bSortAsc; }
    BOOL IsAutoCalc() const { return m_bAutoCalc; }
    BOOL HasFuturesLeg() const { return m_bHasFutures; }
    // The result the dialog ended with (modal or not); 0 while it runs.
    int GetEndResult() const { return m_nEndResult; }

    // Called at the end of every initialisation (automation of the modal dialog).
    typedef void (*InitHook)(CStrategyCompareDlg* pDlg);
    static void SetInitHook(InitHook pfn);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnSpacing(UINT nId);
    afx_msg void OnRecalcAll();
    afx_msg void OnAutoCalc();
    afx_msg void OnOrder();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void End(int nResult);

    CLookListCtrl m_list;
    CXTButton m_btnRecalc;
    CXTButton m_btnOrder;
    CViewListHeader m_header;
    int m_nSortCol;
    BOOL m_bSortAsc;
    BOOL m_bAutoCalc;
    BOOL m_bHasFutures;
    CStrategyPane* m_pPane;
    CStrategyPackVector** m_ppResult;
    CString m_strUnderlying;   // pooled by the last fill
    int m_nEndResult;
    // The symbols the last fill pooled (legs' and the underlying's), released by the next clear;
    // the packs handed over by "下單" do not take them along.
    std::vector<CString> m_pooled;
};
