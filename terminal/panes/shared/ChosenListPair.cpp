/*
 * Moves entries between an available list and an ordered chosen list with ticks, and keeps the
 * buttons around them in step. OnCommand turns the page's notifications into Add, Remove, Move or
 * a button refresh. An entry's id travels as its item data, so it survives the trip between lists
 * whatever its caption is. The available side is built from what the chosen side lacks, so the
 * chosen list has to be filled first.
 */
#include "ChosenListPair.h"

#include "AppMessages.h"
#include "CheckListMove.h"
#include "OVIconButton.h"
#include "SheetPageControls.h"
#include "ToolTipTools.h"
#include "Utility.h"

#include <commctrl.h>

namespace
{
const UINT kNoSelection = 43500;
const UINT kMoveUpTip = 43615, kMoveDownTip = 43616;
const UINT kButtonStrip = 55;
} // namespace

// Returns the tooltip window, or NULL when it could not be created; the buttons get their pictures
// and hover style either way.
HWND SetUpMoveButtons(CWnd* pPage, COVIconButton& up, COVIconButton& down)
{
    HWND hToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                      pPage->GetSafeHwnd(), NULL, NULL, NULL);
    struct { COVIconButton* pButton; int nImage; UINT nTip; } buttons[] = {{&up, 3, kMoveUpTip}, {&down, 4, kMoveDownTip}};
    for (auto& b : buttons)
    {
        // A page may lack either button; one without a window is skipped.
        if (b.pButton->GetSafeHwnd() == NULL)
            continue;
        b.pButton->SetBitmap(kButtonStrip, 16, 16, b.nImage, RGB(192, 192, 192));
        b.pButton->SetStyle(COVIconButton::StyleHover);
        if (hToolTip != NULL)
            AddWindowTool(hToolTip, b.pButton->GetSafeHwnd(), LoadResText(b.nTip));
    }
    return hToolTip;
}

CChosenListPair::CChosenListPair(CWnd* pPage, CListBox& available, CCheckListBox& chosen, int nAdd, int nRemove,
                                 CWnd& up, CWnd& down, std::function<void()> refill)
    : m_pPage(pPage), m_available(available), m_chosen(chosen), m_nAdd(nAdd), m_nRemove(nRemove), m_up(up),
      m_down(down), m_refill(std::move(refill))
{
}

// TRUE means the notification was handled here; FALSE leaves it to the page. A double click in the
// available list counts as pressing the add button.
BOOL CChosenListPair::OnCommand(WPARAM wParam)
{
    const int nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if ((nID == m_nAdd && nCode == BN_CLICKED) || (nID == m_available.GetDlgCtrlID() && nCode == LBN_DBLCLK))
        Add();
    else if (nID == m_nRemove && nCode == BN_CLICKED)
        Remove();
    else if ((nID == m_up.GetDlgCtrlID() || nID == m_down.GetDlgCtrlID()) && nCode == BN_CLICKED)
        Move(nID == m_up.GetDlgCtrlID() ? -1 : 1);
    else if (nID == m_chosen.GetDlgCtrlID() && nCode == LBN_SELCHANGE)
        SetMoveButtons(m_chosen.GetCurSel());
    else
        return FALSE;
    return TRUE;
}

// A disabled window that keeps the focus swallows keyboard input, so the focus goes to nOther
// before nID is disabled.
void CChosenListPair::DisableKeepingFocus(int nID, int nOther)
{
    CWnd* pItem = m_pPage->GetDlgItem(nID);
    if (pItem == NULL)
        return;
    if (CWnd::GetFocus() == pItem)
        if (CWnd* pOther = m_pPage->GetDlgItem(nOther))
            pOther->SetFocus();
    pItem->EnableWindow(FALSE);
}

// nPos is the selected position in the chosen list, and one outside it turns both move buttons
// off. With three entries, position 0 allows only down, 1 allows both and 2 only up. Remove
// depends on the count alone, so it stays enabled without a selection.
void CChosenListPair::SetMoveButtons(int nPos)
{
    const int n = m_chosen.GetCount();
    const BOOL bInside = nPos >= 0 && nPos < n;
    if (m_up.GetSafeHwnd() != NULL)
        m_up.EnableWindow(bInside && nPos > 0);
    if (m_down.GetSafeHwnd() != NULL)
        m_down.EnableWindow(bInside && nPos < n - 1);
    if (n > 0)
        EnableControl(m_pPage, m_nRemove, TRUE);
    else
        DisableKeepingFocus(m_nRemove, m_nAdd);
}

void CChosenListPair::SetAddRemoveButtons()
{
    if (m_available.GetCount() > 0)
        EnableControl(m_pPage, m_nAdd, TRUE);
    else
        DisableKeepingFocus(m_nAdd, m_nRemove);
    if (m_chosen.GetCount() > 0)
        EnableControl(m_pPage, m_nRemove, TRUE);
    else
        DisableKeepingFocus(m_nRemove, m_nAdd);
}

// Rebuilds the available list with the ids the chosen list does not hold, compared by item data
// and not by caption.
void FillUnchosenItems(CListBox& available, const CListBox& chosen, const UINT* pItems, int nItems,
                       const std::function<CString(UINT)>& caption)
{
    available.ResetContent();
    for (int n = 0; n < nItems; ++n)
    {
        BOOL bChosen = FALSE;
        for (int i = 0; i < chosen.GetCount() && !bChosen; ++i)
            bChosen = chosen.GetItemData(i) == pItems[n];
        // AddString returns the index where the entry landed, so the id reaches the right entry
        // even in a sorted list box.
        if (!bChosen)
            available.SetItemData(available.AddString(caption(pItems[n])), pItems[n]);
    }
}

