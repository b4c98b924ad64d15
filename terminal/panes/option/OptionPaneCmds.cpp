// COptionPaneWnd: the context menus (the underlying's and a contract's symbol menus, the pane's
// menu 9150), the commands they give, the header's double click and the cursor.
#include "OptionPaneWnd.h"

#include "DialogGuard.h"
#include "OptionModeData.h"
#include "OptionModeSheet.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "StockList.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

namespace
{
const UINT kAddToList = 6120;
const UINT kTextAddToList = 40031;
const UINT kRestoreSystemDefaults = 6122;
const UINT kPaneMenu = 9150;
}

// Turns the place the last menu was opened on into a symbol ID: item 0 is the underlying, item 1 a
// contract on side 0 (calls) or 1 (puts). The row counts from the first visible one, so row 3 with
// nFirstRow 10 means view row 13. The view may have changed since the click, so a row now past its
// end gives an empty text.
CString COptionPaneWnd::GetContextSymbol() const
{
    CString strSymbol;
    if (m_nContextItem == 0 && m_pUnderlying != NULL && m_pUnderlying->GetCount() > 0)
        m_pUnderlying->GetSymbolIDString(0, strSymbol);
    else if (m_nContextItem == 1 && m_pView && m_nContextRow >= 0)
    {
        const int r = m_pView->nFirstRow + m_nContextRow;
        if (r < m_pView->GetRowCount())
            strSymbol = (m_nContextSide == 0 ? m_pView->calls[r] : m_pView->puts[r])->szID;
    }
    return strSymbol;
}

// Shows a menu with both flags up for as long as it is open. Its commands go to the pane host's
// window, not to this one, and the pane is activated before the menu appears.
void COptionPaneWnd::TrackMenu(CMenu* pMenu, CPoint ptScreen)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    m_nMenuFlag = 1;
    m_nSheetFlag = 1;
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, GetPaneHostWnd(this));
    m_nMenuFlag = 0;
    m_nSheetFlag = 0;
    // A repaint held back while the menu was open is made good here, for the pane and both grids.
    if (m_nHeldRepaint)
    {
        m_nHeldRepaint = 0;
        Invalidate(FALSE);
        for (int i = 0; i < 2; ++i)
            m_grids[i].Invalidate(FALSE);
    }
}

// FALSE means that no menu was shown: the key or the host is missing, or the host made no menu for
// this symbol.
BOOL COptionPaneWnd::TrackSymbolMenu(CStockKey* pKey, CStockList* pList, CPoint ptScreen)
{
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pKey == NULL || pHost == NULL)
        return FALSE;
    char szID[64] = "";
    pKey->GetID(szID);
    CMenu* pMenu = pHost->CreateSymbolMenu(pKey->GetSymbolType(), pKey->GetSubType(), szID);
    if (pMenu == NULL)
        return FALSE;
    pMenu->AppendMenu(MF_STRING, kAddToList, LoadResText(kTextAddToList));
    // The symbol and its list are published before the menu opens, so that they are in place when
    // a command is chosen.
    PublishSymbolContext(pKey, pList);
    TrackMenu(pMenu, ptScreen);
    // The menu made by the host is released here, first its handle and then the object; every path
    // that gets this far has to do both.
    pMenu->DestroyMenu();
    delete pMenu;
    return TRUE;
}

LRESULT COptionPaneWnd::OnRowButtonMenu(WPARAM, LPARAM lParam)
{
    // Buttons are told apart by their window: their ids overlap beyond 100 rows.
    HWND hButton = (HWND)lParam;
    for (int side = 0; side < 2; ++side)
        for (auto& p : m_rowButtons[side])
            if (p->GetSafeHwnd() == hButton && hButton != NULL)
            {
                // Kept in members because the add-to-list command arrives separately and finds its
                // contract through GetContextSymbol.
                m_nContextItem = 1;
                m_nContextSide = side;
                m_nContextRow = p->GetRow();
                if (!m_pView || m_pContracts == NULL)
                    return 1;
                // A button knows its row on the screen; the scroll offset turns it into a row of
                // the view, and buttons below the last row do nothing.
                const int r = p->GetRow() + m_pView->nFirstRow;
                if (r >= m_pView->GetRowCount())
                    return 1;
                CStockKey* pKey = ItemKey(side == 0 ? m_pView->calls[r] : m_pView->puts[r]);
                CRect rc;
                p->GetWindowRect(&rc);
                // Messages are still handled while the menu is open and may replace m_pContracts.
                // The extra reference keeps this list alive, and the local pointer makes sure that
                // the same one is released.
                m_pContracts->AddRef();
                CStockList* pList = m_pContracts;
                TrackSymbolMenu(pKey, pList, CPoint(rc.left, rc.bottom));
                pList->Release();
                return 1;
            }
    return 1;
}

void COptionPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (point.x == -1 && point.y == -1)
    {
        // from the keyboard: at the pane's top left
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    // The message brings screen coordinates, whereas m_rcName is in client coordinates. The
    // original point is kept for TrackMenu, which wants screen coordinates.
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    if (!m_rcName.IsRectEmpty() && m_rcName.PtInRect(ptClient))
    {
        // the underlying's symbol menu at the name's bottom-left corner
        if (m_pUnderlying == NULL || m_pUnderlying->GetCount() == 0)
            return;
        m_nContextItem = 0;
        CPoint ptMenu(m_rcName.left, m_rcName.bottom);
        ClientToScreen(&ptMenu);
        // The list is held across the menu for the same reason as in OnRowButtonMenu.
        m_pUnderlying->AddRef();
        CStockList* pList = m_pUnderlying;
        TrackSymbolMenu(pList->GetStockKey(0), pList, ptMenu);
        pList->Release();
        return;
    }
    CMenu loaded;
    if (!loaded.LoadMenu(kPaneMenu) || loaded.GetSubMenu(0) == NULL)
        return;
    // The popup belongs to the loaded menu and goes with it at the end of this method, so it is
    // not destroyed separately.
    CMenu* pPopup = loaded.GetSubMenu(0);
    CPageRecord* pPage = GetPageRecord();
    // Command 6121 stays in the menu only for a page record whose m_nSystem is not 0.
    if (pPage == NULL || pPage->m_nSystem == 0)
        pPopup->DeleteMenu(6121, MF_BYCOMMAND);
    TrackMenu(pPopup, point);
}

void COptionPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_rcName.IsRectEmpty() && m_rcName.PtInRect(point) && m_pUnderlying != NULL && m_pUnderlying->GetCount() > 0)
    {
        // request 51: the underlying's system trend page, with the contracts as its list
        CString strContext;
        ComposeSymbolContext(strContext, m_pUnderlying->GetStockKey(0), m_pContracts);
        // If no context could be composed, the bare symbol ID is used in its place.
        if (strContext.IsEmpty())
            m_pUnderlying->GetSymbolIDString(0, strContext);
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->OpenSystemPage(strContext, 1, 51);
    }
    CPaneWnd::OnLButtonDblClk(nFlags, point);
}

BOOL COptionPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // When the page view has set a cursor of its own, returning TRUE keeps the default handling
    // from replacing it.
    if (CPageViewWnd::SetModeCursorOver(this))
        return TRUE;
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COptionPaneWnd::OnUpdateType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetPageRecord() != NULL);
    // Item 9152 stands for type 2 (by strike) and the other for type 1 (by month). With m_nType 2
    // the comparison holds for 9152 only, so just one of them is checked.
    pCmdUI->SetCheck((pCmdUI->m_nID == 9152 ? 2 : 1) == m_nType ? 1 : 0);
}

// 6105 enlarges the font, 6106 reduces it and any other ID resets it. If the size did not change,
// nothing is marked as modified or laid out again.
void COptionPaneWnd::OnFontSize(UINT nID)
{
    COptionModeData* pMode = GetOptionModeData();
    if (pMode == NULL)
        return;
    const BOOL bChanged = nID == 6105 ? pMode->IncreaseFontSize()
                          : nID == 6106 ? pMode->DecreaseFontSize()
                                        : pMode->ResetFontSize();
    if (!bChanged)
        return;
    m_nAutoWidth = 1;
    MarkModified(2);
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(2);
    if (pText != NULL)
    {
        LOGFONT lf = {};
        if (pDigits != NULL && pDigits->GetFont() != NULL)
            pDigits->GetFont()->GetLogFont(&lf);
        // The selector gets the digit font together with the text font's height plus 2, so a
        // height of 16 gives 18. Without a digit font the LOGFONT stays zeroed.
        m_selector.SetSelectorFont(lf, pText->GetHeight() + 2);
    }
    // The height of one digit sets the row height, and -1 is passed when there is no digit font.
    // This comes before the columns and the layout are computed anew.
    for (int i = 0; i < 2; ++i)
        m_grids[i].SetFixedRowHeight(pDigits != NULL ? pDigits->GetTextExtent(NULL, "0").cy : -1);
    ComputeColumns();
    Layout();
    for (int i = 0; i < 2; ++i)
        m_grids[i].Invalidate(FALSE);
    Invalidate(FALSE);
}

BOOL COptionPaneWnd::RunSettingsSheet(COptionModeData& copy)
{
    return RunModeSheetOnCopy<COptionModeSheet>(this, copy);
}

BOOL COptionPaneWnd::RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int)
{
    // The caller hands over settings of the general type; those of another kind of pane fail the
    // cast and no sheet is opened.
    COptionModeData* pCopy = dynamic_cast<COptionModeData*>(&copy);
    if (pCopy == NULL)
        return FALSE;
    return RunModeSheetOnCopy<COptionModeSheet>(pParent, *pCopy, MODESHEET_NO_DEFAULT_BUTTONS | MODESHEET_ANY_RESULT);
}

void COptionPaneWnd::OnSettings()
{
    COptionModeData copy;
    // The sheet works on the copy, and the pane takes the values over through ApplyModeSettings
    // only after the edit succeeds. The sheet flag is up just while the sheet runs, as TrackMenu
    // does for a menu.
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), GetOptionModeData(), copy, [this](COptionModeData& c) {
            m_nSheetFlag = 1;
            const BOOL bOk = RunSettingsSheet(c);
            m_nSheetFlag = 0;
            return bOk;
        }))
        return;
    ApplyModeSettings(&copy);
    Invalidate(FALSE);
}

void COptionPaneWnd::OnRestoreDefaults()
{
    // Posted rather than sent, so this handler has returned before the frame acts on the command.
    if (CWnd* pFrame = GetPaneHostWnd(this))
        pFrame->PostMessage(WM_COMMAND, kRestoreSystemDefaults, 0);
}

void COptionPaneWnd::OnAddToList()
{
    // The symbol is read before the context is cleared, as GetContextSymbol depends on it. Once
    // cleared, a further command without a new menu finds no symbol and adds nothing.
    const CString strSymbol = GetContextSymbol();
    m_nContextItem = -1;
    if (!strSymbol.IsEmpty())
        AddSymbolToWatchList(strSymbol);
}
