/*
 * Holds the drawing resources that command bars share: icons by command and width, one current
 * theme object with its colours and font, and an accelerator table. Icons enter singly or cut from
 * a toolbar bitmap, and Draw picks one by state with a fallback to the normal picture. The theme
 * lives in a single slot reached through Shared, and SetTheme and SetCustomTheme swap the object
 * in it while carrying the font over. Colours are asked for through GetXtremeColor, which lets a
 * theme override the system's values.
 */
#include "XTPPaintManager.h"

#include <algorithm>

#include <commctrl.h>

#include <memory>

IMPLEMENT_DYNAMIC(CXTPImageManager, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPPaintManager, CCmdTarget)

CXTPImageManager::CXTPImageManager() = default;

CXTPImageManager::~CXTPImageManager()
{
    RemoveAll();
}

// The handles in m_icons are raw and have to be destroyed by hand, while the cells are deleted by
// their smart pointers. The manager can be filled again afterwards.
void CXTPImageManager::RemoveAll()
{
    for (auto& icons : m_icons)
    {
        for (auto& entry : icons)
            ::DestroyIcon(entry.second);
        icons.clear();
    }
    m_cells.clear();
}

// Stores its own copy, scaled to cx by cx, so the caller keeps hIcon and still has to destroy it.
// If the copy fails, an icon stored earlier stays in place.
BOOL CXTPImageManager::SetIcon(HICON hIcon, UINT nIDCommand, int cx, XTPImageState state)
{
    if (hIcon == NULL || (state != xtpImageNormal && state != xtpImageDisabled))
        return FALSE;
    HICON hCopy = (HICON)::CopyImage(hIcon, IMAGE_ICON, cx, cx, 0);
    if (hCopy == NULL)
        return FALSE;
    // operator[] adds a NULL handle for a new key, so anything else in the slot is an earlier icon
    // that would leak if it were just overwritten.
    HICON& slot = m_icons[state][Key(nIDCommand, cx)];
    if (slot != NULL)
        ::DestroyIcon(slot);
    slot = hCopy;
    return TRUE;
}

BOOL CXTPImageManager::SetIcon(UINT nIDResourceIcon, UINT nIDCommand, int cx, XTPImageState state)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResourceIcon), RT_GROUP_ICON);
    HICON hIcon = (HICON)::LoadImage(hInst, MAKEINTRESOURCE(nIDResourceIcon), IMAGE_ICON, cx, cx, 0);
    if (hIcon == NULL)
        return FALSE;
    // The icon is loaded without LR_SHARED and is therefore destroyed here once the copy has been
    // made.
    BOOL bOk = SetIcon(hIcon, nIDCommand, cx, state);
    ::DestroyIcon(hIcon);
    return bOk;
}

namespace {
// Laid directly over the resource's bytes, so the order and the WORD size of the fields must stay.
// items stands for the first of wItemCount ids.
struct ToolBarResource
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    WORD items[1];
};
}

// ids and cx are written only on success; after FALSE they hold what the caller put in.
BOOL PASCAL CXTPImageManager::LoadToolBarResource(UINT nIDResource, std::vector<UINT>& ids, int& cx)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), MAKEINTRESOURCE(241));
    HRSRC hRsrc = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), MAKEINTRESOURCE(241));
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const ToolBarResource* pData = hGlobal ? static_cast<const ToolBarResource*>(::LockResource(hGlobal)) : nullptr;
    // The size is checked before the ids are read: 5 items need 2 * (4 + 5) = 18 bytes.
    if (pData == nullptr || pData->wVersion != 1 ||
        ::SizeofResource(hInst, hRsrc) < sizeof(WORD) * (4u + pData->wItemCount))
        return FALSE;
    ids.assign(pData->items, pData->items + pData->wItemCount);
    cx = pData->wWidth;
    return TRUE;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResource, XTPImageState state)
{
    std::vector<UINT> ids;
    int cx = 16;
    if (!LoadToolBarResource(nIDResource, ids, cx) || ids.empty())
        return FALSE;
    // The bitmap is looked up under the same id as the toolbar resource, and the button width read
    // there cuts the strip.
    return SetIcons(nIDResource, ids.data(), (int)ids.size(), cx, state);
}

