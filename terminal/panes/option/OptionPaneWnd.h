// COptionPaneWnd: the pane of mode 6, the option chain of one option class: the underlying's quote
// in a header band, the calls (grid 10) and puts (grid 11) of a month or of a strike side by side,
// the selector and one label per row in the centre, row rotation and sorting, kept live from the
// market data. Created by class name from the mode table.
#pragma once

#include <afxcmn.h>

#include <memory>
#include <vector>

#include "FlatScrollbar.h"
#include "OVTwoStateBtn.h"
#include "OptionChain.h"
#include "OptionGridHost.h"
#include "OptionGridWnd.h"
#include "OptionPaneControls.h"
#include "PaneWnd.h"

class CFontEntry;
class COptionModeData;
class CQuoteNotice;
class CStockKey;
class CStockList;
class CStockKeyFields;

class COptionPaneWnd : public CPaneWnd, public IOptionGridHost
{
    DECLARE_DYNCREATE(COptionPaneWnd)
public:
    enum { kMode = 6 };
    enum { kCallGridId = 10, kPutGridId = 11, kSelectorId = 1241, kScrollBarId = 9165, kRotateId = 1101,
           kStepFirstId = 1102, kRowButtonMsg = 0x5AB };
    enum { kRotateTimer = 9160, kMarkTimer = 9161, kHoverTimer = 9162 };

    COptionPaneWnd();
    ~COptionPaneWnd() override;

    COptionModeData* GetOptionModeData() const;

