// CGdiObject and the GDI object classes: pens, brushes, fonts, bitmaps, palettes, regions.
#include "afxgdi.h"
#include "afxexcept.h"
#include "afxhandlemap.h"
#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

// Wraps GDI handles in C++ objects that own them. CGdiObject holds the handle in m_hObject, and
// the derived classes add creation and type-specific calls. Creators pass the new handle to
// Attach, which stores it and records the object as the handle's permanent wrapper;
// CreateStockObject sets the member directly. In the other direction, FromHandle asks the handle
// map for the wrapper of a raw handle, which may be a temporary one. Creators need an object that
// holds no handle, and the destructor deletes whatever is still held, so call Detach first to keep
// a handle alive.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace
{
// Lets a null object stand for a null handle, so callers can pass an optional bitmap or region
// without testing it.
inline HGDIOBJ SafeHandle(const CGdiObject* pObject)
{
    return pObject != NULL ? pObject->m_hObject : NULL;
}

// A temporary wrapper of the class that matches the handle's object type, so that the
// wrapper returned for a pen really is a CPen.
CGdiObject* NewTempGdiObject(HGDIOBJ hObject)
{
    CGdiObject* pObject;
    // The typed FromHandle methods cast without a check, so each case must create the class they
    // cast to. GDI reports pens from ExtCreatePen as OBJ_EXTPEN, hence two pen cases.
    switch (::GetObjectType(hObject))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        pObject = new CPen;
        break;
    case OBJ_BRUSH:
        pObject = new CBrush;
        break;
    case OBJ_FONT:
        pObject = new CFont;
        break;
    case OBJ_BITMAP:
        pObject = new CBitmap;
        break;
    case OBJ_PAL:
        pObject = new CPalette;
        break;
    case OBJ_REGION:
        pObject = new CRgn;
        break;
    // Other types, and a handle that GDI does not recognise, get a plain base class wrapper.
    default:
        pObject = new CGdiObject;
        break;
    }
    // Set directly, because Attach would record this temporary wrapper as the handle's permanent
    // one.
    pObject->m_hObject = hObject;
    return pObject;
}

// Parts the wrapper from its handle without deleting the GDI object. With m_hObject NULL the
// destructor's DeleteObject returns at once, so the handle stays alive for its real owner.
void DetachTempGdiObject(CGdiObject* pObject)
{
    pObject->m_hObject = NULL;
}

CHandleMap<HGDIOBJ, CGdiObject>* MapHGDIOBJ()
{
    return AfxGetHandleMap<HGDIOBJ, CGdiObject>(&NewTempGdiObject, &DetachTempGdiObject);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CGdiObject

CGdiObject::CGdiObject() : m_hObject(NULL)
{
}

// Also runs when a derived constructor throws after a failed creation; m_hObject is then NULL and
// nothing is deleted.
CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// The caller must not delete the result or store it for later: a temporary wrapper lasts only
// until the map's DeleteTemp runs.
CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return NULL;
    return MapHGDIOBJ()->FromHandle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    MapHGDIOBJ()->DeleteTemp();
}

// Takes ownership of the handle. NULL gives FALSE and leaves the object empty, so the Create
// methods can pass an API result straight in and return failure without a test of their own.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A handle already held would be overwritten and lost. ASSERT checks this in debug builds
    // only, so call DeleteObject or Detach before reusing an object.
    ASSERT(m_hObject == NULL);
    if (hObject == NULL)
        return FALSE;
    m_hObject = hObject;
    MapHGDIOBJ()->SetPermanent(m_hObject, this);
    return TRUE;
}

// Gives the handle up without deleting it; the caller is then responsible for it.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    // The entry is removed only if it names this object: a stock object was never entered, and an
    // entry that names another wrapper must stay.
    CHandleMap<HGDIOBJ, CGdiObject>* pMap = MapHGDIOBJ();
    if (hObject != NULL && pMap->LookupPermanent(hObject) == this)
        pMap->RemoveHandle(hObject);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach runs first so that the map entry is gone before GDI frees the handle. GDI can reuse
    // handle values, and a stale entry would then lead to the wrong object. m_hObject is NULL
    // afterwards whatever ::DeleteObject returns.
    return ::DeleteObject(Detach());
}

// Returns the number of bytes stored, or 0 on failure; with a NULL lpObject, the size of the
// buffer needed.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are shared: not entered in the map, and deleting them does nothing.
    return (m_hObject = ::GetStockObject(nIndex)) != NULL;
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

/////////////////////////////////////////////////////////////////////////////
// CPen

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    // The cast is unchecked, so hPen must really be a pen; the same rule holds for the other typed
    // FromHandle methods.
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

// A constructor has no return value, so failure becomes an exception. Default construction
// followed by CreatePen reports it as FALSE instead.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// lpStyle holds nStyleCount dash and gap lengths for PS_USERSTYLE; other styles take 0 and NULL.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

/////////////////////////////////////////////////////////////////////////////
// CBrush

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

// A null pBitmap becomes a NULL handle, so creation fails and the constructor throws.
CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

