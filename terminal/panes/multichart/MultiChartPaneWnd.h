// CMultiChartPaneWnd: the pane of mode 12, the multi-chart comparison: one CMultiChartBase grid
// over its whole client area, connected to the page's messages, the pane commands, the keys
// and the wheel. Created by class name from the mode table.
#pragma once

#include "MultiChartBase.h"
#include "PaneWnd.h"

class CMultiChartModeData;

class CMultiChartPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CMultiChartPaneWnd)
public:
    enum { kMode = 12 };

    CMultiChartPaneWnd();
    ~CMultiChartPaneWnd() override;

    // The mode 12 settings of the cell record; a pane outside a page uses the ones it was given.
    CMultiChartModeData* GetMultiChartModeData() const;
    void SetSettings(CMultiChartModeData* pSettings) { m_pSettings = pSettings; }
    CMultiChartBase& GetGrid() { return m_grid; }

    void InitialUpdate() override;
    int DrawTo(CDC* pDC, int nScale) override;
    BOOL WantsKey(UINT) override { return FALSE; }
    LRESULT AcceptSymbol(LPCTSTR pszSymbol) override;
    CWnd* GetChartWnd() override { return &m_grid; }
    // Applies a settings sheet's copy over the live settings; TRUE.
    BOOL ApplyMultiChartSettings(const CMultiChartModeData& n);
    enum { IDR_MULTICHART_MENU = 7800 };
    // The first popup of menu 7800 as the pane tracks it (6121 only on a system page); the
    // loaded menu goes to *phLoaded for the caller to destroy.
    HMENU BuildPaneMenu(HMENU* phLoaded);
    // Shows the settings sheet on the copy; TRUE when the user accepts it.
    virtual BOOL RunSettingsSheet(CMultiChartModeData& copy);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void MarkModified(int nLevel);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGoToSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnSettings();
    afx_msg void OnAddToWatchList();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

    CMultiChartBase m_grid;
    CMultiChartModeData* m_pSettings;
};
