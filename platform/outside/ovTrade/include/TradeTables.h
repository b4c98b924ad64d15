#pragma once
// The reference tables a trading service publishes through the deal manager: its report
// statuses, currencies and numbered view settings (its markets are CMarketInfo).
#include <afxwin.h>

// A report status of a service: its code, the report flags it carries, its text and the
// action template that names the report to other programs.
class CActReportInfo
{
public:
    int m_nStatus = 0;
    DWORD m_dwAttr = 0;
    CString m_strText;
    CString m_strAction;
};

// A currency of a service: its code and name.
class CCurrencyInfo
{
public:
    CString m_strCode;
    CString m_strName;
};

// A numbered view setting of a service: fields 0, 1, 3 and 5 are numbers, 2 and 4 texts.
struct ViewSetting
{
    int nField0 = 0;
    int nField1 = 0;
    CString strField2;
    int nField3 = 0;
    CString strField4;
    int nField5 = 0;
};

// The header look of the trading lists: a flat face in the trading colours with the captions
// in their column's alignment.
class CQuoteHeaderTheme
{
public:
    explicit CQuoteHeaderTheme(int nStyle = 0) : m_nStyle(nStyle) {}
    // The look's number (the lists of the title views use 4).
    int GetStyle() const { return m_nStyle; }
    // Paints a whole header control into pDC; a sorted item (HDF_SORTUP or HDF_SORTDOWN) gets a
    // triangle at its right in the text colour.
    void DrawHeader(CWnd* pHeader, CDC* pDC) const;
    // The face and text colours (trading colours 6 and 19).
    COLORREF GetFaceColor() const;
    COLORREF GetTextColor() const;

private:
    int m_nStyle;
};
