// CAdvModeSheet: the market breadth pane's settings sheet over a working copy of its
// CAdvModeData; its page "一般" (dialog 305) chooses the indicator, the volume overlay, the
// drawing type (latest minute or from the open), the line width, the fonts and the title.
#pragma once

#include "AdvModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OvLineWidthComboBox.h"

// Controls of page 305.
#define IDC_ADV_INDICATOR 1241
#define IDC_ADV_OVERLAP 1183
#define IDC_ADV_LATEST 1161
#define IDC_ADV_FROMOPEN 1162
#define IDC_ADV_LINEWIDTH 1243
#define IDC_ADV_LINE 1141
#define IDC_ADV_FONTSIZE 1242
#define IDC_ADV_TEXTFACE 1244
#define IDC_ADV_DIGITFACE 1245
#define IDC_ADV_SHOWTITLE 1182

class CAdvGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 305 };
    explicit CAdvGeneralPage(CAdvModeData* pData);
    void LoadFromSettings() override;
    // The line width and the two faces into the working copy (the rest is written at once).
    void StoreToSettings() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnIndicator();
    afx_msg void OnType();
    afx_msg void OnOverlap();
    afx_msg void OnShowTitle();
    afx_msg void OnFontSize();
    DECLARE_MESSAGE_MAP()

private:
    CAdvModeData* m_pData;
    COvLineWidthComboBox m_lineWidth;
};

class CAdvModeSheet : public CModeSheetOf<CAdvModeSheet, CAdvModeData>
{
public:
    explicit CAdvModeSheet(CWnd* pParent);
    CAdvGeneralPage& GetGeneralPage() { return m_general; }
    // "使用預設值": stored defaults with an indicator outside the twelve show indicator 1 over the
    // latest minute.
    void OnDefaultsTaken(CModeData& copy) override;

private:
    CAdvGeneralPage m_general;
};