// Without pCommands the pictures are stored by position; with it they are handed to the commands
// in order. If the pictures run out the result is FALSE, but the icons set up to then remain.
BOOL CXTPImageManager::SetIcons(UINT nIDBitmap, const UINT* pCommands, int nCount, int cx, XTPImageState state)
{
    if (pCommands == NULL)
        return SetCellIcons(nIDBitmap, cx);
    if (nCount <= 0)
        return FALSE;
    HIMAGELIST hList = LoadStrip(nIDBitmap, cx);
    if (hList == NULL)
        return FALSE;
    int nImages = ImageList_GetImageCount(hList);
    int nImage = 0;
    BOOL bOk = TRUE;
    for (int i = 0; i < nCount && bOk; ++i)
    {
        // An id of 0 uses up no picture: for the ids 100, 0, 101 the second picture goes to 101.
        if (pCommands[i] == 0)
            continue;
        if (nImage >= nImages)
        {
            bOk = FALSE;
            break;
        }
        HICON hIcon = ImageList_GetIcon(hList, nImage++, ILD_TRANSPARENT);
        bOk = SetIcon(hIcon, pCommands[i], cx, state);
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
    }
    ImageList_Destroy(hList);
    return bOk;
}

HICON CXTPImageManager::GetIcon(UINT nIDCommand, XTPImageState state, int cx) const
{
    if (state != xtpImageNormal && state != xtpImageDisabled)
        return NULL;
    auto it = m_icons[state].find(Key(nIDCommand, cx));
    return it != m_icons[state].end() ? it->second : NULL;
}

// Tries the icon of the exact state first, then the normal one, which DrawState greys when the
// state is disabled. Other states hold no icons of their own, so they are drawn like the normal
// one.
BOOL CXTPImageManager::Draw(HDC hDC, UINT nIDCommand, CPoint pt, XTPImageState state, int cx) const
{
    HICON hIcon = GetIcon(nIDCommand, state, cx);
    if (hIcon != NULL)
        return ::DrawIconEx(hDC, pt.x, pt.y, hIcon, cx, cx, 0, NULL, DI_NORMAL);
    hIcon = GetIcon(nIDCommand, xtpImageNormal, cx);
    if (hIcon == NULL)
        return FALSE;
    if (state == xtpImageDisabled)
        return ::DrawState(hDC, NULL, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, cx, cx, DST_ICON | DSS_DISABLED);
    return ::DrawIconEx(hDC, pt.x, pt.y, hIcon, cx, cx, 0, NULL, DI_NORMAL);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPPaintManager

CXTPPaintManager::CXTPPaintManager()
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    LOGFONT lf = {};
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        lf = ncm.lfMenuFont;
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_fontRegular.CreateFontIndirect(&lf);
}

CXTPPaintManager::~CXTPPaintManager() = default;

namespace {
// A function-local static is built on first use, so the slot does not depend on the order in which
// other static objects are initialised.
std::unique_ptr<CXTPPaintManager>& SharedSlot()
{
    static std::unique_ptr<CXTPPaintManager> s_pManager;
    return s_pManager;
}
}

CXTPPaintManager* PASCAL CXTPPaintManager::Shared()
{
    std::unique_ptr<CXTPPaintManager>& slot = SharedSlot();
    if (!slot)
        slot.reset(new CXTPPaintManager);
    return slot.get();
}

// Theme 6 has a class of its own; the other numbers share the base class and differ in m_nTheme.
// Going from 6 to 2 puts in a plain manager and then sets its number to 2.
void PASCAL CXTPPaintManager::SetTheme(int nTheme)
{
    if (nTheme == 6)
    {
        if (dynamic_cast<CXTPRibbonTheme*>(Shared()) == nullptr)
            SetCustomTheme(new CXTPRibbonTheme);
        return;
    }
    // This compares the exact class, so a custom theme is replaced too, whereas the dynamic_cast
    // above also accepts classes derived from CXTPRibbonTheme.
    if (Shared()->GetRuntimeClass() != RUNTIME_CLASS(CXTPPaintManager))
        SetCustomTheme(new CXTPPaintManager);
    Shared()->m_nTheme = nTheme;
}

