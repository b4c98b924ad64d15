#pragma once
// CViewStrategy: the strategy chooser of the option-strategy group: one picture card per
// configured strategy in cells of 232 x 217, row by row. "下單" hands the strategy's default legs
// and "查看" the legs picked in the comparison dialog to the multi-leg order view, through
// message 0x560 to the main window.
#include "ViewBase.h"

class CStrategyPane;
class CStrategyPackVector;
class CXTPImageManager;

#define WM_OVT_STRATEGYORDER 0x560
// The cards' commands: 1101 + 2k "下單" and 1102 + 2k "查看" of card k.
#define ID_STRATEGY_FIRST 1101
#define ID_STRATEGY_LAST 6698
#define STRATEGY_CELL_WIDTH 232
#define STRATEGY_CELL_HEIGHT 217
#define STRATEGY_PICTURE_WIDTH 204
#define STRATEGY_PICTURE_HEIGHT 153

class CViewStrategy : public CViewBase
{
    DECLARE_DYNCREATE(CViewStrategy)
public:
    CViewStrategy();
    ~CViewStrategy() override;

    // Reads the Strategy rows once (loading only).
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override;
    void LoadStrategies(CXTPPropExchangeXMLNode* pPX);
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;

    int GetPaneCount() const { return (int)m_panes.GetSize(); }
    CStrategyPane* GetPane(int nIndex) const;
    CXTPImageManager* GetImageManager() const { return m_pImages; }
    const CString& GetUnderlying() const { return m_strUnderlying; }
    void SetUnderlying(LPCSTR pszSymbol) { m_strUnderlying = pszSymbol; }
    // Places the cards for a client width; TRUE when a card moved.
    BOOL LayoutPanes(int cx);

protected:
    void PaintBackground(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnStrategyCommand(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    void DeletePanes();

    CTypedPtrArray<CPtrArray, CStrategyPane*> m_panes;
    CXTPImageManager* m_pImages;
    CString m_strUnderlying;
};
