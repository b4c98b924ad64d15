// CDC: device context wrapper.  Output goes to m_hDC, queries to m_hAttribDC; settings that
// change both go to each of them (the two are the same handle for ordinary DCs).
#include "afxgdi.h"
#include "afxhandlemap.h"
#include <stdlib.h>

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace
{
// A HIMETRIC unit is 0.01 mm and an inch is 25.4 mm, which makes 2540 units to the inch.
const int kHimetricInch = 2540;

// Lets a null wrapper pointer stand for a null handle, so callers can pass NULL wherever the GDI
// call accepts it.
inline HGDIOBJ SafeHandle(const CGdiObject* pObject)
{
    return pObject != NULL ? pObject->m_hObject : NULL;
}

// Takes the output handle, so a source DC given to the blit calls is read through its m_hDC.
inline HDC SafeHdc(const CDC* pDC)
{
    return pDC != NULL ? pDC->m_hDC : NULL;
}

// Temporary CDC wrappers of foreign handles; deleting one never deletes its handle.
CDC* NewTempDC(HDC hDC)
{
    // The handles are set directly instead of through Attach, which would register the wrapper as
    // permanent.
    CDC* pDC = new CDC;
    pDC->m_hDC = hDC;
    pDC->m_hAttribDC = hDC;
    return pDC;
}

// The destructor calls DeleteDC for any m_hDC that is not null, so both fields are cleared before
// the wrapper goes away.
void DetachTempDC(CDC* pDC)
{
    pDC->m_hDC = NULL;
    pDC->m_hAttribDC = NULL;
}

CHandleMap<HDC, CDC>* MapHDC()
{
    return AfxGetHandleMap<HDC, CDC>(&NewTempDC, &DetachTempDC);
}
} // namespace

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE)
{
}

CDC::~CDC()
{
    // Detach runs first, as the argument, so the map entry is gone before the handle is deleted
    // and Windows can reuse its value. A separate attribute handle is forgotten here, not deleted.
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

// Finds the wrapper for hDC in the handle map, or has a temporary one made. A temporary wrapper
// lasts only until DeleteTempMap, so callers must not store the pointer.
CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (hDC == NULL)
        return NULL;
    return MapHDC()->FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    MapHDC()->DeleteTemp();
}

// Takes ownership of hDC, which the destructor will delete. Both handles become hDC, and the map
// entry lets FromHandle return this object. Use it on an empty wrapper, since a handle already
// held is overwritten and not deleted. A null hDC returns FALSE and changes nothing.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL)
        return FALSE;
    m_hDC = hDC;
    MapHDC()->SetPermanent(m_hDC, this);
    SetAttribDC(m_hDC);
    return TRUE;
}

// Gives up ownership without deleting anything and returns the output handle; the wrapper is empty
// afterwards.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    CHandleMap<HDC, CDC>* pMap = MapHDC();
    // A temporary wrapper has no permanent entry, and another object may hold the one for this
    // handle, so the entry is removed only if it is this object's own.
    if (hDC != NULL && pMap->LookupPermanent(hDC) == this)
        pMap->RemoveHandle(hDC);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// Changes only where queries go; the handle map is not touched. Giving a handle other than m_hDC
// is what splits the object into separate output and attribute DCs.
void CDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
}

// The handle map keeps its old entry. A handle installed here is deleted by the destructor like an
// attached one, unless it is released or detached first.
void CDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = NULL;
}

void CDC::ReleaseOutputDC()
{
    m_hDC = NULL;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    // Attach turns a null handle from a failed creation into FALSE, so no separate check is
    // needed.
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC asks GDI for a memory DC that matches the screen.
    return Attach(::CreateCompatibleDC(SafeHdc(pDC)));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    // The wrapper is empty after this and can be attached again; a second call returns FALSE.
    return ::DeleteDC(Detach());
}

// State

int CDC::SaveDC()
{
    // Two DCs can be at different save levels, so one number could not serve both. RestoreDC reads
    // -1 as the most recent save, which fits each of them whatever its level.
    int nRetVal = 0;
    if (m_hAttribDC != NULL)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // the output DC's own level is not the attribute DC's
    return nRetVal;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    // Pass the value SaveDC returned: a positive one names a saved level, a negative one counts
    // back from the latest. The output DC goes first, and if it fails the attribute DC is left
    // alone.
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != NULL)
        bRetVal = (bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC));
    return bRetVal;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

