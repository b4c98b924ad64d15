// CQuoteModeSheet: the quote table's settings sheet over a working copy of its settings; its
// first page "一般" (dialog 306) holds the display options and the number of grids.
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "QuoteModeData.h"

class CQuoteGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 306 };
    explicit CQuoteGeneralPage(CQuoteModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;

private:
    CQuoteModeData* m_pData;
};

class CQuoteModeSheet : public CModeSheetOf<CQuoteModeSheet, CQuoteModeData>
{
public:
    explicit CQuoteModeSheet(CWnd* pParent);
    CQuoteGeneralPage& GetGeneralPage() { return m_general; }

protected:
    // The column widths belong to the columns of the grid they were measured in: the defaults
    // keep none, nor a first column.
    void OnDefaultsTaken(CModeData& copy) override;
    void OnDefaultsStoring(CModeData& defaults) override;

private:
    CQuoteGeneralPage m_general;
};
