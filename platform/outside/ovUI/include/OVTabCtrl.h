#pragma once
// COVTabCtrl: the tab strip of the outside user-interface library. A row of text tabs from the
// left, one of them selected, and a rotate button at the right end that carries a mark while
// the owner rotates through the tabs. A click on another tab selects it and sends WM_COMMAND
// (code OVTAB_SELCHANGE) to the parent; a click on the rotate button sends code OVTAB_ROTATE.
// The owner sets the mark itself. When the tabs do not fit, the layout scrolls them so that the
// selected tab shows and a list button left of the rotate button opens a menu of every tab; the
// tooltip and menu texts of a tab are virtual (the tab's text by default). An owner may ask for
// two more buttons while the tabs scroll, left of the list button: one tab back and one tab on.
#include <windows.h>

#include <string>
#include <vector>

#define OVTAB_SELCHANGE 1
#define OVTAB_ROTATE 7

class COVTabCtrl
{
public:
    enum { TabPadding = 8 };

    struct Colors
    {
        COLORREF clrBack;       // the strip behind the tabs
        COLORREF clrTab;        // a tab
        COLORREF clrSelTab;     // the selected tab
        COLORREF clrText;
        COLORREF clrSelText;
        COLORREF clrBorder;
        COLORREF clrMark;       // the rotate mark
    };

    COVTabCtrl();
    virtual ~COVTabCtrl();

    BOOL Create(HWND hParent, const RECT& rc, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    HWND GetSafeHwnd() const { return m_hWnd; }
    void DestroyWindow();

    // Appends a tab; its index.
    int AddTab(const char* pszText, DWORD_PTR dwData);
    // Inserts a tab before nIndex (appends past the end or for a negative index); its index.
    int InsertTab(int nIndex, const char* pszText, DWORD_PTR dwData);
    void RemoveAllTabs();
    void DeleteAllTabs() { RemoveAllTabs(); }
    int GetTabCount() const { return (int)m_tabs.size(); }
    std::string GetTabText(int nIndex) const;
    // 0 out of range.
    DWORD_PTR GetTabData(int nIndex) const;
    // The tab holding the data, -1 when none does.
    int FindTab(DWORD_PTR dwData) const;

    int GetCurSel() const { return m_nCurSel; }
    // Selects without notifying; FALSE out of range (the selection stays).
    BOOL SetCurSel(int nIndex);
    // Selects; a non-zero nNotify also sends OVTAB_SELCHANGE when the selection changed.
    BOOL SetCurSel(int nIndex, int nNotify);

    // Measures every tab and decides whether the tabs must scroll; the owner calls it after
    // changing the tabs or the font (inserting and removing tabs call it too).
    virtual void RecalcLayout();
    BOOL IsScrolling() const { return m_bScroll; }
    // The first tab drawn at the left while scrolling.
    int GetFirstVisibleTab() const { return m_nFirst; }
    // The texts of a tab's tooltip and of its item in the list menu; FALSE for no text.
    virtual BOOL GetToolTipText(int nIndex, std::string& text) const;
    virtual BOOL GetMenuText(int nIndex, std::string& text) const;
    // The list menu (item id = tab index + 1, the selected tab checked); the caller destroys it.
    HMENU BuildTabMenu() const;
    // A chosen item of the list menu: selects its tab and notifies as a click does.
    void OnTabMenuCommand(UINT nID);

    void ShowRotateButton(BOOL bShow);
    BOOL IsRotateButtonShown() const { return m_bRotateButton; }
    void SetRotateMark(BOOL bOn);
    BOOL GetRotateMark() const { return m_bRotateMark; }

    void SetColors(const Colors& colors);
    const Colors& GetColors() const { return m_colors; }
    // Not owned; NULL for the system's GUI font.
    void SetFont(HFONT hFont);

    // Client rectangles (empty for an index out of range or a hidden button).
    virtual RECT GetTabRect(int nIndex) const;
    virtual RECT GetRotateRect() const;
    // The list button, shown only while the tabs scroll.
    virtual RECT GetListRect() const;
    // The scroll buttons (one tab back, one tab on), shown while the tabs scroll when switched on.
    void ShowScrollButtons(BOOL bShow);
    virtual RECT GetPrevRect() const;
    virtual RECT GetNextRect() const;
    // Moves the first drawn tab by one (-1 back, 1 on) while the tabs scroll; FALSE at an end.
    virtual BOOL ScrollTabs(int nStep);
    // The tab under a client point, -1 when none.
    virtual int HitTest(POINT pt) const;

    // Paints the strip into a DC at the client origin.
    virtual void Draw(HDC hDC) const;

    // Skin bitmaps of a skinned strip, by colour style half (style / 2); not owned.
    void SetSkinBitmap(int nIndex, HBITMAP hBitmap);
    HBITMAP GetSkinBitmap(int nIndex) const;
    void SetColorStyle(int nStyle) { m_nColorStyle = nStyle; }
    int GetColorStyle() const { return m_nColorStyle; }
    // The font set by SetFont (NULL when none was set).
    HFONT GetTabFont() const { return m_hFont; }

protected:
    // For strips that lay their tabs out themselves.
    SIZE ClientSize() const;
    int GetTabWidth(int nIndex) const;
    void SetTabWidth(int nIndex, int nWidth);
    void SetScrollState(BOOL bScroll, int nFirst);
    void SetFirstVisibleTab(int nFirst) { m_nFirst = nFirst; }
    // The scroll, list and rotate buttons as placed by the Get...Rect operations.
    void DrawButtons(HDC hDC) const;
    void Redraw();
    // Brings a tab into view after the selection moved.
    virtual void EnsureVisible(int nIndex);

private:
    COVTabCtrl(const COVTabCtrl&) = delete;
    COVTabCtrl& operator=(const COVTabCtrl&) = delete;

    struct Tab
    {
        std::string text;
        DWORD_PTR data;
        int width;
    };

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(POINT pt);
    void Notify(int nCode);
    HFONT Font() const;
    int MeasureText(const std::string& text) const;
    void Remeasure();
    // The right end of the area the tabs are drawn in.
    int TabAreaRight() const;
    LRESULT OnNotify(NMHDR* pHdr);
    void ShowTabMenu();

    HWND m_hWnd;
    UINT m_nID;
    std::vector<Tab> m_tabs;
    int m_nCurSel;
    BOOL m_bRotateButton;
    BOOL m_bRotateMark;
    Colors m_colors;
    HFONT m_hFont;
    BOOL m_bScroll;
    int m_nFirst;
    BOOL m_bScrollButtons;
    std::string m_tipText; // the text a tooltip was last given, owned here
    HBITMAP m_skins[2] = {NULL, NULL};
    int m_nColorStyle = 0;
};
