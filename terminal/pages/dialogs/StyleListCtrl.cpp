/*
 * Lists styles with a drawn preview, either from a folder or from the built-in names in the string
 * table. For the built-in kind, Refresh fills the items itself instead of letting the base do so.
 * SendNotify answers draw requests with the matching drawing function and hands other codes to the
 * base.
 */
#include "StyleListCtrl.h"

#include <algorithm>

#include "LayoutFile.h"

IMPLEMENT_DYNAMIC(CStyleListCtrl, COVFolderListCtrl)

CStyleListCtrl::CStyleListCtrl()
{
}

void CStyleListCtrl::GetSystemStyleNames(CStringArray& arrNames)
{
    arrNames.RemoveAll();
    for (UINT nID = FirstStyleString; nID <= LastStyleString; ++nID)
    {
        CString str;
        // Missing and empty strings are left out, so a position in the array does not give the
        // string's id.
        if (str.LoadString(nID) && !str.IsEmpty())
            arrNames.Add(str);
    }
}

int CStyleListCtrl::SendNotify(int nCode, LPARAM lParam)
{
    if (nCode != NotifyDrawItem)
        return COVFolderListCtrl::SendNotify(nCode, lParam);
    const OVFOLDERDRAWITEM* pDraw = reinterpret_cast<const OVFOLDERDRAWITEM*>(lParam);
    CString strPath, strName;
    BOOL bFolder = FALSE;
    // 0 reports that nothing was drawn, as for folders and unknown items.
    if (pDraw == nullptr || !GetItemInfo(pDraw->nIndex, strPath, strName, bFolder) || bFolder)
        return 0;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    const RECT& rc = pDraw->rc;
    const BOOL bDrawn = m_nKind == KindSystemStyles ? DrawStoreLayout(strPath, pDC, rc.left, rc.top, rc.right, rc.bottom)
                                                    : DrawLayoutFile(strPath, pDC, rc.left, rc.top, rc.right, rc.bottom);
    return bDrawn ? 1 : 0;
}

void CStyleListCtrl::Refresh(int nIndex)
{
    if (m_nKind != KindSystemStyles)
    {
        COVFolderListCtrl::Refresh(nIndex);
        return;
    }
    if (GetSafeHwnd() == NULL || !IsShown())
        return;
    m_items.clear();
    CStringArray arrNames;
    GetSystemStyleNames(arrNames);
    for (int i = 0; i < arrNames.GetSize(); ++i)
    {
        OVFOLDERITEM item;
        item.strPath = arrNames[i];
        const int nDot = item.strPath.Find('.');
        // Only the shown name loses its extension: "Basic.ovs" is listed as "Basic", while strPath
        // keeps the full text that drawing needs.
        item.strName = nDot >= 0 ? item.strPath.Left(nDot) : item.strPath;
        m_items.push_back(item);
    }
    ShowItems(nIndex);
    ChangeCaption();
    SendNotify(NotifyCount, 0);
}
