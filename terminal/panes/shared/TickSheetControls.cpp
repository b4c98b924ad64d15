/*
 * Supports the tick pane's settings pages: layout icons, the related info choice that depends on
 * the layout, and the volume chart boxes. Layouts are numbered from 1 while icons and images are
 * indexed from 0. An info kind is offered only if IsInfoOfLayout accepts it, and
 * GetLayoutDefaultInfo supplies the choice when the wanted kind does not fit. CVolumeChartSwitch
 * remembers the scale and overlap while the chart is off.
 */
#include "TickSheetControls.h"

#include "OVModeIcon.h"
#include "QuoteDataMgr.h"
#include "RelatedInfoOrder.h"
#include "SheetPageControls.h"
#include "TickModeData.h"
#include "ToolTipTools.h"
#include "Utility.h"
#include "ovSymbol.h"

namespace {

const UINT kLayoutPictures = 54;
const UINT kFirstLayoutTip = 43600;

// Makes a set of boxes act as one choice; passing 0 for nChecked clears the whole group.
void CheckOne(CWnd* pPage, std::initializer_list<int> group, int nChecked)
{
    for (int nID : group)
        SetBoxCheck(pPage, nID, nID == nChecked ? 1 : 0);
}

} // namespace

// Each default must pass IsInfoOfLayout for its layout, or FillRelatedInfoCombo would find no
// entry to select.
int GetLayoutDefaultInfo(int nLayout)
{
    switch (nLayout)
    {
    case 1: return 1;
    case 2: case 3: return 2;
    case 4: case 5: return 3;
    default: return 0;
    }
}

// Kind 1 fits layout 1 alone, and kind 2 fits all but layouts 4 and 5. Other kinds fit everywhere.
BOOL IsInfoOfLayout(int nLayout, int nKind)
{
    if (nKind == 1 && nLayout != 1)
        return FALSE;
    if (nKind == 2 && (nLayout == 4 || nLayout == 5))
        return FALSE;
    return TRUE;
}

// A null combo gives CB_ERR, the same as a value that is not found.
int FindComboData(CComboBox* pCombo, DWORD_PTR nData)
{
    for (int i = 0; pCombo != NULL && i < pCombo->GetCount(); ++i)
        if (pCombo->GetItemData(i) == nData)
            return i;
    return CB_ERR;
}

void FillRelatedInfoCombo(CComboBox* pInfo, int nLayout, BOOL bReload, int nKind)
{
    if (pInfo == NULL)
        return;
    pInfo->ResetContent();
    CUIntArray kinds;
    GetOrderedRelatedInfoKinds(kinds);
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
        if (IsInfoOfLayout(nLayout, (int)kinds[i]))
            pInfo->SetItemData(pInfo->AddString(GetRelatedInfoName(kinds[i])), kinds[i]);
    // The current kind survives a layout change if the new layout allows it. Going to layout 4
    // with kind 2 fails the test, so the default kind 3 is selected instead.
    if (!bReload && IsInfoOfLayout(nLayout, nKind))
    {
        const int n = FindComboData(pInfo, (DWORD_PTR)nKind);
        if (n != CB_ERR)
        {
            pInfo->SetCurSel(n);
            return;
        }
    }
    pInfo->SetCurSel(FindComboData(pInfo, (DWORD_PTR)GetLayoutDefaultInfo(nLayout)));
}

// The caller owns the returned image list; NULL means the picture or the list could not be made.
HIMAGELIST CreateLayoutImages()
{
    HBITMAP hPictures = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kLayoutPictures), IMAGE_BITMAP,
                                              0, 0, LR_CREATEDIBSECTION);
    if (hPictures == NULL)
        return NULL;
    HIMAGELIST hImages = ImageList_Create(64, 64, ILC_COLOR24 | ILC_MASK, TICK_LAYOUTS, 0);
    // Black becomes the transparent colour. The list keeps its own copy of the pixels, so the
    // bitmap is deleted afterwards in either case.
    if (hImages != NULL && ImageList_AddMasked(hImages, hPictures, RGB(0, 0, 0)) < 0)
    {
        ImageList_Destroy(hImages);
        hImages = NULL;
    }
    ::DeleteObject(hPictures);
    return hImages;
}

void CreateLayoutIcons(CWnd* pPage, UINT nFirst, COVModeIcon* pIcons, HIMAGELIST hImages, HWND hTips)
{
    for (int i = 0; i < TICK_LAYOUTS; ++i)
    {
        // The placeholder controls must have consecutive ids from nFirst. An icon that cannot be
        // created is left without a window, which is why the functions below test the handle.
        if (!pIcons[i].CreateOver(pPage, nFirst + i))
            continue;
        if (hTips != NULL)
            AddWindowTool(hTips, pIcons[i].GetSafeHwnd(), LoadResText(kFirstLayoutTip + i));
        pIcons[i].SetImage(hImages, i, 64, 64);
    }
}

void CheckLayoutIcon(COVModeIcon* pIcons, int nLayout)
{
    for (int i = 0; i < TICK_LAYOUTS; ++i)
        if (pIcons[i].GetSafeHwnd() != NULL)
            pIcons[i].SetCheck(i + 1 == nLayout);
}

