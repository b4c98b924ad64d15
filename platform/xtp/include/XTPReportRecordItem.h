#pragma once
// Cells of the report control: the base cell (CXTPReportRecordItem) with its edit options, choices
// and hyperlinks, and the text, number and date-time cells.
#include <afxwin.h>
#include <afxtempl.h>

#include <vector>

#include "XTPReportDefines.h"

class CXTPReportRecord;
class CXTPReportInplaceButton;

// One choice of a cell's edit options: its caption and data.
class CXTPReportRecordItemConstraint : public CCmdTarget
{
public:
    CXTPReportRecordItemConstraint() : m_dwData(0), m_nIndex(-1) {}
    int GetIndex() const { return m_nIndex; }
    CString m_strConstraint;
    DWORD_PTR m_dwData;

private:
    friend class CXTPReportRecordItemConstraints;
    int m_nIndex;
};

// The ordered, owned choices.
class CXTPReportRecordItemConstraints
{
public:
    CXTPReportRecordItemConstraints() {}
    ~CXTPReportRecordItemConstraints() { RemoveAll(); }
    CXTPReportRecordItemConstraints(const CXTPReportRecordItemConstraints&) = delete;
    CXTPReportRecordItemConstraints& operator=(const CXTPReportRecordItemConstraints&) = delete;

    int GetCount() const { return (int)m_items.size(); }
    // The choice at an index; null outside the list.
    CXTPReportRecordItemConstraint* GetAt(int nIndex) const;
    CXTPReportRecordItemConstraint* Add(LPCTSTR lpszCaption, DWORD_PTR dwData);
    void RemoveAll();

private:
    std::vector<CXTPReportRecordItemConstraint*> m_items;
};

// How a cell may be edited: free typing, choices only, the choices and the in-place buttons.
class CXTPReportRecordItemEditOptions : public CCmdTarget
{
public:
    CXTPReportRecordItemEditOptions();
    ~CXTPReportRecordItemEditOptions() override;

    CXTPReportRecordItemConstraint* AddConstraint(LPCTSTR lpszConstraint, DWORD_PTR dwData = 0);
    CXTPReportRecordItemConstraints* GetConstraints() { return &m_constraints; }
    // The first choice with that data / caption; null when none.
    CXTPReportRecordItemConstraint* FindConstraint(DWORD_PTR dwData);
    CXTPReportRecordItemConstraint* FindConstraint(LPCTSTR lpszConstraint);
    // A drop-down button (id XTP_ID_REPORT_COMBOBUTTON) or an expand button; the options own it.
    CXTPReportInplaceButton* AddComboButton();
    CXTPReportInplaceButton* AddExpandButton();
    int GetButtonCount() const { return (int)arrInplaceButtons.GetSize(); }
    CXTPReportInplaceButton* GetButton(int nIndex) const;
    void RemoveButtons();

    BOOL m_bAllowEdit;       // the text may be typed
    BOOL m_bConstraintEdit;  // only the choices may be taken
    BOOL m_bSelectTextOnEdit;
    DWORD m_dwEditStyle;     // extra edit styles
    CArray<CXTPReportInplaceButton*, CXTPReportInplaceButton*> arrInplaceButtons;

private:
    CXTPReportRecordItemConstraints m_constraints;
};

// A run of a cell's caption that is a hyperlink.
struct CXTPReportHyperlink
{
    int m_nHyperTextBegin;
    int m_nHyperTextLen;
    CRect m_rcHyperSpot;  // where it was last drawn
};

