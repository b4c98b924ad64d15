#pragma once
// The report control's in-place editors: the edit over the cell being edited and the drawn
// in-place buttons (drop-down, expand) beside it.
#include <afxwin.h>
#include <afxcmn.h>

#include "XTPReportDefines.h"

// The edit over a cell; every text change goes to the cell (OnEditChanged), Enter ends the edit,
// Escape cancels it.
class CXTPReportInplaceEdit : public CEdit
{
    DECLARE_DYNAMIC(CXTPReportInplaceEdit)
public:
    CXTPReportInplaceEdit();
    ~CXTPReportInplaceEdit() override;

    // Shows the edit over the cell of the arguments with the cell's caption (creates it once).
    virtual void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
    // Hides it; nothing is being edited after.
    void HideWindow();
    // The cell being edited; null when none.
    CXTPReportRecordItem* GetItem() const { return m_args.pItem; }
    XTP_REPORTRECORDITEM_ARGS* GetItemArgs() { return &m_args; }
    CXTPReportControl* GetControl() const { return m_args.pControl; }
    // The text before the current change.
    CString m_strText_prev;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnChange();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    XTP_REPORTRECORDITEM_ARGS m_args;
    BOOL m_bSetting;  // the caption is being put in: no change goes to the cell
    DWORD m_dwExtraStyle = 0;  // the edited cell's extra edit styles now applied
};

// A drawn button beside an edited cell; a press goes to the cell (OnInplaceButtonDown).
class CXTPReportInplaceButton : public CWnd
{
    DECLARE_DYNAMIC(CXTPReportInplaceButton)
public:
    explicit CXTPReportInplaceButton(UINT nID);
    ~CXTPReportInplaceButton() override;

    // Shows the button at rc of the control for the cell of the arguments (creates it once).
    void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rc);
    void HideWindow();
    UINT GetID() const { return m_nID; }
    CXTPReportRecordItem* GetItem() const { return m_args.pItem; }
    XTP_REPORTRECORDITEM_ARGS* GetItemArgs() { return &m_args; }
    BOOL IsPressed() const { return m_bPressed; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    UINT m_nID;
    BOOL m_bPressed;
    XTP_REPORTRECORDITEM_ARGS m_args;
};

// The drop-down list of a cell's choices; taking one puts its caption into the cell.
class CXTPReportInplaceList : public CListBox
{
    DECLARE_DYNAMIC(CXTPReportInplaceList)
public:
    CXTPReportInplaceList();
    ~CXTPReportInplaceList() override;
    // Opens below rcCell with the choices of the cell's edit options.
    void Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rcCell);
    void HideWindow();
    // Puts the chosen caption into the cell and ends the edit.
    void Apply();

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    XTP_REPORTRECORDITEM_ARGS m_args;
};
