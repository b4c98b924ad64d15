#pragma once
// CAuthMatchReportRecordItemText: a report grid text cell with one colour per colour scheme
// (index 0 dark, 1 light in the fills reports); a cell with a tooltip is a symbol link.
#include <XTPReportControl.h>

class CAuthMatchReportRecordItemText : public CXTPReportRecordItemText
{
    DECLARE_DYNAMIC(CAuthMatchReportRecordItemText)
public:
    CAuthMatchReportRecordItemText(LPCTSTR lpszText, int nColors);

    void SetSchemeIndex(int nIndex) { m_nSchemeIndex = nIndex < 0 ? 0 : nIndex; }
    int GetSchemeIndex() const { return m_nSchemeIndex; }
    // Stores the colour at the current scheme index (growing the array); gives the index.
    int SetColorAt(COLORREF clr);
    int GetColorCount() const { return (int)m_arrColors.GetSize(); }
    COLORREF GetColorAt(int nIndex) const { return m_arrColors[nIndex]; }
    BOOL IsLink() const { return !m_strTooltip.IsEmpty(); }

    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;

private:
    int m_nSchemeIndex;
    CArray<COLORREF, COLORREF> m_arrColors;
};