CPoint CDC::GetBrushOrg() const
{
    // The brush origin is read and set on the output DC alone, since it matters only where a
    // pattern is painted.
    POINT point = {0, 0};
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::SetBrushOrg(POINT point)
{
    return SetBrushOrg(point.x, point.y);
}

// Objects

CPen* CDC::GetCurrentPen() const
{
    // The current objects are read from the output DC, although most other queries go to the
    // attribute DC.
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// Selects into both DCs, so that text measured on the attribute DC matches text drawn on the
// output DC. When both exist, the returned handle is the one displaced from the attribute DC. A
// null object is turned away before GDI is called.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOldObj = NULL;
    if (hObject == NULL)
        return NULL;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != NULL)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    return hOldObj;
}

// GDI hands back the displaced object of the same kind, so selecting a pen yields the former pen.
// Selecting that one again restores the DC, and must happen before the new pen is deleted.
CPen* CDC::SelectObject(CPen* pPen)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(SafeHandle(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(SafeHandle(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(SafeHandle(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(SafeHandle(pBitmap))));
}

// A region displaces no object that could be handed back, so this overload returns the clip
// region's complexity code instead.
int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // For a region GDI answers with a complexity code and not a handle, and wrapping that code as
    // an object would be wrong; hence the detour and the NULL result.
    if (pObject != NULL && ::GetObjectType(pObject->m_hObject) == OBJ_REGION)
    {
        SelectClipRgn(static_cast<CRgn*>(pObject));
        return NULL;
    }
    return CGdiObject::FromHandle(SelectObject(SafeHandle(pObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // An index GDI does not know gives a null handle, which SelectObject turns away. Stock objects
    // belong to the system and need no deleting.
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

// Palettes need their own GDI call, as the general SelectObject does not accept them. Only the
// output DC receives the palette, and RealizePalette must follow before its colours take effect.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(SafeHandle(pPalette)), bForceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

// Colours and modes

COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(m_hAttribDC, crColor);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}

int CDC::GetPolyFillMode() const
{
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::GetROP2() const
{
    return ::GetROP2(m_hAttribDC);
}

int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hAttribDC);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}

// Shows the pattern of the setters that follow. If both handles are the same, the first test fails
// and the value is set once. If they differ, both DCs are set and the attribute DC's old value
// wins, matching what the getter reports. If the attribute handle is null, only the output DC is
// set and its old value is returned. With no handle at all, the initial failure value comes back.
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    COLORREF crOld = CLR_INVALID;
    if (m_hDC != m_hAttribDC)
        crOld = ::SetBkColor(m_hDC, crColor);
    if (m_hAttribDC != NULL)
        crOld = ::SetBkColor(m_hAttribDC, crColor);
    return crOld;
}

int CDC::SetBkMode(int nBkMode)
{
    // 0 is also GDI's failure value for this call, so an empty wrapper looks like a failed call.
    int nOld = 0;
    if (m_hDC != m_hAttribDC)
        nOld = ::SetBkMode(m_hDC, nBkMode);
    if (m_hAttribDC != NULL)
        nOld = ::SetBkMode(m_hAttribDC, nBkMode);
    return nOld;
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    int nOld = 0;
    if (m_hDC != m_hAttribDC)
        nOld = ::SetPolyFillMode(m_hDC, nPolyFillMode);
    if (m_hAttribDC != NULL)
        nOld = ::SetPolyFillMode(m_hAttribDC, nPolyFillMode);
    return nOld;
}

int CDC::SetROP2(int nDrawMode)
{
    int nOld = 0;
    if (m_hDC != m_hAttribDC)
        nOld = ::SetROP2(m_hDC, nDrawMode);
    if (m_hAttribDC != NULL)
        nOld = ::SetROP2(m_hAttribDC, nDrawMode);
    return nOld;
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    int nOld = 0;
    if (m_hDC != m_hAttribDC)
        nOld = ::SetStretchBltMode(m_hDC, nStretchMode);
    if (m_hAttribDC != NULL)
        nOld = ::SetStretchBltMode(m_hAttribDC, nStretchMode);
    return nOld;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    COLORREF crOld = CLR_INVALID;
    if (m_hDC != m_hAttribDC)
        crOld = ::SetTextColor(m_hDC, crColor);
    if (m_hAttribDC != NULL)
        crOld = ::SetTextColor(m_hAttribDC, crColor);
    return crOld;
}

// Mapping

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::GetViewportOrg() const
{
    POINT point = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

// Set the mode before the extents: GDI ignores new window and viewport extents except in the
// isotropic and anisotropic modes.
int CDC::SetMapMode(int nMapMode)
{
    int nOld = 0;
    if (m_hDC != m_hAttribDC)
        nOld = ::SetMapMode(m_hDC, nMapMode);
    if (m_hAttribDC != NULL)
        nOld = ::SetMapMode(m_hAttribDC, nMapMode);
    return nOld;
}

// The viewport origin is given in device units, whereas the window origin further down is in
// logical units.
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetViewportOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

// Offsets add up, so a shared DC must be reached only once: applying 10 twice would move the
// origin by 20.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// In the isotropic mode set the window extent first, because GDI then adjusts the viewport extent
// to keep the units square.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

// Each extent is multiplied by its numerator and divided by its denominator. An extent of 200
// scaled by 1/2 becomes 100; a second application to the same DC would make it 50.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

// The window origin is the logical point that lands on the viewport origin. In MM_TEXT with the
// viewport origin at 0, a window origin of 100 puts logical x 100 at device x 0.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetWindowOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

// A larger window extent over an unchanged viewport extent makes drawings smaller: 1000 over 500
// puts two logical units in each device unit.
CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

// Works against ScaleViewportExt: doubling the window extent halves the drawn size.
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

// Converts the points in place. Positions depend on origins as well as extents, unlike the sizes
// handled below.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is laid out as two consecutive points, hence the count of 2. The corners are not put in
// order again: in a mode whose y axis points up, top comes out greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const
{
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A size has no position, so only the ratio of the extents is applied and the origins are ignored.
// The absolute values keep a length positive on a flipped axis. With a window extent of 1000 and a
// viewport extent of 500, 50 device units become 100 logical units.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // A zero extent cannot be divided by, so the size is left unchanged.
    if (sizeVpExt.cx == 0 || sizeVpExt.cy == 0)
        return;
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// The reverse of the DPtoLP size overload: with a window extent of 1000 and a viewport extent of
// 500, 100 logical units become 50 device units. MulDiv rounds to whole units, so a round trip
// need not return the exact starting value.
void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    if (sizeWinExt.cx == 0 || sizeWinExt.cy == 0)
        return;
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    int nMapMode = GetMapMode();
    // MM_TEXT lies below the fixed metric and English modes and MM_ISOTROPIC lies above them, so
    // the test picks MM_LOMETRIC through MM_TWIPS.
    if (nMapMode < MM_ISOTROPIC && nMapMode != MM_TEXT)
    {
        // A fixed mapping mode: measure against the physical inch.
        CDC* pThis = const_cast<CDC*>(this);
        // With MM_HIMETRIC in force a logical unit is 0.01 mm, so DPtoLP does the whole
        // conversion. The extents of a fixed mode follow from the mode itself, so setting the old
        // mode again brings them back. Extents chosen by the caller in the isotropic or
        // anisotropic mode would be lost, which is why those modes take the other branch.
        pThis->SetMapMode(MM_HIMETRIC);
        DPtoLP(lpSize);
        pThis->SetMapMode(nMapMode);
    }
    else
    {
        // Otherwise against the logical inch.
        lpSize->cx = ::MulDiv(lpSize->cx, kHimetricInch, GetDeviceCaps(LOGPIXELSX));
        // At 96 dots per logical inch, 48 pixels give 48 * 2540 / 96 = 1270 units.
        lpSize->cy = ::MulDiv(lpSize->cy, kHimetricInch, GetDeviceCaps(LOGPIXELSY));
    }
}

// Reverses DPtoHIMETRIC and must split the modes in the same way, or the two would measure against
// different inches. The DC's mode is changed for a moment although the method is const.
void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    int nMapMode = GetMapMode();
    if (nMapMode < MM_ISOTROPIC && nMapMode != MM_TEXT)
    {
        CDC* pThis = const_cast<CDC*>(this);
        pThis->SetMapMode(MM_HIMETRIC);
        LPtoDP(lpSize);
        pThis->SetMapMode(nMapMode);
    }
    else
    {
        // At 96 dots per logical inch, 1270 units give 1270 * 96 / 2540 = 48 pixels.
        lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), kHimetricInch);
        lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), kHimetricInch);
    }
}

