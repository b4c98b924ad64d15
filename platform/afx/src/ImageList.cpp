// CImageList: wrapper of a comctl32 image list (HIMAGELIST).
#include "afximagelist.h"
#include "afxgdi.h"
#include "afxhandlemap.h"

// Gives a comctl32 image list an owning C++ object. The Create overloads pass a new handle to
// Attach, which stores it and enters the object in the handle map; Detach reverses both steps, and
// DeleteImageList, also run by the destructor, detaches and then destroys. FromHandle maps a raw
// handle back to an object, possibly a temporary one. The drag methods work on state that comctl32
// keeps outside the object, which is why several are static.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace
{
CImageList* NewTempImageList(HIMAGELIST hImageList)
{
    CImageList* pImageList = new CImageList;
    // Bypasses Attach so that the temporary wrapper is not recorded as the permanent one.
    pImageList->m_hImageList = hImageList;
    return pImageList;
}

// With the handle cleared, the wrapper's destructor destroys nothing and the image list survives.
void DetachTempImageList(CImageList* pImageList)
{
    pImageList->m_hImageList = NULL;
}

CHandleMap<HIMAGELIST, CImageList>* MapHIMAGELIST()
{
    return AfxGetHandleMap<HIMAGELIST, CImageList>(&NewTempImageList, &DetachTempImageList);
}

inline HBITMAP SafeBitmap(const CBitmap* pBitmap)
{
    return pBitmap != NULL ? static_cast<HBITMAP>(pBitmap->m_hObject) : NULL;
}
} // namespace

CImageList::CImageList() : m_hImageList(NULL)
{
}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return NULL;
    return MapHIMAGELIST()->FromHandle(hImageList);
}

// Unlike FromHandle, meant for finding an attached object without making a temporary wrapper.
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return NULL;
    return MapHIMAGELIST()->FromHandlePermanent(hImageList);
}

void PASCAL CImageList::DeleteTempMap()
{
    MapHIMAGELIST()->DeleteTemp();
}

// The object owns the list from here on. A NULL handle gives FALSE, which carries a failed
// comctl32 call through the Create methods.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    ASSERT(m_hImageList == NULL);
    if (hImageList == NULL)
        return FALSE;
    m_hImageList = hImageList;
    MapHIMAGELIST()->SetPermanent(m_hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    CHandleMap<HIMAGELIST, CImageList>* pMap = MapHIMAGELIST();
    // Leaves the entry alone if it names a different object.
    if (hImageList != NULL && pMap->LookupPermanent(hImageList) == this)
        pMap->RemoveHandle(hImageList);
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // The map entry must go before the list is destroyed, or a new list with the same handle value
    // could be matched to this object.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

// cx is the width of one image, and the bitmap's width sets the count: a strip 64 pixels wide with
// cx = 16 gives four images.
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    return Attach(ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

// Merges one image from each list into a new list, the second drawn over the first at offset dx,
// dy. The sources are not changed.
BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2,
                        int dx, int dy)
{
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    if (pImageList == NULL)
        return FALSE;
    return Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    return ImageList_SetImageCount(m_hImageList, uNewCount);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    return ImageList_GetBkColor(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

// Returns the index of the first new image, or -1 on failure. The bitmaps are copied, so the
// caller still owns them.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, SafeBitmap(pbmImage), SafeBitmap(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, SafeBitmap(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon)
{
    // Index -1 makes ImageList_ReplaceIcon append the icon instead of replacing one.
    return ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}

// An index of -1 removes all images; otherwise the images after nImage move down by one.
BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, SafeBitmap(pbmImage), SafeBitmap(pbmMask));
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

// Creates a new icon, which the caller must free with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage)
{
    return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags)
{
    return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
}

BOOL CImageList::Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags)
{
    if (pSrc == NULL)
        return FALSE;
    return ImageList_Copy(m_hImageList, iDst, pSrc->m_hImageList, iSrc, uFlags);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (pDC == NULL)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

// The caller must have set cbSize. A NULL himl is filled in with this list, and that change
// remains in the caller's structure.
BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    if (pimldp->himl == NULL)
        pimldp->himl = m_hImageList;
    return ImageList_DrawIndirect(pimldp);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle,
                              DWORD dwRop, COLORREF rgbBack, COLORREF rgbFore)
{
    if (pDC == NULL)
        return FALSE;
    IMAGELISTDRAWPARAMS drawing;
    // Clears the fields that are not assigned below.
    memset(&drawing, 0, sizeof(drawing));
    drawing.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE; // understood by every comctl32 version
    drawing.himl = m_hImageList;
    drawing.i = nImage;
    drawing.hdcDst = pDC->m_hDC;
    drawing.x = pt.x;
    drawing.y = pt.y;
    drawing.cx = sz.cx;
    drawing.cy = sz.cy;
    // Offset within the image at which drawing starts; with cx and cy it allows part of an image
    // to be drawn.
    drawing.xBitmap = ptOrigin.x;
    drawing.yBitmap = ptOrigin.y;
    drawing.rgbBk = rgbBack;
    drawing.rgbFg = rgbFore;
    drawing.fStyle = fStyle;
    drawing.dwRop = dwRop;
    return ImageList_DrawIndirect(&drawing);
}

// Starts a drag that DragMove and DragShowNolock then act on; finish it with EndDrag. ptHotSpot is
// relative to the image's upper left corner.
BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}

void PASCAL CImageList::EndDrag()
{
    ImageList_EndDrag();
}

BOOL PASCAL CImageList::DragMove(CPoint pt)
{
    return ImageList_DragMove(pt.x, pt.y);
}

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot)
{
    return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
}

BOOL PASCAL CImageList::DragShowNolock(BOOL bShow)
{
    return ImageList_DragShowNolock(bShow);
}

// The drag list belongs to comctl32, so the result must not be destroyed. It is NULL if there is
// no drag image.
CImageList* PASCAL CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    return FromHandle(ImageList_GetDragImage(lpPoint, lpPointHotSpot));
}