// Takes ownership of pTheme, which must come from new. The former manager is deleted, so pointers
// obtained earlier from Shared end with it.
void PASCAL CXTPPaintManager::SetCustomTheme(CXTPPaintManager* pTheme)
{
    if (pTheme == nullptr)
        return;
    std::unique_ptr<CXTPPaintManager>& slot = SharedSlot();
    if (slot && slot.get() != pTheme && slot->m_fontRegular.m_hObject != NULL)
    {
        // the bars keep the font handle they were given: it moves to the new manager
        pTheme->m_fontRegular.DeleteObject();
        // Detach keeps the former manager's destructor from deleting the font that has just moved.
        pTheme->m_fontRegular.Attach(slot->m_fontRegular.Detach());
    }
    // Resetting the slot to the pointer it already holds would delete the object in use.
    if (slot.get() != pTheme)
        slot.reset(pTheme);
}

// An entry in m_colors wins; without one the XPCOLOR indexes map to system colours.
COLORREF CXTPPaintManager::GetXtremeColor(int nIndex) const
{
    auto it = m_colors.find(nIndex);
    if (it != m_colors.end())
        return it->second;
    switch (nIndex)
    {
    case XPCOLOR_TOOLBAR_FACE: return ::GetSysColor(COLOR_BTNFACE);
    case XPCOLOR_DISABLED: return ::GetSysColor(COLOR_GRAYTEXT);
    case XPCOLOR_MENUBAR_BORDER: return ::GetSysColor(COLOR_BTNSHADOW);
    case XPCOLOR_TOOLBAR_TEXT: return ::GetSysColor(COLOR_BTNTEXT);
    case XPCOLOR_HIGHLIGHT_TEXT: return ::GetSysColor(COLOR_BTNTEXT);
    case XPCOLOR_PUSHED_TEXT: return ::GetSysColor(COLOR_BTNTEXT);
    case XPCOLOR_HIGHLIGHT_CHECKED_TEXT: return ::GetSysColor(COLOR_BTNTEXT);
    // Other indexes are taken as system colour numbers, and those outside the system's range give
    // the button face.
    default: return ::GetSysColor(nIndex >= 0 && nIndex <= COLOR_MENUBAR ? nIndex : COLOR_BTNFACE);
    }
}

void CXTPPaintManager::RefreshMetrics()
{
}

void CXTPPaintManager::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == NULL)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
}

// Draws nothing and returns the control's present size, or 0 by 0 without a control.
CSize CXTPPaintManager::DrawControlToolBarParent(CDC*, CXTPControl* pControl, BOOL)
{
    // the bar measures and draws its controls itself; a theme may take over
    return pControl != nullptr ? pControl->GetRect().Size() : CSize(0, 0);
}

// Pressed or checked gives a filled box with a sunken edge and wins over selected, which gives
// only a raised edge. A disabled item gets nothing, even when checked.
void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                     BOOL, XTPBarType, XTPBarPosition)
{
    if (pDC == nullptr || !bEnabled)
        return;
    if (bPressed || bChecked)
    {
        pDC->FillSolidRect(&rc, GetHighlightColor());
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    else if (bSelected)
    {
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

// Fills the area the two rects have in common: spans of 0 to 100 and 80 to 120 paint 80 to 100.
// Rects that do not overlap paint nothing.
void PASCAL CXTPPaintManager::FillIntersectRect(CDC* pDC, CRect rcFill, CRect rcExclude, COLORREF clr)
{
    CRect rc;
    if (pDC != nullptr && rc.IntersectRect(&rcFill, &rcExclude))
        pDC->FillSolidRect(&rc, clr);
}

int CXTPPaintManager::GetListBoxItemHeight() const
{
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, m_fontRegular.m_hObject);
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    // A font height of 13 gives 16 + 6 = 22, and one of 20 gives 26.
    return std::max<int>(16, tm.tmHeight) + 6;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPRibbonTheme

IMPLEMENT_DYNAMIC(CXTPRibbonTheme, CXTPPaintManager)

CXTPRibbonTheme::CXTPRibbonTheme()
{
    SetThemeNumber(6);
    RefreshMetrics();
}

// GetXtremeColor finds these entries before it turns to the system, so code that asks through it
// follows the theme unchanged.
void CXTPRibbonTheme::RefreshMetrics()
{
    m_colors[XPCOLOR_TOOLBAR_FACE] = RGB(191, 219, 255);
    m_colors[XPCOLOR_MENUBAR_BORDER] = RGB(101, 147, 207);
    m_colors[XPCOLOR_DISABLED] = RGB(141, 141, 141);
    m_colors[XPCOLOR_TOOLBAR_TEXT] = RGB(21, 66, 139);
    m_colors[XPCOLOR_HIGHLIGHT_TEXT] = RGB(0, 0, 0);
    m_colors[XPCOLOR_PUSHED_TEXT] = RGB(0, 0, 0);
    m_colors[XPCOLOR_HIGHLIGHT_CHECKED_TEXT] = RGB(0, 0, 0);
    m_nGripperWidth = 5;
}

void CXTPRibbonTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == NULL)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    // a light vertical gradient to the face colour
    COLORREF clrTop = RGB(227, 239, 255), clrBottom = GetXtremeColor(XPCOLOR_TOOLBAR_FACE);
    // Row y is y / h of the way down: at a height of 36, with the face colour from RefreshMetrics,
    // red starts at 227, is 209 in row 18 and ends at 192, one short of the face's 191.
    int h = std::max(1, rc.Height());
    for (int y = 0; y < rc.Height(); ++y)
    {
        COLORREF clr = RGB(GetRValue(clrTop) + (GetRValue(clrBottom) - GetRValue(clrTop)) * y / h,
                           GetGValue(clrTop) + (GetGValue(clrBottom) - GetGValue(clrTop)) * y / h,
                           GetBValue(clrTop) + (GetBValue(clrBottom) - GetBValue(clrTop)) * y / h);
        pDC->FillSolidRect(rc.left, rc.top + y, rc.Width(), 1, clr);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CXTPShortcutManager

CXTPShortcutManager::~CXTPShortcutManager()
{
    if (m_hAccel != NULL)
        ::DestroyAcceleratorTable(m_hAccel);
}

BOOL CXTPShortcutManager::SetAccelerators(UINT nIDAccel)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDAccel), RT_ACCELERATOR);
    // The new table is loaded before the old one is destroyed, so an id that cannot be loaded
    // leaves the shortcuts as they were.
    HACCEL hAccel = ::LoadAccelerators(hInst, MAKEINTRESOURCE(nIDAccel));
    if (hAccel == NULL)
        return FALSE;
    if (m_hAccel != NULL)
        ::DestroyAcceleratorTable(m_hAccel);
    m_hAccel = hAccel;
    m_nResourceId = nIDAccel;
    return TRUE;
}