void CChosenListPair::Load(const CUIntArray& ids, const CUIntArray& ticks,
                           const std::function<CString(UINT)>& caption)
{
    m_chosen.ResetContent();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        m_chosen.SetItemData(m_chosen.AddString(caption(ids[i])), ids[i]);
    // The refill runs after the chosen list is complete, so that it can leave out what is already
    // chosen.
    m_refill();
    m_available.SetCurSel(0);
    // Selects the last entry; an empty list gives -1, which clears the selection.
    m_chosen.SetCurSel(m_chosen.GetCount() - 1);
    SetMoveButtons(m_chosen.GetCurSel());
    // Ticks are matched by id, not by position, and an id that is not in the chosen list is
    // ignored.
    for (int i = 0; i < m_chosen.GetCount(); ++i)
        for (INT_PTR k = 0; k < ticks.GetSize(); ++k)
            if (ticks[k] == m_chosen.GetItemData(i))
                m_chosen.SetCheck(i, 1);
    SetAddRemoveButtons();
}

// Both arrays follow the list order, and ticks is a subset of ids. Entries 7, 3, 9 with 7 and 9
// ticked give ids 7, 3, 9 and ticks 7, 9.
void CChosenListPair::Store(CUIntArray& ids, CUIntArray& ticks) const
{
    ids.RemoveAll();
    ticks.RemoveAll();
    for (int i = 0; i < m_chosen.GetCount(); ++i)
    {
        ids.Add((UINT)m_chosen.GetItemData(i));
        if (m_chosen.GetCheck(i))
            ticks.Add((UINT)m_chosen.GetItemData(i));
    }
}

// Moves the selected available entry to the chosen list, ticked and selected, unless an equal one
// is already there.
void CChosenListPair::Add()
{
    const int nSel = m_available.GetCurSel();
    if (nSel < 0)
    {
        ShowMessageId(m_pPage, kNoSelection);
        SetAddRemoveButtons();
        return;
    }
    CString strText;
    m_available.GetText(nSel, strText);
    const DWORD_PTR nItem = m_available.GetItemData(nSel);
    BOOL bChosen = FALSE;
    // With m_same set, equality is decided on the item data; otherwise on the whole caption,
    // ignoring case.
    if (m_same)
        for (int i = 0; i < m_chosen.GetCount() && !bChosen; ++i)
            bChosen = m_same(nItem, m_chosen.GetItemData(i));
    else
        bChosen = m_chosen.FindStringExact(-1, strText) >= 0;
    if (bChosen)
    {
        DisableKeepingFocus(m_nAdd, m_nRemove);
        if (CWnd* pRemove = m_pPage->GetDlgItem(m_nRemove))
            pRemove->SetFocus();
        return;
    }
    const int nAfter = m_chosen.GetCurSel();
    // The new entry goes right below the chosen selection: with entry 1 selected it lands at 2.
    // Without a selection it goes to the top or, as -1 means to InsertString, to the end.
    const int nAt = m_chosen.InsertString(nAfter >= 0 ? nAfter + 1 : m_bInsertAtTop ? 0 : -1,
                                          m_text ? m_text(nItem, strText) : strText);
    m_chosen.SetItemData(nAt, nItem);
    m_chosen.SetCheck(nAt, 1);
    // SetCurSel sends no LBN_SELCHANGE, so OnCommand does not see the change and the move buttons
    // are refreshed by hand.
    m_chosen.SetCurSel(nAt);
    SetMoveButtons(nAt);
    m_available.DeleteString(nSel);
    const int nLeft = m_available.GetCount();
    // Keeps the selection at the same place so that repeated adds walk down the list. Removing
    // index 4 of 5 leaves four entries and selects 3; removing the only one selects nothing.
    m_available.SetCurSel(nLeft == 0 ? -1 : nSel < nLeft ? nSel : nLeft - 1);
    SetAddRemoveButtons();
}

void CChosenListPair::Remove()
{
    const int nSel = m_chosen.GetCurSel();
    if (nSel < 0)
    {
        ShowMessageId(m_pPage, kNoSelection);
        SetAddRemoveButtons();
        return;
    }
    const int n = m_chosen.GetCount();
    // The entry that moves up into the gap is selected, or the one above when the last was
    // removed: of three entries, removing 2 selects 1 and removing 0 selects 0.
    const int nNext = n == 1 ? -1 : nSel == n - 1 ? nSel - 1 : nSel;
    // The id is read before the deletion because m_refillOnRemove needs it afterwards.
    const DWORD_PTR nItem = m_chosen.GetItemData(nSel);
    m_chosen.DeleteString(nSel);
    m_chosen.SetCurSel(nNext);
    SetMoveButtons(nNext);
    // Without the callback each removal refills the available list; with it, a false answer leaves
    // that list as it stands.
    if (!m_refillOnRemove || m_refillOnRemove(nItem))
    {
        m_refill();
        m_available.SetCurSel(0);
    }
    SetAddRemoveButtons();
}

// nStep is -1 for up and 1 for down; a step past either end does nothing.
void CChosenListPair::Move(int nStep)
{
    const int nSel = m_chosen.GetCurSel();
    if (nSel < 0)
    {
        ShowMessageId(m_pPage, kNoSelection);
        return;
    }
    const int nOther = nSel + nStep;
    if (nOther < 0 || nOther >= m_chosen.GetCount())
        return;
    SetMoveButtons(MoveCheckListEntry(m_chosen, nSel, nOther));
}
