// CKChartAction: the K-line pane's one-step actions. The pane turns an action number into one of
// these (CreateKChartAction), keeps it in place of the previous one and executes it on itself:
// 0 frequency list, 1 main-chart style list, 2 indicator and 3 parameters of the selected
// sub-chart, 4 add and 5 remove a chart area, 6 grid, 7 high/low marks, 8 inspector, 9-22 the
// main window's tool commands 6231-6244.
#pragma once

#include <afxwin.h>

class CKChartModeData;
class CKChartPaneWnd;

#define KCHART_ACTION_COUNT 9
#define KCHART_ACTION_LAST 22
// A tool-command action posts command number + 6222.
#define KCHART_ACTION_TOOL_BASE 6222
#define IDS_KCHART_MAX_SUBCHARTS 43526
#define IDS_KCHART_MIN_AREAS 43525

class CKChartAction
{
public:
    virtual ~CKChartAction() {}
    virtual void Execute(CKChartPaneWnd* pPane) = 0;
};

// The action of a number 0-22; null for any other number or when memory runs out.
CKChartAction* CreateKChartAction(int nAction);

// The K-line settings of the pane frame that is the window's parent; null when it has none.
CKChartModeData* GetKChartModeData(const CWnd* pWnd);

class CFreqPickAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CChartTypePickAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CSubChartIndicatorAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CSubChartParamAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CAddSubChartAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CRemoveSubChartAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CToggleGridAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CToggleHighLowAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

class CToggleInspectorAction : public CKChartAction
{
public:
    void Execute(CKChartPaneWnd* pPane) override;
};

// Posts WM_COMMAND number + 6222 to the pane's main window (9: 6231 ... 22: 6244).
class CToolCommandAction : public CKChartAction
{
public:
    explicit CToolCommandAction(int nAction) : m_nAction(nAction) {}
    void Execute(CKChartPaneWnd* pPane) override;
    int GetAction() const { return m_nAction; }

private:
    int m_nAction;
};
