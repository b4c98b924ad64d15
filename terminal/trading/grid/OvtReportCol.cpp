/*
 * Sets up the order grid's columns. The base Init copies a column definition into the column and
 * starts with fresh edit options; each derived Init calls it first and then adds its own buttons,
 * choices and limits, which would be lost if added earlier. A choice's text comes from a string
 * resource, and its number is the data a cell works with. The constructors do none of this, so
 * Init has to run before a column is used.
 */
#include "OvtReportCol.h"

#include <OvtPicker.h>

IMPLEMENT_DYNCREATE(COvtReportCol, CXTPReportColumn)
IMPLEMENT_DYNCREATE(COvtRepColCheck, COvtReportCol)
IMPLEMENT_DYNCREATE(COvtRepColOT, COvtReportCol)
IMPLEMENT_DYNCREATE(COvtRepColBS, COvtReportCol)
IMPLEMENT_DYNCREATE(COvtRepColVol, COvtReportCol)
IMPLEMENT_DYNCREATE(COvtRepColPrice, COvtReportCol)
IMPLEMENT_DYNCREATE(COvtRepColPriceMK, COvtReportCol)

namespace {
CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
} // namespace

COvtReportCol::COvtReportCol() : m_pPicker(NULL) {}

COvtReportCol::~COvtReportCol()
{
    delete m_pPicker;
}

BOOL COvtReportCol::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int /*nReserved*/, int nIcon,
                         BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL bAutoSize)
{
    SetItemIndex(nItemIndex);
    SetCaption(lpszCaption != NULL ? lpszCaption : _T(""));
    SetWidth(nWidth);
    SetIconID(nIcon);
    SetSortable(bSortable);
    // An alignment other than 1 or 2 means left.
    const int nAlign = nAlignment == 1 ? DT_CENTER : nAlignment == 2 ? DT_RIGHT : DT_LEFT;
    SetAlignment(nAlign);
    SetHeaderAlignment(nAlign);
    SetFooterAlignment(nAlign);
    SetEditable(bEditable);
    SetVisible(bVisible);
    SetAutoSize(bAutoSize);
    SetSortIncreasing(TRUE);
    ResetEditOptions()->m_bAllowEdit = bEditable;
    return TRUE;
}

// The picker must come from new, as the column deletes it on replacement and in its destructor.
// Passing the current picker again keeps it alive, and null is refused without dropping the one in
// place.
BOOL COvtReportCol::SetPicker(COvtPicker* pPicker)
{
    if (pPicker == NULL)
        return FALSE;
    if (pPicker != m_pPicker)
        delete m_pPicker;
    m_pPicker = pPicker;
    return TRUE;
}

BOOL COvtRepColCheck::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon,
                           BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL /*bAutoSize*/)
{
    // Auto-size is forced off whatever the caller asks, and typing is then disabled even for an
    // editable column.
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, FALSE);
    GetEditOptions()->m_bAllowEdit = FALSE;
    return TRUE;
}

BOOL COvtRepColOT::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
                        int nAlignment, BOOL bEditable, BOOL bVisible, BOOL bAutoSize)
{
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, bAutoSize);
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions();
    // The column adds a drop button but no choices, so these have to come from the cell. Unlike
    // the other kinds, it keeps the caller's auto-size.
    pOptions->m_bAllowEdit = FALSE;
    pOptions->m_bConstraintEdit = TRUE;
    pOptions->AddComboButton();
    return TRUE;
}

BOOL COvtRepColBS::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
                        int nAlignment, BOOL bEditable, BOOL bVisible, BOOL /*bAutoSize*/)
{
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, FALSE);
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions();
    pOptions->m_bAllowEdit = FALSE;
    pOptions->m_bConstraintEdit = TRUE;
    // The data are the character codes, 66 and 83, so a choice's data is the side code itself.
    pOptions->AddConstraint(LoadText(37143), 'B');
    pOptions->AddConstraint(LoadText(37144), 'S');
    return TRUE;
}

BOOL COvtRepColVol::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
                         int nAlignment, BOOL bEditable, BOOL bVisible, BOOL /*bAutoSize*/)
{
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, FALSE);
    GetEditOptions()->AddComboButton();
    return TRUE;
}

COvtRepColPrice::COvtRepColPrice() : m_nPriceMode(1) {}

BOOL COvtRepColPrice::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon,
                           BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL /*bAutoSize*/)
{
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, FALSE);
    GetEditOptions()->AddComboButton();
    SetPriceMode(1);
    return TRUE;
}

// The old choices are removed first, so modes replace one another: going from 1 to 0 turns the
// entries 0, 1 and 2 into the single entry 4. The cells are not touched and keep the price type
// they have.
BOOL COvtRepColPrice::SetPriceMode(int nMode)
{
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions();
    m_nPriceMode = nMode;
    if (pOptions == NULL)
        return TRUE;
    pOptions->GetConstraints()->RemoveAll();
    if (nMode == 0)
        pOptions->AddConstraint(LoadText(37229), 4);
    else
    {
        pOptions->AddConstraint(LoadText(37225), 0);
        pOptions->AddConstraint(LoadText(37226), 1);
        pOptions->AddConstraint(LoadText(37227), 2);
    }
    return TRUE;
}

// Hiding leaves m_nPriceMode alone, so showing rebuilds the same list. Calling SetPriceMode while
// the choices are hidden brings them back too.
BOOL COvtRepColPrice::ShowPriceChoices(BOOL bShow)
{
    if (bShow)
        return SetPriceMode(m_nPriceMode);
    if (GetEditOptions() != NULL)
        GetEditOptions()->GetConstraints()->RemoveAll();
    return TRUE;
}

BOOL COvtRepColPriceMK::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon,
                             BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible, BOOL /*bAutoSize*/)
{
    COvtReportCol::Init(nItemIndex, lpszCaption, nWidth, nReserved, nIcon, bSortable, nAlignment, bEditable,
                        bVisible, FALSE);
    GetEditOptions()->AddComboButton();
    return TRUE;
}

// Call this after Init, which starts with no choices. A call with TRUE appends an entry, and FALSE
// leaves the list as it is. The text is the one COvtRepColPrice uses for its market mode, but the
// data is 5 instead of 4.
void COvtRepColPriceMK::AddMarketChoice(BOOL bAdd)
{
    if (bAdd && GetEditOptions() != NULL)
        GetEditOptions()->AddConstraint(LoadText(37229), 5);
}
