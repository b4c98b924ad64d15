#pragma once
// The kit's combo box control. It keeps its items (text and data), its selection and its
// drop-down state. In list style (the default) a bar shows it as a drop-down list box child.
// Without list style it is an edit field with a drop button: the edit window comes from the
// control's factory (CreateEditControl) and the items show in a list popup
// (CXTPControlComboBoxList) below the control. While the edit window has the focus, its keys
// reach the open list first, then the control (OnHookKeyDown), before the frame sees them.
#include "XTPControls.h"

#include <vector>

class CXTPControlComboBox;

// The edit window of a combo box without list style (a child of the bar).
class CXTPControlComboBoxEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CXTPControlComboBoxEditCtrl)
public:
    CXTPControlComboBoxEditCtrl();
    ~CXTPControlComboBoxEditCtrl() override;
    CXTPControlComboBox* GetControl() const { return m_pControl; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEditChange();
    DECLARE_MESSAGE_MAP()

    CXTPControlComboBox* m_pControl = nullptr;
    friend class CXTPControlComboBox;
};

// The list popup of a combo box without list style: a list box shown below the control while
// it is dropped down. Clicking an item chooses it.
class CXTPControlComboBoxList : public CWnd
{
    DECLARE_DYNCREATE(CXTPControlComboBoxList)
public:
    CXTPControlComboBoxList();
    ~CXTPControlComboBoxList() override;

    CXTPControlComboBox* GetControl() const { return m_pControl; }
    // Makes the list window (a popup list box owned by the bar's frame) when there is none.
    virtual BOOL CreateListBox();
    // Drops the list down below the control; FALSE when it has no window.
    virtual BOOL Popup(CXTPControlComboBox* pControl);
    // Hides the list and ends its tracking.
    virtual void Close();
    // While tracking, the list is open and takes the keys first.
    virtual void SetTrackingMode(BOOL bMode);
    BOOL IsTrackingMode() const { return m_bTracking; }
    // Keys while the list is open: Esc closes it, Enter chooses the selected item and executes
    // the control, Up/Down/PageUp/PageDown/Home/End move the selection (the edit takes the item's
    // text). TRUE when handled.
    virtual BOOL OnHookKeyDown(UINT nChar, LPARAM lParam);
    // Moves the selection by a key as the list's navigation does; FALSE for other keys.
    BOOL NavigateKey(UINT nChar);
    // The popup height for n rows of the list's item height.
    int RowsHeight(int nRows) const;

protected:
    // Popup steps: makes the window, sets the font, takes the control's items and enters
    // tracking; then places the list below the control with a size.
    BOOL PreparePopup(CXTPControlComboBox* pControl);
    void PlaceBelow(int cx, int cy);

    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CXTPControlComboBox* m_pControl = nullptr;
    BOOL m_bTracking = FALSE;
    friend class CXTPControlComboBox;
};

class CXTPControlComboBox : public CXTPControl
{
    DECLARE_DYNCREATE(CXTPControlComboBox)
public:
    CXTPControlComboBox();
    ~CXTPControlComboBox() override;

    int GetCount() const { return (int)m_items.size(); }
    // Appends an item; returns its index.
    int AddString(LPCTSTR lpszText);
    // Inserts before nIndex (−1: at the end); returns the index or CB_ERR.
    int InsertString(int nIndex, LPCTSTR lpszText);
    int DeleteString(int nIndex);
    void ResetContent();
    // CB_ERR for an index out of range.
    int GetLBText(int nIndex, CString& rString) const;
    CString GetLBText(int nIndex) const;
    int FindStringExact(int nStartAfter, LPCTSTR lpszText) const;
    DWORD_PTR GetItemData(int nIndex) const;   // CB_ERR out of range
    int SetItemData(int nIndex, DWORD_PTR dwData);

    int GetCurSel() const { return m_nCurSel; }
    // −1 clears the selection; an index out of range clears it too and returns CB_ERR.
    int SetCurSel(int nIndex);
    CString GetText() const;

