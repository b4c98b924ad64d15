#include "BaseAttrHtmlWnd.h"

#include "ColorSet.h"
#include "HtmlPage.h"
#include "TickQuoteCells.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CBaseAttrHtmlWnd, CWnd)

namespace {
const int kDefaultFontSize = 12;
const UINT kNotSupported = 42068; // "本商品不支援基本分析頁面！"
} // namespace

CBaseAttrHtmlWnd::CBaseAttrHtmlWnd() : m_nBlockID(kBlockID)
{
}

CBaseAttrHtmlWnd::~CBaseAttrHtmlWnd()
{
}

CStockKey* CBaseAttrHtmlWnd::GetStockKey()
{
    return NULL;
}

int CBaseAttrHtmlWnd::GetFontSize()
{
    return kDefaultFontSize;
}

BOOL CBaseAttrHtmlWnd::CheckSupport(CStockKey* pKey, CString& strText)
{
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    const int nSub = pKey != NULL ? pKey->GetSubType() : 0;
    if (nType == 1 || nType == 12 || (nType == 16 && (nSub == 1 || nSub == 2)))
        return TRUE;
    strText = "<body><P class=\"t10\">" + TickString(kNotSupported) + "</P></body>";
    return FALSE;
}

CString CBaseAttrHtmlWnd::BuildBaseHead()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return FillFontSizeMarkers(pColors != NULL ? pColors->GetStyleSheet() : CString(), GetFontSize());
}

void CBaseAttrHtmlWnd::ReloadPage()
{
    if (m_html.m_hWnd != NULL)
        m_html.SetHTML(WrapHtml(BuildBaseHead(), "<body></body>"));
}

void CBaseAttrHtmlWnd::OnColorChange()
{
    ReloadPage();
}

void CBaseAttrHtmlWnd::Print(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_html.m_hWnd == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetWindowRect(&rc);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(&rc);
    const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_html.DrawPage(pDC, CRect(0, 0, rc.Width(), rc.Height()));
    pDC->SetViewportOrg(ptOld);
}
