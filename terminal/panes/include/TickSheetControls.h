// Controls of the symbol-detail pane's settings that its settings sheet and the pane-setup
// wizard share: the five layout icons with the related information each layout offers, the
// order list's name, the volume sub-chart switch and the kinds left to rotate through.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

class COVModeIcon;
class COVSymbolListMgr;
class CTickModeData;

enum { TICK_LAYOUTS = 5 };

// The kind a layout opens with: 走勢圖 in layout 1, 報價彙總 in 2 and 3, 成交明細 in 4 and 5.
int GetLayoutDefaultInfo(int nLayout);
// Whether a layout offers a kind: 走勢圖 only layout 1, 報價彙總 not layouts 4 and 5.
BOOL IsInfoOfLayout(int nLayout, int nKind);
// The first entry whose item data is nData; CB_ERR without one.
int FindComboData(CComboBox* pCombo, DWORD_PTR nData);
// The related-information list of a layout, in the kinds' order; nKind stays selected when the
// layout offers it (unless bReload), else the layout's default is.
void FillRelatedInfoCombo(CComboBox* pInfo, int nLayout, BOOL bReload, int nKind);

// The layout pictures: bitmap 54 as five images of 64 by 64 (black transparent); NULL when the
// bitmap or the list cannot be made.
HIMAGELIST CreateLayoutImages();
// The icons in place of the push buttons nFirst to nFirst + 4, each with its picture and the
// tooltip 43600 + i on hTips (none for NULL).
void CreateLayoutIcons(CWnd* pPage, UINT nFirst, COVModeIcon* pIcons, HIMAGELIST hImages, HWND hTips);
// Layout nLayout's icon is the only one checked.
void CheckLayoutIcon(COVModeIcon* pIcons, int nLayout);
// The layout of the checked icon; 0 when none is.
int GetCheckedLayout(const COVModeIcon* pIcons);
// A sunken frame one pixel outside each icon.
void PaintLayoutFrames(CWnd* pPage, CDC* pDC, const COVModeIcon* pIcons);

// The symbol the settings start from: their own, else the first of their watch list (or the
// quote-data manager's fallback); empty without either.
CString GetTickStartSymbol(CTickModeData& data);

// The order list's name: the list's of kind 1 or 6, the group's of kind 2, else empty.
CString GetOrderListName(COVSymbolListMgr* pLists, int nType, const CString& strID);
// Every related-information kind in order into the available list, those already in the chosen
// list (by name; none without it) left out; item data the kind.
void FillAvailableInfo(CListBox& available, CCheckListBox* pChosen);

// The volume sub-chart switch 1181 (a box the page ticks itself) over the scale radios 1172
// (absolute) and 1173 (logarithmic) and the overlap box 1182: off, the three are cleared and
// disabled; on again, they show what they showed before.
class CVolumeChartSwitch
{
public:
    enum { IDC_SWITCH = 1181, IDC_ABSOLUTE = 1172, IDC_LOG = 1173, IDC_OVERLAP = 1182 };
    // Volume 1 no sub-chart, 2 its own, 3 over the price chart; scale 1 absolute, 2 logarithmic.
    void Load(CWnd* pPage, int nVolume, int nScale);
    // The click on the switch; the new state.
    BOOL Toggle(CWnd* pPage);
    // The volume and scale the controls show (scale 2 while the sub-chart is off).
    static int GetVolume(CWnd* pPage);
    static int GetScale(CWnd* pPage);

    int m_nScale = 1;
    BOOL m_bOverlap = FALSE;
};