    // TRUE while the list is dropped down.
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL bShow);
    int GetDropDownWidth() const { return m_nDropDownWidth; }
    void SetDropDownWidth(int cx) { m_nDropDownWidth = cx; }
    // Rows the list shows at most when dropped down.
    int GetMaxVisibleItems() const { return m_nMaxVisible; }
    void SetMaxVisibleItems(int nRows) { m_nMaxVisible = nRows > 0 ? nRows : 1; }

    void SetEnabled(BOOL bEnabled) override;
    void SetRect(const CRect& rc) override;

    // List style (TRUE, the default): a drop-down list; FALSE: an edit field with a list popup.
    void SetDropDownListStyle(BOOL bList = TRUE) { m_bListStyle = bList ? TRUE : FALSE; }
    BOOL GetDropDownListStyle() const { return m_bListStyle; }
    // The edit window (null in list style or before the bar shows the control).
    CXTPControlComboBoxEditCtrl* GetEditCtrl() const { return m_pEdit; }
    // The edit text; in list style the selected item's text.
    CString GetEditText() const;
    void SetEditText(LPCTSTR lpszText);
    // The list popup object (owned); replacing it destroys the old one.
    CXTPControlComboBoxList* GetComboBoxList() const { return m_pList; }
    void SetComboBoxList(CXTPControlComboBoxList* pList);
    // The selection and text saved when the edit gained the focus (RestoreState puts them back).
    void SaveState();
    void RestoreState();
    int GetLastSel() const { return m_nLastSel; }
    CString GetLastText() const { return m_strLastText; }
    BOOL IsFocused() const { return m_bFocused; }
    void SetFocused(BOOL bFocused) { m_bFocused = bFocused ? TRUE : FALSE; }

    // The list box child on a bar window (list style; null before the bar shows it).
    HWND GetComboHwnd() const { return m_hWndCombo; }
    // Creates the control's windows in pParent with the control's id: the drop-down list child,
    // or the edit window and drop button. A second call only moves them.
    BOOL CreateComboWindow(CWnd* pParent, const CRect& rc, HFONT hFont = NULL);
    void DestroyComboWindow();
    // The bar calls this for the child's CBN_SELENDOK: takes the choice and notifies the owner.
    void OnSelEndOk();
    // The bar calls this for CBN_DROPDOWN / CBN_CLOSEUP.
    void OnDropDownChanged(BOOL bDropped) { m_bDropped = bDropped; }

    // The edit-window factory: the class of the control's edit window.
    virtual CXTPControlComboBoxEditCtrl* CreateEditControl();
    // The edit's text changed (the user typed or the list chose an item).
    virtual void OnEditChanged();
    // A click on the drop button (bKeyboard: from the keyboard): opens or closes the list.
    virtual void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0));
    // Keys while the edit window has the focus: Enter executes, Esc closes the list and puts the
    // saved state back. TRUE when handled (the key goes no further).
    virtual BOOL OnHookKeyDown(UINT nChar, LPARAM lParam);
    virtual void OnSetFocus(HWND hWndOld);
    virtual void OnKillFocus(HWND hWndNew);
    // The list chose item nIndex: it becomes the selection and the edit text; the control
    // executes.
    virtual void OnListChoose(int nIndex);

protected:
    struct Item
    {
        CString text;
        DWORD_PTR data;
    };
    void Refill();
    HWND ListHwnd() const;
    // Places the edit window and the drop button inside the control's rectangle.
    void PlaceEditWindows();

    std::vector<Item> m_items;
    int m_nCurSel = -1;
    BOOL m_bDropped = FALSE;
    int m_nDropDownWidth = 0;
    int m_nMaxVisible = 12;
    HWND m_hWndCombo = NULL;
    BOOL m_bListStyle = TRUE;
    CXTPControlComboBoxEditCtrl* m_pEdit = nullptr;
    CWnd* m_pDropButton = nullptr;
    CXTPControlComboBoxList* m_pList = nullptr;
    CString m_strEditText;
    int m_nLastSel = -1;
    CString m_strLastText;
    BOOL m_bFocused = FALSE;
};