void CDC::LPtoHIMETRIC(LPSIZE lpSize) const
{
    // Goes by way of device units, and both steps round to whole numbers, so a logical unit finer
    // than a pixel loses precision.
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}

void CDC::HIMETRICtoLP(LPSIZE lpSize) const
{
    // The size holds device units between the two calls, so their order cannot be changed.
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

// Regions and clipping

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    // The region is taken in logical units here, while the clip region calls below take theirs in
    // device units.
    return ::FillRgn(m_hDC, static_cast<HRGN>(SafeHandle(pRgn)), static_cast<HBRUSH>(SafeHandle(pBrush)));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(SafeHandle(pRgn)), static_cast<HBRUSH>(SafeHandle(pBrush)),
                      nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, static_cast<HRGN>(SafeHandle(pRgn)));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return ::PaintRgn(m_hDC, static_cast<HRGN>(SafeHandle(pRgn)));
}

// Asks the output DC, whose clipping decides what is really drawn. The box comes back in logical
// units, and the return value is a complexity code, with ERROR for failure.
int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hDC, lpRect);
}

// A null pRgn removes the clip region. GDI works on a copy, so the caller keeps the region and may
// change or delete it afterwards.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN hRgn = static_cast<HRGN>(SafeHandle(pRgn));
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, hRgn);
    if (m_hAttribDC != NULL)
        nRetVal = ::SelectClipRgn(m_hAttribDC, hRgn);
    return nRetVal;
}

