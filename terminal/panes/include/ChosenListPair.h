// The two lists of a settings page that choose items in order: the available list and the
// chosen check list, with the add and remove buttons and the move-up and move-down buttons.
// Entries carry their item's number as item data; add, remove and move without a selection
// show "您尚未選取任一指示燈選項".
#pragma once

#include <afxwin.h>

#include <functional>

class COVIconButton;

// Gives a page's move buttons (made already) their pictures, images 3 and 4 of bitmap 55, and
// the tooltips "向上移動" and "向下移動" on a new tool-tip control of the page, which it returns.
HWND SetUpMoveButtons(CWnd* pPage, COVIconButton& up, COVIconButton& down);

// Empties the available list and adds each of the items the chosen list does not hold (by item
// data) under its caption, the item as item data.
void FillUnchosenItems(CListBox& available, const CListBox& chosen, const UINT* pItems, int nItems,
                       const std::function<CString(UINT)>& caption);

class CChosenListPair
{
public:
    // refill: empties the available list and adds every item not chosen.
    CChosenListPair(CWnd* pPage, CListBox& available, CCheckListBox& chosen, int nAdd, int nRemove, CWnd& up,
                    CWnd& down, std::function<void()> refill);

    // An available entry is already chosen when same(its data, a chosen entry's data) holds
    // (without: when a chosen entry has its text).
    void SetSameItem(std::function<bool(DWORD_PTR, DWORD_PTR)> same) { m_same = std::move(same); }
    // The text an added entry takes from its data and available text (without: the same text).
    void SetChosenText(std::function<CString(DWORD_PTR, const CString&)> text) { m_text = std::move(text); }

    // The pair's commands (add and remove, a double click in the available list, the move
    // buttons, a new chosen selection); FALSE for any other, which the page handles.
    BOOL OnCommand(WPARAM wParam);

    // Move buttons for the chosen entry at nPos; the remove button follows the chosen count.
    void SetMoveButtons(int nPos);
    void SetAddRemoveButtons();
    // The chosen entries from ids (in order, captions by caption()), ticked as in ticks; the
    // available list refilled; its first and the last chosen entry selected.
    void Load(const CUIntArray& ids, const CUIntArray& ticks, const std::function<CString(UINT)>& caption);
    // The item numbers of all chosen entries and of the ticked ones, in list order.
    void Store(CUIntArray& ids, CUIntArray& ticks) const;
    // The selected available entry goes after the selected chosen one (at the end without one),
    // ticked and selected; one already chosen only moves the focus to the remove button.
    void Add();
    // The selected chosen entry is taken out; the available list is refilled.
    void Remove();
    // The selected chosen entry swaps places with its neighbour (nStep -1 or 1).
    void Move(int nStep);

    // Without a chosen selection an added entry goes to the top (else to the end).
    void SetInsertAtTop(BOOL bTop) { m_bInsertAtTop = bTop; }
    // Whether removing the chosen entry of this data refills the available list (without:
    // always); one that is not refilled keeps its entries and selection.
    void SetRefillOnRemove(std::function<bool(DWORD_PTR)> refill) { m_refillOnRemove = std::move(refill); }

private:
    // Disables a button; the focus first goes to the other one when it is on the disabled one.
    void DisableKeepingFocus(int nID, int nOther);

    CWnd* m_pPage;
    CListBox& m_available;
    CCheckListBox& m_chosen;
    int m_nAdd, m_nRemove;
    CWnd& m_up;
    CWnd& m_down;
    std::function<void()> m_refill;
    std::function<bool(DWORD_PTR, DWORD_PTR)> m_same;
    std::function<CString(DWORD_PTR, const CString&)> m_text;
    BOOL m_bInsertAtTop = FALSE;
    std::function<bool(DWORD_PTR)> m_refillOnRemove;
};
