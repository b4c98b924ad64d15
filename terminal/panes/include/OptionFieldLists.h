// The option chain's column lists on a settings page: the available quote fields (those the
// title manager names) and the chosen ones in order, closed by an end marker " " (item data -1)
// that is never stored, moved or removed. A field is added before the chosen selection (at the
// top without one, so with the marker selected it is appended). Add, remove and move without a
// selection show "您尚未選取任一指示燈選項".
#pragma once

#include <afxwin.h>

class COptionFieldLists
{
public:
    enum { kAvailable = 1201, kChosen = 1202, kAdd = 1101, kRemove = 1102, kUp = 1103, kDown = 1104 };

    explicit COptionFieldLists(CWnd* pPage) : m_pPage(pPage) {}

    // The fields offered, in their order.
    static const int* GetFieldTable(int& nCount);

    // The chosen list from the field ids (those the title manager names) and the marker, the
    // available list from every other named field. Without a title manager both stay empty.
    void Load(const CUIntArray& ids);
    // The chosen fields in list order (the marker left out).
    void Store(CUIntArray& ids);
    // FALSE when the chosen list holds the marker alone (without a title manager both lists stay
    // empty, and an empty column list passes).
    BOOL HasField();
    // The lists' and buttons' commands; FALSE for any other.
    BOOL OnCommand(WPARAM wParam);

    void Add();
    void Remove();
    void Move(int nStep);

private:
    CListBox* Available() { return (CListBox*)m_pPage->GetDlgItem(kAvailable); }
    CListBox* Chosen() { return (CListBox*)m_pPage->GetDlgItem(kChosen); }
    void FillAvailable();
    void SetMoveButtons(int nPos);
    void SetAddRemoveButtons();
    void OnAvailableChanged();
    void Enable(UINT nID, BOOL bEnable, UINT nFocusElse);

    CWnd* m_pPage;
};
