/*
 * Shows strategy cards read from an XML node and turns their buttons into orders for the main
 * frame. LoadStrategies fills m_panes once, LayoutPanes flows the cards into rows, and
 * PaintBackground draws them through an off-screen buffer. A card's place in m_panes fixes its two
 * command ids, so OnStrategyCommand can get from the id back to the card. The legs then travel to
 * the top-level frame in a posted message whose lParam is the pack vector.
 */
#include "ViewStrategy.h"

#include "OvtView.h"
#include "RuleBase.h"
#include "StrategyCompareDlg.h"
#include "StrategyPane.h"
#include "TradeTags.h"

#include <StrategyPack.h>
#include <XTPDrawHelpers.h>
#include <XTPPaintManager.h>
#include <XTPPropExchangeXMLNode.h>

#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CViewStrategy, CViewBase)

BEGIN_MESSAGE_MAP(CViewStrategy, CViewBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(ID_STRATEGY_FIRST, ID_STRATEGY_LAST, OnStrategyCommand)
END_MESSAGE_MAP()

CViewStrategy::CViewStrategy() : m_pImages(NULL), m_strUnderlying("TXO00.TF")
{
}

CViewStrategy::~CViewStrategy()
{
    DeletePanes();
}

CStrategyPane* CViewStrategy::GetPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.GetSize() ? m_panes[nIndex] : NULL;
}

// Runs from OnDestroy, the destructor and a failed load. It leaves the array empty and m_pImages
// null, so a second call finds nothing to free and LoadStrategies may run again.
void CViewStrategy::DeletePanes()
{
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
    {
        CStrategyPane* pPane = m_panes[i];
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
            pPane->DestroyWindow();
        delete pPane;
        m_panes[i] = NULL;
    }
    m_panes.RemoveAll();
    delete m_pImages;
    m_pImages = NULL;
}

int CViewStrategy::OnCreate(LPCREATESTRUCT lpcs)
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (CViewBase::OnCreate(lpcs) == -1)
        return -1;
    return 0;
}

void CViewStrategy::OnDestroy()
{
    DeletePanes();
    CViewBase::OnDestroy();
}

void CViewStrategy::OnServiceChanged(LPCTSTR, BOOL)
{
}

void CViewStrategy::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    LoadStrategies(pPX);
}

void CViewStrategy::LoadStrategies(CXTPPropExchangeXMLNode* pPX)
{
    // m_pImages doubles as the mark of a finished load: a second call, or a call made for saving,
    // changes nothing.
    if (pPX == NULL || !pPX->IsLoading() || m_pImages != NULL)
        return;
    try
    {
        m_pImages = new CXTPImageManager;
        m_pImages->SetMaskColor(RGB(192, 192, 192));
        // A missing bitmap leaves the cards without pictures.
        m_pImages->SetIcons((UINT)GetViewData(), NULL, 0, STRATEGY_PICTURE_WIDTH, xtpImageNormal);
        pPX->ForEachSection(TAG_Strategy, [this](CXTPPropExchangeXMLNode* pRow) {
            CStrategyPane* pPane = new (std::nothrow) CStrategyPane;
            if (pPane == NULL)
                return TRUE;
            // The guard frees the card if reading its section or creating its buttons throws; the
            // array takes it over only at the end.
            std::unique_ptr<CStrategyPane> guard(pPane);
            CRuntimeClass* pClass = NULL;
            PX_String(pRow, TAG_Name, pPane->m_strName, "");
            PX_String(pRow, TAG_Description, pPane->m_strDescription, "");
            PX_Int(pRow, TAG_IconIndex, pPane->m_nIconIndex, -1);
            PX_RuntimeClass(pRow, TAG_ClassRule, pClass, RUNTIME_CLASS(CRuleBase));
            // A class that is missing or is not a rule falls back to CRuleBase, so SetRule gets a
            // rule class in either case.
            if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CRuleBase)))
                pClass = RUNTIME_CLASS(CRuleBase);
            pPane->SetRule(pClass, m_strUnderlying);
            // Card k gets the ids ID_STRATEGY_FIRST + 2k and + 2k + 1: card 3 has the offsets 6
            // and 7, which OnStrategyCommand halves back to 3.
            const UINT k = (UINT)m_panes.GetSize();
            pPane->CreateButtons(this, ID_STRATEGY_FIRST + 2 * k, ID_STRATEGY_FIRST + 1 + 2 * k);
            m_panes.Add(guard.release());
            return TRUE;
        });
    }
    catch (...)
    {
        DeletePanes();
        return;
    }
    if (GetSafeHwnd() != NULL)
    {
        CRect rc;
        GetClientRect(&rc);
        if (LayoutPanes(rc.Width()))
            Invalidate(FALSE);
    }
}

