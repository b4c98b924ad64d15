#pragma once
// CXTPTabControl: the kit's tab control on the common-controls tab window. Its items carry a
// caption, an optional window (shown while the item is selected) and item data; its paint
// manager holds the look settings. A click on a tab sends TCN_SELCHANGE to the parent.
#include <afxwin.h>

#include <memory>
#include <vector>

class CXTPTabControl;

enum XTPTabPosition
{
    xtpTabPositionTop = 0,
    xtpTabPositionLeft = 1,
    xtpTabPositionBottom = 2,
    xtpTabPositionRight = 3,
};

enum XTPTabNavigateButton
{
    xtpTabNavigateButtonLeft = 0,
    xtpTabNavigateButtonRight = 1,
    xtpTabNavigateButtonClose = 2,
};

class CXTPTabManagerItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPTabManagerItem)
public:
    explicit CXTPTabManagerItem(CXTPTabControl* pControl) : m_pControl(pControl) {}
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption);
    HWND GetHandle() const { return m_hWnd; }
    // Image of the tab; -1 shows none.
    int GetImageIndex() const { return m_nImage; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    int GetIndex() const;
    CRect GetRect() const;
    BOOL IsSelected() const;
    void Select();

private:
    friend class CXTPTabControl;
    CXTPTabControl* m_pControl;
    CString m_strCaption;
    HWND m_hWnd = NULL;
    DWORD_PTR m_dwData = 0;
    int m_nImage = -1;
};

// The look settings of a tab control.
class CXTPTabPaintManager
{
public:
    int m_nAppearance = 0;
    CRect m_rcHeaderMargin = CRect(0, 0, 0, 0);
    int m_nColor = 0;
    int m_nLayout = 0;   // 0: each tab as wide as its caption
    XTPTabPosition m_nPosition = xtpTabPositionTop;
    BOOL m_bDisableLunaColors = FALSE;
    BOOL m_bHotTracking = FALSE;
    BOOL m_bBoldSelected = FALSE;
    BOOL m_bShowIcons = TRUE;
    BOOL m_bMultiRow = FALSE;   // tabs in rows instead of one scrolled row

    void SetAppearance(int nAppearance) { m_nAppearance = nAppearance; }
    void SetColor(int nColor) { m_nColor = nColor; }
    void SetLayout(int nLayout) { m_nLayout = nLayout; }
    void SetPosition(XTPTabPosition nPosition) { m_nPosition = nPosition; }
};

class CXTPTabControl : public CWnd
{
    DECLARE_DYNAMIC(CXTPTabControl)
public:
    CXTPTabControl();
    ~CXTPTabControl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CXTPTabPaintManager* GetPaintManager() { return &m_paintManager; }
    // Applies the paint manager's settings to the window.
    void Reposition();
    // Puts the items' windows in the page area: the selected one shown, the others hidden.
    void RecalcLayout();
    // The page area inside the tabs, in client coordinates.
    CRect GetPageRect() const;

    CXTPTabManagerItem* InsertItem(int nItem, LPCTSTR lpszCaption, HWND hWndControl = NULL, int nImage = -1);
    BOOL DeleteItem(int nItem);
    void DeleteAllItems();
    int GetItemCount() const { return (int)m_items.size(); }
    CXTPTabManagerItem* GetItem(int nIndex) const;
    CXTPTabManagerItem* GetSelectedItem() const;
    int GetCurSel() const;
    // Selects without notifying (−1 or an index out of range leaves the selection).
    void SetCurSel(int nIndex);
    void SetSelectedItem(CXTPTabManagerItem* pItem);
    int FindIndex(const CXTPTabManagerItem* pItem) const;
    // Index of the tab under a client point, −1 when none.
    int HitTest(CPoint point) const;

    void ShowNavigateButton(XTPTabNavigateButton nButton, BOOL bShow);
    BOOL IsNavigateButtonShown(XTPTabNavigateButton nButton) const;

protected:
    void ShowItemWindows();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    CXTPTabPaintManager m_paintManager;
    std::vector<std::unique_ptr<CXTPTabManagerItem>> m_items;
    BOOL m_bNavigateShown[3] = {TRUE, TRUE, FALSE};
};
