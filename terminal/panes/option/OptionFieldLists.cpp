/*
 * Moves quote fields between a list of available ones and an ordered list of chosen ones on a
 * dialog page, each entry carrying its field ID as item data. The chosen list ends in a marker
 * entry, so that inserting before the selection can also append. Load fills both lists and Store
 * reads the chosen IDs back in order; in between, OnCommand turns clicks and list notifications
 * into adding, removing and moving. Entries are matched by name, so the chosen list has to be
 * complete before the available one is rebuilt from it.
 */
#include "OptionFieldLists.h"

#include <algorithm>

#include "AppGlobals.h"
#include "CheckListMove.h"
#include "QuoteDataMgr.h"
#include "ovCommon.h"
#include "ovTitle.h"

namespace
{
const UINT kNothingChosen = 43500;
// Item data that matches no ID in kFields; Store and Remove tell the marker from a field by it.
const DWORD_PTR kMarker = (DWORD_PTR)-1;

const int kFields[] = {49, 50, 48, 78, 79, 51, 52, 101, 102, 8, 9, 7, 6, 77, 80, 37,
                       38, 39, 114, 151, 141, 147, 143, 137, 138, 139, 140, 144, 142, 148, 145, 146};

COVTitleMgr* TitleMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
}
} // namespace

const int* COptionFieldLists::GetFieldTable(int& nCount)
{
    nCount = (int)(sizeof(kFields) / sizeof(kFields[0]));
    return kFields;
}

// Rebuilds the list from the whole table minus the names already chosen. This is also how a
// removed field comes back: Remove only deletes it from the chosen list and calls this.
void COptionFieldLists::FillAvailable()
{
    CListBox* pAvail = Available();
    CListBox* pChosen = Chosen();
    COVTitleMgr* pTitles = TitleMgr();
    pAvail->ResetContent();
    if (pTitles == NULL)
        return;
    for (int f : kFields)
    {
        CString strName;
        if (!pTitles->GetFieldNameByID(f, strName) || pChosen->FindStringExact(-1, strName) != LB_ERR)
            continue;
        // AddString returns the index where the entry landed, so the ID is attached to the right
        // entry even if the list box sorts.
        pAvail->SetItemData(pAvail->AddString(strName), (DWORD_PTR)f);
    }
    pAvail->SetCurSel(0);
    // Only a missing selection is filled in, so the one that Load or Remove has set stays.
    if (pChosen->GetCount() > 0 && pChosen->GetCurSel() < 0)
        pChosen->SetCurSel(0);
}

// An ID for which no name is found gets no entry, so a later Store does not return it.
void COptionFieldLists::Load(const CUIntArray& ids)
{
    CListBox* pChosen = Chosen();
    if (pChosen == NULL || Available() == NULL)
        return;
    COVTitleMgr* pTitles = TitleMgr();
    pChosen->ResetContent();
    if (pTitles != NULL)
    {
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        {
            CString strName;
            if (pTitles->GetFieldNameByID((int)ids[i], strName))
                pChosen->SetItemData(pChosen->AddString(strName), (DWORD_PTR)ids[i]);
        }
        // the marker: a place to add at the end, never stored or moved
        pChosen->SetItemData(pChosen->AddString(" "), kMarker);
        // With three fields the marker is entry 3 and selected; the first Add inserts at 3 and
        // pushes the marker to 4, which appends the field.
        pChosen->SetCurSel(pChosen->GetCount() - 1);
        SetMoveButtons(pChosen->GetCurSel());
    }
    FillAvailable();
    SetAddRemoveButtons();
}

void COptionFieldLists::Store(CUIntArray& ids)
{
    ids.RemoveAll();
    CListBox* pChosen = Chosen();
    for (int i = 0; pChosen != NULL && i < pChosen->GetCount(); ++i)
        if (pChosen->GetItemData(i) != kMarker)
            ids.Add((UINT)pChosen->GetItemData(i));
}

// A single entry is the marker alone, which means that no field is chosen.
BOOL COptionFieldLists::HasField()
{
    CListBox* pChosen = Chosen();
    return pChosen == NULL || pChosen->GetCount() != 1;
}

// TRUE means the command was used up here; the page then keeps it from its base class.
BOOL COptionFieldLists::OnCommand(WPARAM wParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if ((nID == kAdd && nCode == BN_CLICKED) || (nID == kAvailable && nCode == LBN_DBLCLK))
        Add();
    else if (nID == kRemove && nCode == BN_CLICKED)
        Remove();
    else if ((nID == kUp || nID == kDown) && nCode == BN_CLICKED)
        Move(nID == kUp ? -1 : 1);
    else if (nID == kAvailable && nCode == LBN_SELCHANGE)
        OnAvailableChanged();
    else if (nID == kChosen && nCode == LBN_SELCHANGE)
        SetMoveButtons(Chosen()->GetCurSel());
    else
        return FALSE;
    return TRUE;
}

