#pragma once
// The kit's look: the paint manager (theme number, the regular font of every command bar and
// the bar colours) and the image manager (16×16 icons by command id, normal and disabled).
#include <afxwin.h>

#include <map>
#include <utility>
#include <vector>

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
};

inline CXTPPaintManager* XTPPaintManager()
{
    return CXTPPaintManager::Shared();
}