// The bitmap stays the caller's; deleting the brush does not delete it.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(SafeHandle(pBitmap))));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage)
{
    const void* lpPackedDIB = ::GlobalLock(hPackedDIB);
    if (lpPackedDIB == NULL)
        return FALSE;
    // The result is held in a variable so that the block is unlocked on failure as well as on
    // success.
    BOOL bResult = Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
    ::GlobalUnlock(hPackedDIB);
    return bResult;
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}

// The system owns this brush, so the ::DeleteObject call made later through this object does not
// destroy it.
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::GetSysColorBrush(nIndex));
}

/////////////////////////////////////////////////////////////////////////////
// CFont

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

// Here nHeight is in logical units, not tenths of a point: positive asks for a cell height,
// negative for a character height.
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, so 120 asks for a 12 point font.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont;
    memset(&logFont, 0, sizeof(logFont));
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Holds tenths of a point only until CreatePointFontIndirect converts it to logical units.
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != NULL)
        lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

// Converts the height from tenths of a point to device pixels, then to the DC's logical units, in
// a copy that leaves the caller's LOGFONT unchanged. The result suits DCs with the same resolution
// and mapping.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);

    // lfHeight is in tenths of a point: 720 of them to the inch.
    LOGFONTA logFont = *lpLogFont;
    POINT pt;
    pt.x = 0;
    // 12 points at 96 pixels per inch give 96 * 120 / 720 = 16 pixels. MulDiv rounds to the
    // nearest, so 10 points (13.33) give 13.
    pt.y = ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720);
    ::DPtoLP(hDC, &pt, 1);
    // Subtracting the mapped origin cancels any window or viewport offset. In MM_TEXT with the
    // viewport origin at y = 50, 16 maps to -34 and 0 to -50, which still differ by 16.
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // abs covers mapping modes whose y axis points up. The minus sign makes the font mapper match
    // the character height, without internal leading.
    logFont.lfHeight = -abs(pt.y - ptOrg.y);

    // Only the screen DC obtained above is released; one that came with pDC remains the caller's.
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

/////////////////////////////////////////////////////////////////////////////
// CBitmap

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

// lpszResourceName may also carry an integer ID from MAKEINTRESOURCE, which is how the UINT
// overload uses this method.
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

// A NULL instance selects the system's predefined OBM_ bitmaps.
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCEA(nIDBitmap)));
}

// Colors are replaced once, while loading, so a later change of system colors needs a reload.
BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDBitmap), RT_BITMAP);
    return Attach(::CreateMappedBitmap(hInst, static_cast<INT_PTR>(nIDBitmap), nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

// The format follows the bitmap selected in pDC: a new memory DC holds a monochrome one and so
// gives a monochrome result. Without pDC the screen decides.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (pDC != NULL)
        return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
    HDC hScreen = ::GetDC(NULL);
    BOOL bResult = Attach(::CreateCompatibleBitmap(hScreen, nWidth, nHeight));
    ::ReleaseDC(NULL, hScreen);
    return bResult;
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

// Sets a size in units of 0.1 mm that GDI merely stores; the pixel size is unaffected. Returns the
// previous size, or 0 by 0 if the call fails.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    SIZE size = {0, 0};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return size;
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}

/////////////////////////////////////////////////////////////////////////////
// CPalette

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC != NULL ? pDC->m_hDC : NULL));
}

// For a palette, GetObject writes just a WORD with the entry count. It stays 0 if the call fails.
int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    ::GetObjectA(m_hObject, sizeof(WORD), &nEntries);
    return static_cast<int>(nEntries);
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

// Affects only entries that were created with the PC_RESERVED flag.
void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}

/////////////////////////////////////////////////////////////////////////////
// CRgn

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

// nCount is the number of polygons, not of points: with counts {3, 4} it is 2, and seven points
// are read from lpPoints.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount,
                                int nPolyFillMode)
{
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// The DC must hold a closed path, which GDI discards once it is converted. The region is in device
// coordinates.
BOOL CRgn::CreateFromPath(CDC* pDC)
{
    if (pDC == NULL)
        return FALSE;
    return Attach(::PathToRegion(pDC->m_hDC));
}

// nCount is the size of pRgnData in bytes, not a number of rectangles.
BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    return Attach(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
}

// Reshapes the region already held, so one must have been created or attached before.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    ::SetRectRgn(static_cast<HRGN>(m_hObject), lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The result replaces the region held by this object, which must already exist, for example from
// CreateRectRgn(0, 0, 0, 0). Returns the kind of region produced, or ERROR.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(SafeHandle(pRgn1)),
                        static_cast<HRGN>(SafeHandle(pRgn2)), nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    // RGN_COPY reads only the first source, so the second can be NULL.
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(SafeHandle(pRgnSrc)), NULL,
                        RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(SafeHandle(pRgn)));
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

// With a NULL lpRgnData it returns the number of bytes needed, so callers can ask for the size
// first.
int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    return static_cast<int>(::GetRegionData(static_cast<HRGN>(m_hObject), static_cast<DWORD>(nCount),
                                            lpRgnData));
}
