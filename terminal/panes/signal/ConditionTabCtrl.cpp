/*
 * Builds the strip from the settings of the signal pane that is its direct parent, and passes each
 * request for a tab's tooltip or menu text back to that pane.
 */
#include "ConditionTabCtrl.h"

#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "Utility.h"

namespace {
const UINT kAllConditionsText = 47331;

CSignalPaneWnd* ParentPane(HWND hWnd)
{
    // FromHandlePermanent finds only windows already attached to an MFC object, so a foreign
    // parent gives NULL, as does a control without a window.
    HWND hParent = hWnd != NULL ? ::GetParent(hWnd) : NULL;
    return hParent != NULL ? dynamic_cast<CSignalPaneWnd*>(CWnd::FromHandlePermanent(hParent)) : NULL;
}
} // namespace

void CConditionTabCtrl::FillTabs()
{
    CSignalPaneWnd* pPane = ParentPane(GetSafeHwnd());
    CSignalModeData* pMode = pPane != NULL ? pPane->GetSignalModeData() : NULL;
    if (pMode == NULL)
        return;
    RemoveAllTabs();
    const int nCount = (int)pMode->GetAlertIDs().GetSize();
    InsertTab(0, LoadResText(kAllConditionsText), 0);
    // One condition leaves only tab 0; three conditions give tabs 0 to 3, the last three labelled
    // 1 to 3.
    if (nCount >= 2)
    {
        for (int i = 1; i <= nCount; ++i)
        {
            CString strText;
            strText.Format("  %d  ", i);
            InsertTab(i, strText, (DWORD_PTR)i);
        }
    }
    RecalcLayout();
    SetCurSel(0, 0);
}

BOOL CConditionTabCtrl::GetToolTipText(int nIndex, std::string& text) const
{
    CSignalPaneWnd* pPane = ParentPane(GetSafeHwnd());
    CString strText;
    if (pPane == NULL || !pPane->GetTabText(nIndex, strText))
        return FALSE;
    text = (LPCSTR)strText;
    return TRUE;
}

BOOL CConditionTabCtrl::GetMenuText(int nIndex, std::string& text) const
{
    return GetToolTipText(nIndex, text);
}