// The result depends on the clip already there, so a shared DC must be reached only once: RGN_XOR
// applied twice would cancel itself.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = static_cast<HRGN>(SafeHandle(pRgn));
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode);
    return nRetVal;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Can only narrow the clip. To widen it again, restore a state saved before the call or select a
// new clip region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The distances are logical units, although clip regions themselves are held in device units.
int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != NULL)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

int CDC::OffsetClipRgn(SIZE size)
{
    return OffsetClipRgn(size.cx, size.cy);
}

// Lines and curves

CPoint CDC::GetCurrentPosition() const
{
    // Read from the attribute DC, which is why LineTo, ArcTo, PolylineTo and PolyBezierTo copy
    // their end point there.
    POINT point = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // Brings a separate attribute DC to the end of the line without drawing on it. This happens
    // before the line is drawn and does not depend on its success.
    if (m_hAttribDC != NULL && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom,
                 ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    BOOL bResult = ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    if (m_hDC != m_hAttribDC && m_hAttribDC != NULL)
    {
        // GDI works out where the arc ends from the ellipse and the end radial, and x4, y4 need
        // not lie on the curve. The end point is therefore read back from the output DC.
        POINT pt = {0, 0};
        ::GetCurrentPositionEx(m_hDC, &pt);
        ::MoveToEx(m_hAttribDC, pt.x, pt.y, NULL);
    }
    return bResult;
}

BOOL CDC::ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom,
                 ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    return ::AngleArc(m_hDC, x, y, nRadius, fStartAngle, fSweepAngle);
}

int CDC::GetArcDirection() const
{
    return ::GetArcDirection(m_hAttribDC);
}

// Arcs, chords and pies run from start to end in this direction, so reversing it draws the other
// part of the ellipse.
int CDC::SetArcDirection(int nArcDirection)
{
    int nResult = 0;
    if (m_hDC != m_hAttribDC)
        nResult = ::SetArcDirection(m_hDC, nArcDirection);
    if (m_hAttribDC != NULL)
        nResult = ::SetArcDirection(m_hAttribDC, nArcDirection);
    return nResult;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    BOOL bResult = ::PolylineTo(m_hDC, lpPoints, nCount);
    // The position moves to the last point only after a successful, non-empty call: with three
    // points it is index 2. The count test also keeps the index from going below 0.
    if (bResult && nCount > 0 && m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, NULL);
    return bResult;
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, nCount);
}

