#include "ReportViewBase.h"

#include <AppMessages.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>

int CReportViewBase::GetAccountInfo(CWnd* pWnd, CString& strServerText, CString& strRecordText, CString& strAccount,
                                    CString& strPassword, int nKey)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pFrame == NULL || pQuotes == NULL)
        return 0;
    pFrame->GetTradeLogin(strAccount, strPassword);
    CString strEntry, strServer;
    if (pQuotes->GetOrderServerInfo(strEntry, strServer, nKey, TRUE))
    {
        strServerText = strServer;
        strRecordText = strEntry;
    }
    return 1;
}

int CReportViewBase::ShowQueryError(CWnd* pWnd, int nType, int nCode)
{
    switch (nType)
    {
    case 1: ShowMessageId(pWnd, 50274); break;
    case 2: ShowMessageId(pWnd, 50308); break;
    case 5: ShowMessageId(pWnd, 50304); break;
    default: break;
    }
    UINT nID = 0;
    switch (nCode)
    {
    case 7: nID = 50300; break;
    case 8: nID = 50301; break;
    case 9: nID = 50302; break;
    case 10: nID = 57604; break;
    case 11: nID = 50303; break;
    default: return 1;
    }
    ShowMessageId(pWnd, nID);
    return 0;
}

void CReportViewBase::LoadFontFaces(CString& strText, CString& strDigits)
{
    strText.LoadString(36021);
    strDigits.LoadString(36022);
}

int CReportViewBase::IsVerified(CWnd* pWnd)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    return pFrame != NULL ? pFrame->IsReportVerified() : 0;
}

void CReportViewBase::SetVerified(CWnd* pWnd, int nFlag)
{
    if (IPageFrame* pFrame = GetPageFrameOf(pWnd))
        pFrame->SetReportVerified(nFlag);
}

int CReportViewBase::IsSplit(CWnd* pWnd)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    return pFrame != NULL ? pFrame->IsReportSplit() : 0;
}

void CReportViewBase::SetSplit(CWnd* pWnd, int nFlag)
{
    if (IPageFrame* pFrame = GetPageFrameOf(pWnd))
        pFrame->SetReportSplit(nFlag);
}

int CReportViewBase::GetReportSymbol(CWnd* pWnd, CString& strSymbol)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    strSymbol = pFrame != NULL ? pFrame->GetReportSymbol() : CString();
    return strSymbol.IsEmpty() ? 0 : 1;
}
