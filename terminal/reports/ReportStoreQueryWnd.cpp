/*
 * Adapts the finance query window to its own strategy and block codes: F011 records are stored as
 * holdings here, while the other codes go to the base class.
 */
#include "ReportStoreQueryWnd.h"

#include "StoreQueryData.h"

IMPLEMENT_DYNCREATE(CReportStoreQueryWnd, CReportFinanceQueryWnd)

CReportStoreQueryWnd::CReportStoreQueryWnd() : CReportFinanceQueryWnd(GridId)
{
    m_pData.reset(new CStoreQueryData);
}

CReportData* CReportStoreQueryWnd::NewStrategy()
{
    return new CStoreQueryData;
}

void CReportStoreQueryWnd::SetCodes()
{
    m_codes.assign({"F031", "F040", "F023", "F011"});
}

void CReportStoreQueryWnd::CleanReplyLists()
{
    m_helper.CleanHolding();
    m_helper.CleanCredit();
}

void CReportStoreQueryWnd::CleanLists()
{
    m_helper.CleanHolding();
}

BOOL CReportStoreQueryWnd::TakeListBlock(const CString& strCode, IPLXTDFBlock* pBlock)
{
    if (strCode != "F011")
        return CReportFinanceQueryWnd::TakeListBlock(strCode, pBlock);
    const int nCount = pBlock->GetRecordCount();
    // Records are copied only if their size equals the structure's, since they are read as an
    // array of it. A block that does not match is skipped but still counts as handled.
    if (nCount > 0 && pBlock->GetRecordSize() == sizeof(TDFRecord_F011))
    {
        std::vector<TDFRecord_F011> records((size_t)nCount);
        if (pBlock->CopyRecords(records.data(), nCount * (int)sizeof(TDFRecord_F011)))
            m_helper.SetRecordHoldingTDF(records.data(), nCount);
    }
    return TRUE;
}

void CReportStoreQueryWnd::OnMsgMerged()
{
    Fill();
}

// Recalculates the ratio from the stored records and quotes without refilling the grid.
void CReportStoreQueryWnd::OnQuoteTaken()
{
    // No cell changes; the next paint shows the new ratio.
    m_painter.CalcMaintenanceRatio(&m_helper, &m_cache);
}