void COptionFieldLists::Enable(UINT nID, BOOL bEnable, UINT nFocusElse)
{
    CWnd* p = m_pPage->GetDlgItem(nID);
    if (p == NULL)
        return;
    // The focus moves on before the control is disabled, as a disabled window that holds it would
    // leave the keyboard without a target.
    if (!bEnable && ::GetFocus() == p->GetSafeHwnd())
        if (CWnd* pOther = m_pPage->GetDlgItem(nFocusElse))
            pOther->SetFocus();
    p->EnableWindow(bEnable);
}

// With three fields and the marker (nCount 4), entry 0 can only go down, entry 2 only up, since 2
// < 2 fails, and the marker at 3 neither. A position of -1 disables all three buttons.
void COptionFieldLists::SetMoveButtons(int nPos)
{
    CListBox* pChosen = Chosen();
    const int nCount = pChosen->GetCount();
    const BOOL bIn = nPos >= 0 && nPos < nCount;
    const BOOL bMarker = bIn && nPos == nCount - 1;
    Enable(kUp, bIn && nPos > 0 && !bMarker, kAdd);
    Enable(kDown, bIn && nPos < nCount - 2, kAdd);
    Enable(kRemove, bIn && pChosen->GetItemData(nPos) != kMarker, kAdd);
}

void COptionFieldLists::SetAddRemoveButtons()
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    Enable(kAdd, Available()->GetCount() > 0, kRemove);
    Enable(kRemove, nSel >= 0 && pChosen->GetItemData(nSel) != kMarker, kAdd);
}

void COptionFieldLists::OnAvailableChanged()
{
    CListBox* pAvail = Available();
    CString strName;
    if (pAvail->GetCurSel() >= 0)
        pAvail->GetText(pAvail->GetCurSel(), strName);
    Enable(kAdd, pAvail->GetCurSel() >= 0 && Chosen()->FindStringExact(-1, strName) == LB_ERR, kRemove);
}

void COptionFieldLists::Add()
{
    CListBox* pAvail = Available();
    CListBox* pChosen = Chosen();
    const int nFrom = pAvail->GetCurSel();
    if (nFrom < 0)
    {
        ovShowMessage(m_pPage->GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString strName;
    pAvail->GetText(nFrom, strName);
    // A name already chosen is not added twice; the button is just switched off.
    if (pChosen->FindStringExact(-1, strName) != LB_ERR)
    {
        Enable(kAdd, FALSE, kRemove);
        return;
    }
    // The field goes in before the selected entry, or at the top when nothing is selected.
    const int nAt = std::max(0, pChosen->GetCurSel());
    const int nNew = pChosen->InsertString(nAt, strName);
    pChosen->SetItemData(nNew, pAvail->GetItemData(nFrom));
    pAvail->DeleteString(nFrom);
    const int nLeft = pAvail->GetCount();
    // The entry that slid into the freed place is selected; after taking the last one (index 4 of
    // 5, 4 left) the selection returns to 0.
    pAvail->SetCurSel(nLeft == 0 ? -1 : (nFrom < nLeft ? nFrom : 0));
    // the entry after the inserted one stays selected
    pChosen->SetCurSel(nNew + 1);
    SetMoveButtons(nNew + 1);
    // With nothing left to add, the selection steps from the marker back to the last field, where
    // the remove and move buttons have something to act on.
    if (nLeft == 0 && pChosen->GetItemData(pChosen->GetCurSel()) == kMarker)
    {
        pChosen->SetCurSel(pChosen->GetCount() - 2);
        SetMoveButtons(pChosen->GetCurSel());
    }
    OnAvailableChanged();
    SetAddRemoveButtons();
}

void COptionFieldLists::Remove()
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    if (nSel < 0)
    {
        ovShowMessage(m_pPage->GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (pChosen->GetItemData(nSel) == kMarker)
        return;
    // The marker is not counted. Of three fields, removing entry 2 selects 1, and removing entry 1
    // keeps 1, now the field that followed. Removing the only field clears the selection, and
    // FillAvailable then selects the marker.
    const int nFields = pChosen->GetCount() - 1;
    int nNext = nSel;
    if (nFields == 1)
        nNext = -1;
    else if (nSel == nFields - 1)
        nNext = nSel - 1;
    pChosen->DeleteString(nSel);
    pChosen->SetCurSel(nNext);
    FillAvailable();
    SetMoveButtons(nNext);
    SetAddRemoveButtons();
}

void COptionFieldLists::Move(int nStep)
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    if (nSel < 0)
    {
        ovShowMessage(m_pPage->GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int nOther = nSel + nStep;
    const int nMarker = pChosen->GetCount() - 1;
    // A field trades places only with another field: the marker neither moves nor is passed, so it
    // stays last.
    if (nOther < 0 || nSel == nMarker || nOther == nMarker)
        return;
    SetMoveButtons(MoveListEntry(*pChosen, nSel, nOther));
}