// Gives the first checked layout, or 0 when none is checked.
int GetCheckedLayout(const COVModeIcon* pIcons)
{
    for (int i = 0; i < TICK_LAYOUTS; ++i)
        if (pIcons[i].GetSafeHwnd() != NULL && pIcons[i].IsChecked())
            return i + 1;
    return 0;
}

void PaintLayoutFrames(CWnd* pPage, CDC* pDC, const COVModeIcon* pIcons)
{
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW), crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < TICK_LAYOUTS; ++i)
    {
        if (pIcons[i].GetSafeHwnd() == NULL)
            continue;
        CRect rc;
        pIcons[i].GetWindowRect(&rc);
        pPage->ScreenToClient(&rc);
        // The frame lies one pixel outside the icon, so the icon's own painting does not cover it.
        rc.InflateRect(1, 1);
        pDC->Draw3dRect(&rc, crShadow, crLight);
    }
}

// Prefers the data's active symbol and falls back to resolving one from the watch list.
CString GetTickStartSymbol(CTickModeData& data)
{
    CString strID;
    if (!data.GetActiveSymbol(strID) || strID.IsEmpty())
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->ResolveSymbolList(strID, data.GetWatchList());
    return strID;
}

CString GetOrderListName(COVSymbolListMgr* pLists, int nType, const CString& strID)
{
    CString strName;
    if (pLists != NULL)
    {
        if (nType == 1 || nType == 6)
            pLists->GetOVSymbolListName(strID, strName, nType);
        else if (nType == 2)
            pLists->GetGroupName(1, strID, strName, 1);
    }
    return strName;
}

// Entries already chosen are recognised by name. Without a usable chosen list, all kinds are
// listed.
void FillAvailableInfo(CListBox& available, CCheckListBox* pChosen)
{
    CUIntArray kinds;
    GetOrderedRelatedInfoKinds(kinds);
    available.ResetContent();
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
    {
        const CString strName = GetRelatedInfoName(kinds[i]);
        if (pChosen == NULL || pChosen->GetSafeHwnd() == NULL || pChosen->FindStringExact(-1, strName) < 0)
            available.SetItemData(available.AddString(strName), kinds[i]);
    }
}

// Volume 1 means off, 2 on, and 3 on with overlap. When off, the dependent boxes are cleared and
// disabled, and the remembered scale and overlap keep their values.
void CVolumeChartSwitch::Load(CWnd* pPage, int nVolume, int nScale)
{
    const BOOL bOn = nVolume != 1;
    SetBoxCheck(pPage, IDC_SWITCH, bOn);
    for (int nID : {IDC_ABSOLUTE, IDC_LOG, IDC_OVERLAP})
        EnableControl(pPage, nID, bOn);
    if (!bOn)
    {
        CheckOne(pPage, {IDC_ABSOLUTE, IDC_LOG, IDC_OVERLAP}, 0);
        return;
    }
    // Any scale other than 1 is taken as 2, so one of the two scale boxes ends up ticked.
    m_nScale = nScale == 1 ? 1 : 2;
    CheckOne(pPage, {IDC_ABSOLUTE, IDC_LOG}, m_nScale == 1 ? IDC_ABSOLUTE : IDC_LOG);
    SetBoxCheck(pPage, IDC_OVERLAP, nVolume == 3);
    m_bOverlap = GetBoxCheck(pPage, IDC_OVERLAP);
}

// Flips the switch and returns its new state.
BOOL CVolumeChartSwitch::Toggle(CWnd* pPage)
{
    const BOOL bWasOn = GetBoxCheck(pPage, IDC_SWITCH);
    SetBoxCheck(pPage, IDC_SWITCH, !bWasOn);
    if (bWasOn)
    {
        // The choices are remembered before the boxes are cleared, so switching on again can
        // restore them.
        m_nScale = GetBoxCheck(pPage, IDC_ABSOLUTE) ? 1 : 2;
        m_bOverlap = GetBoxCheck(pPage, IDC_OVERLAP);
        CheckOne(pPage, {IDC_ABSOLUTE, IDC_LOG, IDC_OVERLAP}, 0);
    }
    for (int nID : {IDC_ABSOLUTE, IDC_LOG, IDC_OVERLAP})
        EnableControl(pPage, nID, !bWasOn);
    if (!bWasOn)
    {
        CheckOne(pPage, {IDC_ABSOLUTE, IDC_LOG}, m_nScale == 1 ? IDC_ABSOLUTE : IDC_LOG);
        SetBoxCheck(pPage, IDC_OVERLAP, m_bOverlap);
    }
    return !bWasOn;
}

// The reverse of the mapping in Load: an unticked switch gives 1 whatever the overlap box shows.
int CVolumeChartSwitch::GetVolume(CWnd* pPage)
{
    return !GetBoxCheck(pPage, IDC_SWITCH) ? 1 : GetBoxCheck(pPage, IDC_OVERLAP) ? 3 : 2;
}

int CVolumeChartSwitch::GetScale(CWnd* pPage)
{
    return GetBoxCheck(pPage, IDC_ABSOLUTE) ? 1 : 2;
}
