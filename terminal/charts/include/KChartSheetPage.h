// CKChartSheetPage: what the K-line chart settings pages share: the working copy they edit, the
// hidden page check box 1195 that mirrors the sheet's page flag of the page, the frequency list,
// the symbol search button and the exchange of their number boxes.
#pragma once

#include <afxcmn.h>

#include "KChartModeData.h"
#include "ModePropertyPage.h"
#include "OVIconButton.h"

#define IDC_KCHART_PAGE_SHOWN 1195

class CKChartSheetPage : public CModePropertyPage
{
public:
    // nPan: the page's flag (GetShowPan) 0-3.
    CKChartSheetPage(UINT nIDTemplate, CKChartModeData* pData, int nPan);

    // The working copy into the controls; the controls into the working copy (FALSE: the page
    // showed why and keeps the sheet open).
    virtual void LoadSettings() = 0;
    virtual BOOL SaveSettings() = 0;
    void LoadFromSettings() override;
    BOOL ValidatePage() override;
    CKChartModeData* GetData() const { return m_pData; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The boxes are exchanged by the pages' own steps.
    void DoDataExchange(CDataExchange* pDX) override { (void)pDX; }
    // Runs an exchange step; FALSE when a box failed its check (its message shown).
    template <class TStep> BOOL Exchange(BOOL bSave, TStep step)
    {
        try
        {
            CDataExchange dx(this, bSave);
            step(dx);
        }
        catch (CUserException* e)
        {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }
    void LoadPageShown();
    // Fills the list with the 13 frequency names and selects the working copy's frequency.
    void FillFreqList(UINT nID);
    // The row (frequency - 1) chosen in the list; the working copy's when none is.
    int GetChosenRow(UINT nID);
    // Chooses the working copy's frequency in the list (as the general page may have changed it);
    // its row.
    int ChooseCurrentFreq(UINT nID);
    // The search icon and its tool tip "商品查詢".
    void SetUpSearchButton(COVIconButton& button, UINT nID);
    // Whether the focus has gone to the sheet's Cancel button, or nowhere.
    BOOL FocusLeftForCancel();
    // A typed text (empty: the search) made a symbol with its display text; FALSE when not.
    BOOL ResolveSymbolText(const CString& strText, CString& strID, CString& strShown);
    // Shows a symbol's display text in the field (the watch list's first symbol for none); the
    // text shown, or empty when the symbol is unknown (the field then keeps its text).
    CString ShowSymbol(UINT nField, CString strSymbol);
    // What the page does with a symbol typed into its symbol field (empty: the search).
    virtual BOOL ResolveTyped(const CString& strText)
    {
        (void)strText;
        return FALSE;
    }
    // The field's text resolved; on failure the focus goes back into the field.
    BOOL ResolveField(UINT nField);
    // The field has lost the focus: a typed text is resolved, unless the page is resolving or the
    // focus went to the sheet's Cancel button or nowhere.
    void CheckFieldOnKillFocus(UINT nField);
    // Enter in the field resolves it (the key is taken); Alt+X presses the search button.
    BOOL TranslateSymbolKeys(MSG* pMsg, UINT nField, UINT nSearch);
    // Closing the sheet resolves nothing.
    void OnCancel() override;

    CKChartModeData* m_pData;
    int m_nPan;
    CToolTipCtrl m_toolTip;
    BOOL m_bGuard;
};

// The display text of a known symbol; FALSE (text left) for an unknown or empty one.
BOOL GetKChartSymbolText(const CString& strID, CString& strText);
// A typed text (empty: the search) made a symbol with its display text; FALSE when not.
BOOL ResolveKChartSymbol(CWnd* pOwner, const CString& strText, CString& strID, CString& strShown);
// The search icon of button nID and its tool tip "商品查詢" (the tip made when missing).
void SetUpKChartSearchButton(CWnd* pPage, CToolTipCtrl& toolTip, COVIconButton& button, UINT nID);
// Whether the focus has gone to the sheet's Cancel button, or nowhere.
BOOL IsFocusGoneToCancel(CWnd* pSheet);
// The name of a watch list (the default list's for a type other than 1, 2, 3, 6) into the field;
// nothing without a symbol-list manager.
void ShowKChartListName(CWnd* pPage, UINT nField, const CSymbolListRef& ref);
// The widths "1"-"5" into a line-width list (once), width nWidth selected (none outside 1-5).
void FillLineWidthList(CComboBox& list, int nWidth);
// The 13 frequency names into the list, frequency nFreq (1-13) selected.
void FillKChartFreqList(CWnd* pPage, UINT nID, int nFreq);
// The list picker opened on a watch list; TRUE with the chosen one.
BOOL PickKChartWatchList(CWnd* pPage, const CSymbolListRef& current, CSymbolListRef& chosen);
