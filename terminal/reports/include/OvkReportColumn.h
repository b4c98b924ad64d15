#pragma once
// COvkReportColumn: a report grid column set up in one call, read-only, at least 10 pixels wide.
#include <XTPReportControl.h>

class COvkReportColumn : public CXTPReportColumn
{
    DECLARE_DYNCREATE(COvkReportColumn)
public:
    COvkReportColumn();

    // nAlignment 0 left, 1 centre, 2 right. FALSE when the edit options cannot be made (the
    // failure is reported).
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, BOOL bAutoSize, int nIconID, int nFlag1, int nAlignment,
              BOOL bEditable, int nFlag2);

    int GetMinWidth() const { return m_nMinWidth; }
    int GetInitialWidth() const { return m_nInitialWidth; }

private:
    int m_nMinWidth;
    int m_nInitialWidth;
};