BOOL CXTPShortcutManager::TranslateAccelerator(HWND hWnd, MSG* pMsg) const
{
    // FALSE means that the message was not used up, which includes the case of no table.
    return m_hAccel != NULL && hWnd != NULL && pMsg != NULL && ::TranslateAccelerator(hWnd, m_hAccel, pMsg) != 0;
}

std::vector<ACCEL> CXTPShortcutManager::GetShortcuts() const
{
    std::vector<ACCEL> shortcuts;
    // With a NULL buffer the call only returns the number of entries; the second call copies them,
    // and the last resize trims the vector to what was really copied.
    const int nCount = m_hAccel != NULL ? ::CopyAcceleratorTable(m_hAccel, NULL, 0) : 0;
    if (nCount > 0)
    {
        shortcuts.resize((size_t)nCount);
        shortcuts.resize((size_t)::CopyAcceleratorTable(m_hAccel, shortcuts.data(), nCount));
    }
    return shortcuts;
}

// An empty list is valid and removes the table. If a new table cannot be created the old one stays
// in use, and m_nResourceId is not changed in either case.
BOOL CXTPShortcutManager::SetShortcuts(const std::vector<ACCEL>& shortcuts)
{
    HACCEL hAccel = NULL;
    if (!shortcuts.empty())
    {
        hAccel = ::CreateAcceleratorTable(const_cast<ACCEL*>(shortcuts.data()), (int)shortcuts.size());
        if (hAccel == NULL)
            return FALSE;
    }
    if (m_hAccel != NULL)
        ::DestroyAcceleratorTable(m_hAccel);
    m_hAccel = hAccel;
    return TRUE;
}

void CXTPPaintManager::SetCommandBarsFontIndirect(const LOGFONT* pLogFont)
{
    if (pLogFont == NULL)
        return;
    // The new font is created first, so a failure leaves the current one in place.
    CFont font;
    if (!font.CreateFontIndirect(pLogFont))
        return;
    m_fontRegular.DeleteObject();
    // Detach hands the handle over, so the local object's destructor does not delete it.
    m_fontRegular.Attach(font.Detach());
}

// Works on a plain HDC, so the brush is made and deleted within the call.
void CXTPPaintManager::FillStatusBar(HDC hDC, const CRect& rc) const
{
    HBRUSH hBrush = ::CreateSolidBrush(GetBarFaceColor());
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}
