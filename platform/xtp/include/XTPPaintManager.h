#pragma once
// The kit's look: the paint manager (theme number, the regular font of every command bar and
// the bar colours) and the image manager (16×16 icons by command id, normal and disabled).
#include <afxwin.h>
#include <commctrl.h>

#include "XTPCommandBar.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CXTPImageManagerIcon;

enum XTPImageState
{
    xtpImageNormal = 0,
    xtpImageDisabled = 1,
};

class CXTPImageManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPImageManager)
public:
    CXTPImageManager();
    ~CXTPImageManager() override;

    // Registers the icon resource (loaded at cx×cx) for the command in that state.
    BOOL SetIcon(UINT nIDResourceIcon, UINT nIDCommand, int cx = 16, XTPImageState state = xtpImageNormal);
    // Registers a copy of the icon.
    BOOL SetIcon(HICON hIcon, UINT nIDCommand, int cx = 16, XTPImageState state = xtpImageNormal);
    // Cuts a bitmap resource into cx-wide images (mask colour transparent), one per id; ids of 0
    // (separators) are skipped. FALSE when the bitmap is missing or narrower than the ids ask.
    BOOL SetIcons(UINT nIDBitmap, const UINT* pCommands, int nCount, int cx = 16,
                  XTPImageState state = xtpImageNormal);
    // The ids (0 = separator) and button width of a toolbar resource; FALSE when it is missing.
    static BOOL PASCAL LoadToolBarResource(UINT nIDResource, std::vector<UINT>& ids, int& cx);
    // Icons of the bitmap for the commands of the toolbar resource of the same id.
    BOOL SetIcons(UINT nIDResource, XTPImageState state = xtpImageNormal);
    // The icon of the command, or null.
    HICON GetIcon(UINT nIDCommand, XTPImageState state = xtpImageNormal, int cx = 16) const;
    BOOL HasIcon(UINT nIDCommand, int cx = 16) const { return GetIcon(nIDCommand, xtpImageNormal, cx) != NULL; }
    // Draws the command's icon at pt; the disabled state without a disabled icon draws the
    // normal one greyed. FALSE when the command has no icon.
    BOOL Draw(HDC hDC, UINT nIDCommand, CPoint pt, XTPImageState state = xtpImageNormal, int cx = 16) const;

    COLORREF GetMaskColor() const { return m_clrMask; }
    void SetMaskColor(COLORREF clr) { m_clrMask = clr; }
    void RemoveAll();

private:
    typedef std::pair<UINT, int> Key;   // command, size
    std::map<Key, HICON> m_icons[2];
    COLORREF m_clrMask = RGB(192, 192, 192);

public:
    // SetIcons without a command list cuts the whole bitmap into cells cx wide and as high as the
    // bitmap: image n is the cell at x = cx * n. The image of an index and width, or null.
    CXTPImageManagerIcon* GetImage(UINT nIndex, int cx) const;
    int GetImageCount(int cx) const;

private:
    // The bitmap cut into images cx wide, the mask colour transparent; null when it is missing.
    HIMAGELIST LoadStrip(UINT nIDBitmap, int cx) const;
    BOOL SetCellIcons(UINT nIDBitmap, int cx);
    std::map<Key, std::unique_ptr<CXTPImageManagerIcon>> m_cells;
};

class CXTPPaintManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPPaintManager)
public:
    CXTPPaintManager();
    ~CXTPPaintManager() override;

    // The shared paint manager of the program, made on first use (theme 0).
    static CXTPPaintManager* PASCAL Shared();
    // Replaces the shared manager's theme.
    static void PASCAL SetTheme(int nTheme);

    int GetCurrentTheme() const { return m_nTheme; }
    CFont* GetRegularFont() { return &m_fontRegular; }
    // The font of every command bar.
    void SetCommandBarsFontIndirect(const LOGFONT* pLogFont);

    COLORREF GetBarFaceColor() const { return ::GetSysColor(COLOR_BTNFACE); }
    COLORREF GetHighlightColor() const { return RGB(255, 231, 162); }
    COLORREF GetTextColor(BOOL bEnabled) const { return ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT); }
    // Fills a status bar's background.
    void FillStatusBar(HDC hDC, const CRect& rc) const;

private:
    int m_nTheme = 0;
    CFont m_fontRegular;

    // Themes, colour indexes and the drawing hooks themes override.