BOOL CViewStrategy::LayoutPanes(int cx)
{
    BOOL bMoved = FALSE;
    int nRight = 0, nTop = 0;
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
    {
        CStrategyPane* pPane = m_panes[i];
        if (pPane == NULL)
            continue;
        // The comparison is strict: in a width of exactly three cells the third card wraps, and
        // two stand in a row.
        if (nRight + STRATEGY_CELL_WIDTH < cx)
            nRight += STRATEGY_CELL_WIDTH;
        else
        {
            nTop += STRATEGY_CELL_HEIGHT;
            nRight = STRATEGY_CELL_WIDTH;
        }
        if (pPane->Place(nRight - STRATEGY_CELL_WIDTH, nTop, nRight, nTop + STRATEGY_CELL_HEIGHT))
            bMoved = TRUE;
    }
    return bMoved;
}

void CViewStrategy::OnSize(UINT nType, int cx, int cy)
{
    if (LayoutPanes(cx))
        Invalidate(FALSE);
    CViewBase::OnSize(nType, cx, cy);
}

void CViewStrategy::PaintBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CXTPBufferDC buffer(pDC, rc);
    buffer.FillSolidRect(&rc, XTPPaintManager()->GetXtremeColor(5));
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
    {
        CStrategyPane* pPane = m_panes[i];
        if (pPane == NULL)
            continue;
        CXTPImageManagerIcon* pPicture =
            m_pImages != NULL && pPane->m_nIconIndex >= 0 ? m_pImages->GetImage((UINT)pPane->m_nIconIndex, STRATEGY_PICTURE_WIDTH) : NULL;
        pPane->Draw(&buffer, pPicture, 0, 0);
    }
    // The default painting is sent to the buffer's DC, so it lands over the cards before the
    // buffer reaches the screen.
    DefWindowProc(WM_PAINT, (WPARAM)buffer.GetSafeHdc(), 0);
}

void CViewStrategy::OnStrategyCommand(UINT nId)
{
    const int k = (int)(nId - ID_STRATEGY_FIRST) / 2;
    CStrategyPane* pPane = GetPane(k);
    if (pPane == NULL)
        return;
    std::unique_ptr<CStrategyPackVector> pPacks;
    if ((nId - ID_STRATEGY_FIRST) % 2 == 0)
    {
        // "下單": the rule's default legs.
        CRuleBase* pRule = pPane->GetRule();
        if (pRule == NULL || !pRule->BuildDefaultPack())
            return;
        pPacks.reset(new CStrategyPackVector);
        CStrategyPack* pPack = new CStrategyPack;
        *pPack = pRule->GetDefaultPack();
        pPacks->Add(pPack);
    }
    else
    {
        // "查看": the legs picked in the comparison, none unless it ends with IDOK.
        CStrategyPackVector* pPicked = NULL;
        CStrategyCompareDlg dlg(pPane, this);
        dlg.SetResultHolder(&pPicked);
        if (dlg.DoModal() != IDOK)
        {
            // A dialog closed in another way may already have filled the holder, so its vector is
            // freed here.
            delete pPicked;
            pPicked = NULL;
        }
        pPacks.reset(pPicked);
    }
    COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, GetParent());
    if (pHost == NULL)
        pHost = DYNAMIC_DOWNCAST(COvtView, GetOwner());
    CFrameWnd* pMain = GetTopLevelFrame();
    if (pHost == NULL || pMain == NULL)
        return;
    const CPoint pair = pHost->GetOrderView();
    // The low word carries pair.x less 500 and the high word pair.y: (502, 3) gives 0x00030002.
    const WPARAM wParam = ((WPARAM)(WORD)pair.y << 16) | (WORD)(pair.x - 500);
    // Ownership leaves pPacks only when the message was queued; otherwise the vector is freed on
    // return. After a cancelled comparison lParam is 0.
    if (pMain->PostMessage(WM_OVT_STRATEGYORDER, wParam, (LPARAM)pPacks.get()))
        pPacks.release();
}