// The base cell: caption, check box, icon, tooltip, editability and hyperlinks.
class CXTPReportRecordItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportRecordItem)
public:
    CXTPReportRecordItem();
    ~CXTPReportRecordItem() override;

    // The kit's operations, in slot order.
    virtual void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
    virtual void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
    virtual void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL);
    virtual CString GetCaption(CXTPReportColumn* pColumn);
    virtual int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem);
    virtual void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem);
    virtual void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
    virtual void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply);
    virtual void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
    virtual void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText);
    virtual void OnInplaceButtonDown(CXTPReportInplaceButton* pButton);
    // Metrics of this cell: the defaults, the record's, the cell's own colours, then the selection's on a
    // selected row.
    virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
    // Draws the caption (with hyperlinks) in the metrics' font and colour.
    virtual void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
    virtual CString GetTooltip() const { return m_strTooltip; }

    CXTPReportRecord* GetRecord() const { return m_pRecord; }
    // Place of the cell in its record (the item index columns refer to); -1 when none.
    int GetIndex() const;

    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    BOOL IsFocusable() const { return m_bFocusable; }
    void SetFocusable(BOOL bFocusable) { m_bFocusable = bFocusable; }
    BOOL GetHasCheckbox() const { return m_bHasCheckbox; }
    void HasCheckbox(BOOL bHasCheckbox) { m_bHasCheckbox = bHasCheckbox; }
    BOOL IsChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked) { m_bChecked = bChecked; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetIconIndex(int nIconIndex) { m_nIconIndex = nIconIndex; }
    // An explicit caption shown in place of the value; empty for none.
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    CString GetFormatString() const { return m_strFormatString; }
    void SetFormatString(LPCTSTR lpszFormat) { m_strFormatString = lpszFormat; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    // DT_LEFT/DT_CENTER/DT_RIGHT, or -1 for the column's.
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    // The cell's own edit options when it has some (created on demand), else the column's.
    CXTPReportRecordItemEditOptions* GetEditOptions(CXTPReportColumn* pColumn);
    CXTPReportRecordItemEditOptions* CreateEditOptions();

    int AddHyperlink(int nHyperTextBegin, int nHyperTextLen);
    int GetHyperlinksCount() const { return (int)m_hyperlinks.size(); }
    CXTPReportHyperlink* GetHyperlinkAt(int nIndex);
    // Index of the hyperlink drawn under the point; -1 when none.
    int HitTestHyperlink(CPoint ptClient) const;
    // Where the check glyph was last drawn (client coordinates).
    CRect GetCheckboxRect() const { return m_rcGlyph; }

protected:
    friend class CXTPReportRecord;
    CXTPReportRecord* m_pRecord;
    BOOL m_bEditable;
    BOOL m_bFocusable;
    BOOL m_bHasCheckbox;
    BOOL m_bChecked;
    int m_nIconIndex;
    int m_nAlignment;
    COLORREF m_clrText;
    COLORREF m_clrBackground;
    CString m_strCaption;
    CString m_strFormatString;
    CString m_strTooltip;
    CRect m_rcGlyph;
    CXTPReportRecordItemEditOptions* m_pEditOptions;
    std::vector<CXTPReportHyperlink> m_hyperlinks;
};

// A text cell.
class CXTPReportRecordItemText : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(CXTPReportRecordItemText)
public:
    explicit CXTPReportRecordItemText(LPCTSTR lpszText = _T(""));
    CString GetCaption(CXTPReportColumn* pColumn) override;
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText) override;
    CString GetValue() const { return m_strText; }
    void SetValue(LPCTSTR lpszText) { m_strText = lpszText; }

protected:
    CString m_strText;
};

// A number cell, printed with its format ("%f" by default); sorts by value.
class CXTPReportRecordItemNumber : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(CXTPReportRecordItemNumber)
public:
    explicit CXTPReportRecordItemNumber(double dValue = 0.0);
    CXTPReportRecordItemNumber(double dValue, LPCTSTR lpszFormat);
    CString GetCaption(CXTPReportColumn* pColumn) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText) override;
    double GetValue() const { return m_dValue; }
    void SetValue(double dValue) { m_dValue = dValue; }

protected:
    double m_dValue;
};

// A date-time cell, printed with its format (strftime codes, "%Y/%m/%d %H:%M:%S" by default);
// sorts by time.
class CXTPReportRecordItemDateTime : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(CXTPReportRecordItemDateTime)
public:
    explicit CXTPReportRecordItemDateTime(const COleDateTime& odtValue);
    CString GetCaption(CXTPReportColumn* pColumn) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    COleDateTime GetValue() const { return m_odtValue; }
    void SetValue(const COleDateTime& odtValue) { m_odtValue = odtValue; }

protected:
    COleDateTime m_odtValue;
};