public:
    // Theme 6 is the ribbon theme (CXTPRibbonTheme); every other number the plain manager.
    // The regular font carries over.
    static void PASCAL SetCustomTheme(CXTPPaintManager* pTheme);
    // The colour of a kit colour index (XPCOLOR_*): the theme's table, else the system's.
    virtual COLORREF GetXtremeColor(int nIndex) const;
    void SetXtremeColor(int nIndex, COLORREF clr) { m_colors[nIndex] = clr; }
    virtual void RefreshMetrics();
    // Fills a command bar's background (bar client coordinates).
    virtual void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar);
    // Draws one toolbar control (or only measures it with bDraw FALSE); returns its size.
    virtual CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    // A rectangle of the state colours: selected (hot), pressed, enabled, checked.
    virtual void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                               BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition);
    // Fills the part of rcFill that overlaps rcExclude with the colour.
    static void PASCAL FillIntersectRect(CDC* pDC, CRect rcFill, CRect rcExclude, COLORREF clr);
    // Theme options by position (each theme has its own meaning for them).
    BOOL GetThemeOption(int nIndex) const { return nIndex >= 0 && nIndex < 8 ? m_bOptions[nIndex] : FALSE; }
    void SetThemeOption(int nIndex, BOOL bValue) { if (nIndex >= 0 && nIndex < 8) m_bOptions[nIndex] = bValue; }
    int GetGripperWidth() const { return m_nGripperWidth; }
    // The height of a list-box entry drawn as a control of the bars.
    int GetListBoxItemHeight() const;

protected:
    void SetThemeNumber(int nTheme) { m_nTheme = nTheme; }
    std::map<int, COLORREF> m_colors;
    BOOL m_bOptions[8] = {};
    int m_nGripperWidth = 3;
};

// Kit colour indexes the program names.
#define XPCOLOR_TOOLBAR_FACE 30
#define XPCOLOR_DISABLED 40
#define XPCOLOR_MENUBAR_BORDER 43
#define XPCOLOR_TOOLBAR_TEXT 44
#define XPCOLOR_HIGHLIGHT_TEXT 45
#define XPCOLOR_PUSHED_TEXT 46
#define XPCOLOR_HIGHLIGHT_CHECKED_TEXT 47

// The ribbon (Office 2007) theme: theme number 6, its own bar colours.
class CXTPRibbonTheme : public CXTPPaintManager
{
    DECLARE_DYNAMIC(CXTPRibbonTheme)
public:
    CXTPRibbonTheme();
    void RefreshMetrics() override;
    void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
};

// Accelerators the command bars translate for their site.
class CXTPShortcutManager
{
public:
    ~CXTPShortcutManager();
    // Loads the accelerator table resource; FALSE when it is missing.
    BOOL SetAccelerators(UINT nIDAccel);
    HACCEL GetDefaultAccelerator() const { return m_hAccel; }
    UINT GetResourceId() const { return m_nResourceId; }
    // Translates a key message for the window; TRUE when it became a command.
    BOOL TranslateAccelerator(HWND hWnd, MSG* pMsg) const;
    // The shortcuts of the table (empty without one).
    std::vector<ACCEL> GetShortcuts() const;
    // Replaces the table by these shortcuts (an empty list leaves none); FALSE when the table
    // cannot be made (the old one stays).
    BOOL SetShortcuts(const std::vector<ACCEL>& shortcuts);

private:
    HACCEL m_hAccel = NULL;
    UINT m_nResourceId = 0;
};

inline CXTPPaintManager* XTPPaintManager()
{
    return CXTPPaintManager::Shared();
}

// One image of the image manager (owns its icon).
class CXTPImageManagerIcon
{
public:
    CXTPImageManagerIcon(HICON hIcon, int cx, int cy) : m_hIcon(hIcon), m_nWidth(cx), m_nHeight(cy) {}
    ~CXTPImageManagerIcon();
    CXTPImageManagerIcon(const CXTPImageManagerIcon&) = delete;
    CXTPImageManagerIcon& operator=(const CXTPImageManagerIcon&) = delete;
    HICON GetIcon() const { return m_hIcon; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Draws the image at pt, stretched to sz (its own size when sz is empty).
    void Draw(CDC* pDC, CPoint pt, CSize sz = CSize(0, 0)) const;

private:
    HICON m_hIcon;
    int m_nWidth;
    int m_nHeight;
};