// Takes a start point and three more for each curve, so two joined curves need 7 points.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    return ::PolyBezier(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    BOOL bResult = ::PolyBezierTo(m_hDC, lpPoints, nCount);
    // The first curve starts at the current position, so there are three points for each curve and
    // no start point. The last one is an end point, not a control point, and becomes the new
    // position.
    if (bResult && nCount > 0 && m_hDC != m_hAttribDC && m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, NULL);
    return bResult;
}

// Simple and filled shapes

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(SafeHandle(pBrush)));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(SafeHandle(pBrush)));
}

// Inverting the same rectangle twice brings the original pixels back.
void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return ::DrawIcon(m_hDC, point.x, point.y, hIcon);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    // The image type is added here, so nFlags needs to carry only the state, such as DSS_DISABLED.
    return ::DrawStateA(m_hDC, hBrush, NULL, reinterpret_cast<LPARAM>(hBitmap), 0,
                        pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, static_cast<HBITMAP>(SafeHandle(pBitmap)), nFlags,
                     static_cast<HBRUSH>(SafeHandle(pBrush)));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, NULL, reinterpret_cast<LPARAM>(hIcon), 0,
                        pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH hBrush)
{
    // bPrefixText decides whether an ampersand underlines the next character or is drawn as it
    // stands. With a length of 0, GDI takes the text as null-terminated and measures it.
    return ::DrawStateA(m_hDC, hBrush, NULL, reinterpret_cast<LPARAM>(lpszText),
                        static_cast<WPARAM>(nTextLen), pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Chord(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom,
                   ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

// Drawn by XOR, so a second call with the same rectangle erases the first.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Pie(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom,
                 ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// lpPoints holds the polygons end to end and lpPolyCounts the number of points in each. With
// counts 3 and 4 the second polygon starts at index 3, and nCount is 2.
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

// Outlined with the current pen and filled with the current brush. In the default graphics mode
// the right and bottom edges are left out, so 0 to 10 covers pixels 0 to 9.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// x3 and y3 are the width and height of the ellipse that rounds the corners, not a point.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom,
                       point.x, point.y);
}

// Text output with no characters and the opaque option paints just the rectangle in the background
// colour, so no brush has to be made. The output DC keeps crColor as its background colour
// afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    // A negative cx or cy gives a rectangle with its edges swapped, which Draw3dRect uses for its
    // right and bottom lines.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// The top and left lines stop one pixel short, so the top right and bottom left corners take
// clrBottomRight. For x 10 and cx 20, the top line covers columns 10 to 28 and column 29 belongs
// to the right line.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // Starts at the outer edge and goes back one pixel: x 10 and cx 20 give the span from 30 to
    // 29, which is column 29.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// The rectangle is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// Bitmaps

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null pSrcDC is passed on as a null handle, which suits raster operations that use no
    // source, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, SafeHdc(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    // Shrinking follows the output DC's stretch mode, so call SetStretchBltMode beforehand if the
    // default is not wanted.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, SafeHdc(pSrcDC), xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop)
{
    // dwRop packs two raster operations, and each bit of the monochrome mask chooses which of them
    // applies to its pixel.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, SafeHdc(pSrcDC), xSrc, ySrc,
                     static_cast<HBITMAP>(maskBitmap.m_hObject), xMask, yMask, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                         int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    // The Gdi-prefixed function is exported by gdi32 itself, so msimg32 is not needed; the same
    // holds for AlphaBlend.
    return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SafeHdc(pSrcDC),
                               xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                     int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    // If blend asks for per-pixel alpha, the source colours must already be multiplied by their
    // alpha.
    return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, SafeHdc(pSrcDC),
                           xSrc, ySrc, nSrcWidth, nSrcHeight, blend);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Reads the output surface, where the pixels are; a point outside the clip region gives
    // CLR_INVALID.
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return ::GetPixel(m_hDC, point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return ::SetPixel(m_hDC, point.x, point.y, crColor);
}

// Reports only success or failure, while SetPixel returns the colour actually set, which may be an
// approximation.
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    return ::SetPixelV(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(POINT point, COLORREF crColor)
{
    return ::SetPixelV(m_hDC, point.x, point.y, crColor);
}

// crColor is the border here: the fill spreads until it meets that colour. ExtFloodFill can
// instead treat it as the colour to be replaced, depending on nFillType.
BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    return ::FloodFill(m_hDC, x, y, crColor);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

// Text

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // Passing the stored length keeps any embedded null characters, at which a search for the
    // terminator would stop.
    return TextOut(x, y, static_cast<LPCTSTR>(str), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString,
                     UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, static_cast<LPCTSTR>(str),
                      static_cast<UINT>(str.GetLength()), lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    LONG lExtent = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions,
                                    lpnTabStopPositions, nTabOrigin);
    // GDI packs the width in the low word and the height in the high word: 0x00100040 means 64
    // wide and 16 high.
    return CSize(static_cast<DWORD>(lExtent));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions,
                         LPINT lpnTabStopPositions, int nTabOrigin)
{
    return TabbedTextOut(x, y, static_cast<LPCTSTR>(str), str.GetLength(), nTabPositions,
                         lpnTabStopPositions, nTabOrigin);
}

// With DT_CALCRECT nothing is drawn and lpRect is changed to fit the text, so it must be writable.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(static_cast<LPCTSTR>(str), str.GetLength(), lpRect, nFormat);
}

