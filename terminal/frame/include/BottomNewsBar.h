#pragma once
// CBottomNewsBar: the main frame's news headline bar docked along its bottom edge (bar 59431,
// caption 44302). Its only content is a CNewsBarWnd (9230) laid out at (2, 2) over the bar. It is
// created hidden, initialised from the frame's news-bar settings when the frame restores its bars
// (height: the settings' rows + 6), shown by the frame's ShowBottomNewsBar setting, and takes new
// settings after the news-bar settings dialog.
#include "FrameDialogBars.h"
#include "NewsBarWnd.h"

class CNewsBarModeData;

class CBottomNewsBar : public CFloatingBar
{
public:
    enum
    {
        IDC_NEWSBAR = 9230,
        TemplateID = 9506,
        BarStyle = 0x42804,
        HeightMargin = 6
    };

    CBottomNewsBar();
    ~CBottomNewsBar() override;

    // FALSE without a frame or when the bar or its news bar cannot be made.
    BOOL Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting) override;
    // Settings from the frame, shown per its setting, docked height from the settings' rows.
    void Init();
    void ApplySettings(CNewsBarModeData* pNew);
    // Copies the new settings into the news bar, reloading it when they select other news and
    // laying it out again for another font; TRUE when the height or the font must change.
    BOOL UpdateNewsBar(CNewsBarModeData* pCurrent, CNewsBarModeData* pNew);

    CSize GetFloatSize() override { return m_sizeFloat; }
    void SetFloatSize(int cx, int cy) override;
    // Saves nothing: the bar never floats in a frame of its own.
    BOOL SaveState() override { return TRUE; }
    CSize GetDockedSize() const { return m_sizeDocked; }
    BOOL IsInitialised() const { return m_bInitialised; }
    CNewsBarWnd& GetNewsBar() { return m_newsBar; }
    const CFontSetting& GetBarFont() const { return m_fontSetting; }

    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    // The news bar at (2, 2), (cx - 4) x (cy - 2).
    void LayoutContent(int cx, int cy);
    CFrameWnd* GetFrame() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnUpdateNewsBar(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CFontSetting m_fontSetting;
    CNewsBarWnd m_newsBar;
    BOOL m_bInitialised;
    CFrameWnd* m_pFrame;
};
