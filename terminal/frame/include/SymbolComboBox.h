// The symbol entry box of the command bars (control 5013): a combo box whose list offers the
// recent symbols that contain the typed text, with the symbol names in blue. Enter executes the
// control's command; Esc puts the saved text back and leaves to the main frame; Insert, F7, F8
// and F9 leave to the main frame, which still gets the key.
#pragma once

#include "XTPControls.h"

class CSymbolComboBox;

// The box's control id on every bar.
enum { SYMBOL_BOX_ID = 5013 };

// The list popup: owned by the main frame, sized from its bottom edge only, its first height
// stored or computed from the recent entries.
class CSymbolComboBoxList : public CXTPControlComboBoxList
{
    DECLARE_DYNCREATE(CSymbolComboBoxList)
public:
    CSymbolComboBoxList();
    explicit CSymbolComboBoxList(CWnd* pOwner);

    CWnd* GetOwnerWindow() const { return m_pOwnerWnd; }
    BOOL IsResizing() const { return m_bResizing; }
    void SetResizing(BOOL bResizing) { m_bResizing = bResizing; }
    BOOL IsSized() const { return m_bSized; }

    BOOL CreateListBox() override;
    BOOL Popup(CXTPControlComboBox* pControl) override;
    void SetTrackingMode(BOOL bMode) override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);

    // Only the bottom edge sizes the list: the other sizing codes become a plain border.
    static LRESULT BottomEdgeOnly(LRESULT lHit);
    // The grip strip at the bottom and the frame of the list, drawn into a window DC.
    void DrawFrame(CDC* pDC);

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwnerWnd = nullptr;
    BOOL m_bResizing = FALSE;
    BOOL m_bSized = FALSE;
};

// The edit window: notes an input-method composition.
class CSymbolComboEditCtrl : public CXTPControlComboBoxEditCtrl
{
    DECLARE_DYNAMIC(CSymbolComboEditCtrl)
public:
    BOOL IsComposing() const { return m_bComposing; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL m_bComposing = FALSE;
};

class CSymbolComboBox : public CXTPControlComboBox
{
    DECLARE_DYNCREATE(CSymbolComboBox)
public:
    // Without an owner the kit's list serves until the box is put on a bar, when the bar's frame
    // becomes the owner.
    CSymbolComboBox();
    explicit CSymbolComboBox(CWnd* pOwner);

    // Binds the symbol list to the owner window (the main frame).
    void SetOwnerWindow(CWnd* pOwner);
    CWnd* GetOwnerWindow() const;

    // The list's items: the recent entries whose match key holds the filter (dots removed, case
    // folded); every non-empty entry for an empty filter.
    void FillDropList(LPCTSTR pszFilter);
    // An entry's match key: code, market and name (the name when the symbol is known).
    static CString MatchKey(const CString& strEntry);
    // The name of the symbol of an entry "code.market"; FALSE when unknown or without a point.
    static BOOL LookUpEntryName(const CString& strEntry, CString& strName);

    BOOL IsComposing() const;

    CXTPControlComboBoxEditCtrl* CreateEditControl() override;
    void OnEditChanged() override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void OnKillFocus(HWND hWndNew) override;

    // Gives the focus to the main frame and repaints the bar.
    void LeaveToFrame();
};