// Measures with the attribute DC's font and mapping, whereas GetOutputTextExtent asks the DC that
// draws. The two can differ only when the handles do. The size starts at zero in case the query
// fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(static_cast<LPCTSTR>(str), str.GetLength());
}

BOOL CDC::GetTextExtentPoint(LPCTSTR lpszString, int nCount, LPSIZE lpSize) const
{
    // Returns GDI's status, so a caller can tell a failed query from an empty string, which the
    // CSize overloads do not show.
    return ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, lpSize);
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    DWORD dwExtent = ::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions,
                                            lpnTabStopPositions);
    // Unpacked in the same way as the result of TabbedTextOut: width in the low word, height in
    // the high word.
    return CSize(dwExtent);
}

CSize CDC::GetTabbedTextExtent(const CString& str, int nTabPositions, LPINT lpnTabStopPositions) const
{
    return GetTabbedTextExtent(static_cast<LPCTSTR>(str), str.GetLength(), nTabPositions,
                               lpnTabStopPositions);
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL (CALLBACK* lpfnOutput)(HDC, LPARAM, int),
                     LPARAM lpData, int nCount, int x, int y, int nWidth, int nHeight)
{
    // lpData is handed on to lpfnOutput as it is; without a callback, GDI takes it as a pointer to
    // the text.
    return ::GrayStringA(m_hDC, static_cast<HBRUSH>(SafeHandle(pBrush)), lpfnOutput, lpData,
                         nCount, x, y, nWidth, nHeight);
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // 0 is a valid alignment, the default left and top, so GDI_ERROR is needed to mark a failure.
    UINT nRetVal = GDI_ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SetTextAlign(m_hDC, nFlags);
    if (m_hAttribDC != NULL)
        nRetVal = ::SetTextAlign(m_hAttribDC, nFlags);
    return nRetVal;
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    // LF_FACESIZE includes the terminator. The string must not be used until ReleaseBuffer has set
    // its length from the terminator GDI wrote.
    int nResult = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
    rString.ReleaseBuffer();
    return nResult;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

// Spreads nBreakExtra logical units over nBreakCount break characters: 12 over 4 widens each by 3.
// The attribute DC needs the setting too, so that GetTextExtent counts the added space.
int CDC::SetTextJustification(int nBreakExtra, int nBreakCount)
{
    int nRetVal = 0;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SetTextJustification(m_hDC, nBreakExtra, nBreakCount);
    if (m_hAttribDC != NULL)
        nRetVal = ::SetTextJustification(m_hAttribDC, nBreakExtra, nBreakCount);
    return nRetVal;
}

int CDC::GetTextCharacterExtra() const
{
    return ::GetTextCharacterExtra(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    // 0 is an ordinary spacing, so GDI's own failure value for this call is the starting point.
    int nRetVal = 0x80000000;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SetTextCharacterExtra(m_hDC, nCharExtra);
    if (m_hAttribDC != NULL)
        nRetVal = ::SetTextCharacterExtra(m_hAttribDC, nCharExtra);
    return nRetVal;
}

// Both ends of the range are included, so lpBuffer needs nLastChar - nFirstChar + 1 entries: 26
// for A to Z.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

BOOL CDC::GetOutputCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return ::GetCharWidthA(m_hDC, nFirstChar, nLastChar, lpBuffer);
}

DWORD CDC::GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
{
    return ::GetFontData(m_hAttribDC, dwTable, dwOffset, lpData, cbData);
}

int CDC::GetKerningPairs(int nPairs, LPKERNINGPAIR lpkrnpair) const
{
    return ::GetKerningPairsA(m_hAttribDC, nPairs, lpkrnpair);
}

DWORD CDC::SetMapperFlags(DWORD dwFlag)
{
    DWORD dwRetVal = GDI_ERROR;
    if (m_hDC != m_hAttribDC)
        dwRetVal = ::SetMapperFlags(m_hDC, dwFlag);
    if (m_hAttribDC != NULL)
        dwRetVal = ::SetMapperFlags(m_hAttribDC, dwFlag);
    return dwRetVal;
}

// Paths

BOOL CDC::AbortPath() { return ::AbortPath(m_hDC); }
// Drawing calls after this are recorded as a path in the output DC and do not appear. The path can
// be filled, stroked or used for clipping only once EndPath has closed the bracket.
BOOL CDC::BeginPath() { return ::BeginPath(m_hDC); }
BOOL CDC::CloseFigure() { return ::CloseFigure(m_hDC); }
BOOL CDC::EndPath() { return ::EndPath(m_hDC); }
BOOL CDC::FillPath() { return ::FillPath(m_hDC); }
// Turns curves into line segments and leaves the path in place, whereas filling or stroking uses
// it up.
BOOL CDC::FlattenPath() { return ::FlattenPath(m_hDC); }
BOOL CDC::StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
BOOL CDC::StrokePath() { return ::StrokePath(m_hDC); }
// Replaces the path with the area that the current pen would cover when stroking it, so select the
// pen first.
BOOL CDC::WidenPath() { return ::WidenPath(m_hDC); }

BOOL CDC::SelectClipPath(int nMode)
{
    // The path lives in the output DC; the attribute DC gets the same clip as a region.
    if (m_hAttribDC == NULL || m_hAttribDC == m_hDC)
        return ::SelectClipPath(m_hDC, nMode);
    // The region comes out in device units, as ExtSelectClipRgn expects, so it can be given to
    // both DCs whatever their mapping modes. The conversion uses the path up.
    HRGN hRgn = ::PathToRegion(m_hDC);
    if (hRgn == NULL)
        return FALSE;
    // GDI copies the region when clipping, so hRgn still belongs to this method after both calls
    // and is deleted below on success and failure alike.
    BOOL bResult = ::ExtSelectClipRgn(m_hDC, hRgn, nMode) != ERROR;
    if (bResult)
        bResult = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode) != ERROR;
    ::DeleteObject(hRgn);
    return bResult;
}

// Printing

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    return ::StartDocA(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFOA di;
    // Clearing the structure leaves the output file name null, so the job goes to the device the
    // DC was created for.
    memset(&di, 0, sizeof(di));
    di.cbSize = sizeof(di);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

// Each page is enclosed by StartPage and EndPage, and all pages lie between StartDoc and EndDoc.
int CDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}

// Install the callback before StartDoc; GDI calls it during printing, and a FALSE from it cancels
// the job.
int CDC::SetAbortProc(BOOL (CALLBACK* lpfn)(HDC, int))
{
    return ::SetAbortProc(m_hDC, lpfn);
}

// Drops the job, while EndDoc completes it, so a started job ends with one or the other.
int CDC::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}
