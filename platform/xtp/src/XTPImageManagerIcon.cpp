// The image manager's pictures cut from a bitmap strip.
#include "XTPPaintManager.h"

#include <commctrl.h>

CXTPImageManagerIcon::~CXTPImageManagerIcon()
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}

// A width or height that is not positive selects the icon's stored size for both.
void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize sz) const
{
    if (pDC == NULL || m_hIcon == NULL)
        return;
    if (sz.cx <= 0 || sz.cy <= 0)
        sz = CSize(m_nWidth, m_nHeight);
    ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
}

// The caller owns the returned list and must destroy it. Pixels in m_clrMask become transparent.
HIMAGELIST CXTPImageManager::LoadStrip(UINT nIDBitmap, int cx) const
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    return ImageList_LoadImage(hInst, MAKEINTRESOURCE(nIDBitmap), cx, 0, m_clrMask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
}

// Stores pictures by position and width: a strip 64 pixels wide at cx 16 fills cells 0 to 3. A
// cell already there is replaced, while higher ones from an earlier, longer strip stay.
BOOL CXTPImageManager::SetCellIcons(UINT nIDBitmap, int cx)
{
    if (cx <= 0)
        return FALSE;
    HIMAGELIST hList = LoadStrip(nIDBitmap, cx);
    if (hList == NULL)
        return FALSE;
    int cxImage = 0, cyImage = 0;
    ImageList_GetIconSize(hList, &cxImage, &cyImage);
    const int nImages = ImageList_GetImageCount(hList);
    for (int i = 0; i < nImages; ++i)
    {
        HICON hIcon = ImageList_GetIcon(hList, i, ILD_TRANSPARENT);
        if (hIcon != NULL)
            m_cells[Key((UINT)i, cx)].reset(new CXTPImageManagerIcon(hIcon, cxImage, cyImage));
    }
    // ImageList_GetIcon made separate icons, so the list is no longer needed.
    ImageList_Destroy(hList);
    return nImages > 0;
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nIndex, int cx) const
{
    auto it = m_cells.find(Key(nIndex, cx));
    return it != m_cells.end() ? it->second.get() : NULL;
}

// The width is part of the key, so cells loaded at another width are not counted.
int CXTPImageManager::GetImageCount(int cx) const
{
    int n = 0;
    for (const auto& entry : m_cells)
        n += entry.first.second == cx;
    return n;
}