    // CPaneWnd.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    BOOL FindSymbolTarget(LPCTSTR pszSymbol, CWnd** ppTarget) override;
    void ApplyModeSettings(CModeData* pSettings) override;
    // The frame's "選擇權設定" (7107): the sheet without default buttons; OK and Cancel both
    // hand the copy back.
    BOOL RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind) override;

    // IOptionGridHost.
    BOOL GetRowSource(UINT nGridId, const std::vector<COptionRowRecord>** ppRows, CStockList** ppList) override;
    const IStockFields* GetRowStock(int nSymbolIndex) override;
    int GetFirstRow() override;
    BOOL GetColumnField(int nColumn, int& nField) override;
    void GetSortState(int& nColumn, int& nState, UINT& nGridId) override;
    CFontEntry* GetOptionFont(int nKind) override;
    void SetFirstColumn(int nColumn) override;
    void SaveColumnWidths(CWnd* pGrid) override;

    // Data.
    void LoadUnderlyingMap();
    BOOL FindOptionForUnderlying(CString& strSymbol);
    void Reload(BOOL bUnderlying, BOOL bKey, BOOL bContracts, BOOL bKeepSelection);
    void FillSelector();
    void BuildView(BOOL bReset);
    void SubscribeView();
    void RefreshVisibleRows();
    int UpdateItemCells(BOOL bCallSide, int nRow, CStockKey* pKey, BOOL bForcePrice);
    void OnHeaderClick(BOOL bCallSide, int nColumn);
    void SortView();
    void RestoreViewOrder();
    void SaveActiveItem();
    void SaveScrollPos();
    void RestoreActiveItem();
    // Installs a column list (cut to the cell state's bound), measuring or taking saved widths.
    void ApplyColumns(const CUIntArray& ids, BOOL bAuto, BOOL bResetFirst);

    // Layout.
    void Layout();
    int GetSelectorWidth();
    void PlaceRowButtons(BOOL bMove);
    void UpdateRowTips();
    void UpdateScrollBar(BOOL bForce);
    void PlaceStepButtons();
    void ComputeColumns();

    // State for tests and the showcase.
    const COptionChain& GetChain() const { return m_chain; }
    const COptionView* GetView() const { return m_pView.get(); }
    int GetType() const { return m_nType; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetCycleMode() const { return m_nCycleMode; }
    int GetSortStateValue() const { return m_nSortState; }
    int GetSortField() const { return m_nSortField; }
    int GetSortSide() const { return m_nSortSide; }
    int GetCurrentIndex() const { return m_nType == 2 ? m_nStrikeIndex : m_nMonthIndex; }
    CStockList* GetContractList() const { return m_pContracts; }
    CStockList* GetUnderlyingList() const { return m_pUnderlying; }
    const CUIntArray& GetColumns() const { return m_columns; }
    COptionGridWnd& GetGrid(int nSide) { return m_grids[nSide == 0 ? 0 : 1]; }
    COptionSelectCombo& GetSelector() { return m_selector; }
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    COVTwoStateBtn& GetRotateButton() { return m_rotateButton; }
    COptionStepButton& GetStepButton(int i) { return m_steps[i]; }
    COptionRowButton* GetRowButton(BOOL bCall, int i);
    const CRect& GetHeaderRect() const { return m_rcHeader; }
    const CRect& GetTitleRect(int nCell) const { return m_rcTitleCell[nCell]; }
    const CRect& GetCentreRect() const { return m_rcCentre; }
    const CRect& GetGridRect(int nSide) const { return m_rcGrid[nSide == 0 ? 0 : 1]; }
    // The title text as drawn in a cell of the given width (shortened with "...").
    static CString FitTitle(CDC* pDC, const CString& strText, int nWidth);
    // The texts the header band draws after the underlying's name: price, its mark ("s", "=" or
    // an arrow "^"/"v"), change, ratio.
    // The mark after a valid price: "s" for a settlement price ("1" in field 5), "^" or "v" when the
    // price is above or below field 82, "=" when equal; empty without a price.
    static CString PriceMark(INT32 nPrice, INT32 nSettlement, INT32 nPrePrice1);
    BOOL GetHeaderTexts(CString& strPrice, CString& strMark, CString& strChange, CString& strRatio);
    // Draws the header band, title band and centre column into the DC.
    void DrawBands(CDC* pDC);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnDataNotifyMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRowButtonMenu(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnUpdateType(CCmdUI* pCmdUI);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnSettings();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnAddToList();
    DECLARE_MESSAGE_MAP()

public:
    LRESULT OnDataNotify(const CQuoteNotice& notice);

    // What the menus act on: -1 nothing, 0 the underlying, 1 the row button of a side and row.
    int GetContextItem() const { return m_nContextItem; }
    // The symbol ID the context item names; empty without one.
    CString GetContextSymbol() const;
    int IsMenuOpen() const { return m_nMenuFlag; }

private:
    CFontEntry* Font(int nKind, BOOL bLarger = FALSE);
    COLORREF Color(int nEntry);
    void MarkModified(int nLevel);
    BOOL IsOnActivePage();
    BOOL TimerMayRun();
    void ReleaseLists(BOOL bUnderlying, BOOL bContracts);
    BOOL OpenSymbolObjects(BOOL bUnderlying, BOOL bContracts, CStringArray& ids);
    void BuildTables(const CStringArray& ids);
    void RebuildRowRecords();
    void StepColumns(BOOL bRight);
    void ScrollTo(int nFirst);
    void Repaint();
    void CreateRowButtons(int nRows);
    CStockKey* ItemKey(const COptionItem* pItem) const;
    int FindVisibleRow(int nPosition, BOOL& bCall) const;
    void InvalidateRowBand(BOOL bCall, int nVisibleRow);
    void DrawHeaderBand(CDC* pDC);
    void DrawTitleBand(CDC* pDC);
    void DrawCentreColumn(CDC* pDC);
    int MeasureText(CFontEntry* pFont, const CString& str);
    int MeasureContentWidth(int nField, CFontEntry* pDigits);
    void ContractFieldText(int nPosition, int nField, CString& strText);
    void ClearSort(BOOL bSave);
    // Shows a menu over the pane with the page's cell guard and the menu flags; a held repaint
    // is done afterwards.
    void TrackMenu(CMenu* pMenu, CPoint ptScreen);
    // The symbol menu of a stock with 6120 appended, tracked at a point; FALSE without a menu.
    BOOL TrackSymbolMenu(CStockKey* pKey, CStockList* pList, CPoint ptScreen);
    // The settings sheet on a copy of the settings; TRUE for OK.
    BOOL RunSettingsSheet(COptionModeData& copy);

    // Data.
    CString m_strOptionSymbol;
    CMapStringToString m_underlyingMap;
    CStockKey* m_pOptionKey;
    CStockList* m_pUnderlying;
    CStockList* m_pContracts;
    COptionChain m_chain;
    int m_nMonthIndex;
    int m_nStrikeIndex;
    std::unique_ptr<COptionView> m_pView;
    int m_nVisibleRows;
    int m_nType;
    int m_nCycleMode;
    int m_nCycleSec;
    CUIntArray m_columns;
    int m_nSortSide;
    int m_nSortState;
    int m_nSortField;
    int m_nAutoWidth;
    int m_nFirstColumn;
    CString m_strWidestStrike;
    int m_nMenuFlag;
    int m_nSheetFlag;
    int m_nHeldRepaint;
    int m_nColumnDrag;
    int m_nHoverName;
    int m_nHoverButton;
    int m_nContextItem;
    int m_nContextSide;
    int m_nContextRow;
    std::vector<COptionRowRecord> m_rows[2];
    BOOL m_bRowsDirty;
    std::unique_ptr<CStockKeyFields> m_pRowFields;

    // Children and geometry.
    COptionGridWnd m_grids[2];
    COptionSelectCombo m_selector;
    CFlatScrollbar m_scrollBar;
    COVTwoStateBtn m_rotateButton;
    COptionStepButton m_steps[4];
    std::vector<std::unique_ptr<COptionRowButton>> m_rowButtons[2];
    CToolTipCtrl m_tips;
    BOOL m_bScrollShown;
    CRect m_rcHeader;
    CRect m_rcTitle;
    CRect m_rcTitleCell[3];
    CRect m_rcCentre;
    CRect m_rcGrid[2];
    CRect m_rcName;
};
