#pragma once
// CReportStoreQueryWnd: the combined holdings report window (grid 9704), built as the margin
// balance window: the codes "F031", "F040", "F023", "F011"; its rows are the holdings, rebuilt
// after every merged message reply.
#include "ReportFinanceQueryWnd.h"

class CReportStoreQueryWnd : public CReportFinanceQueryWnd
{
    DECLARE_DYNCREATE(CReportStoreQueryWnd)
public:
    enum { GridId = 9704 };
    CReportStoreQueryWnd();

protected:
    CReportData* NewStrategy() override;
    void SetCodes() override;
    void CleanReplyLists() override;
    void CleanLists() override;
    BOOL TakeListBlock(const CString& strCode, IPLXTDFBlock* pBlock) override;
    void OnMsgMerged() override;
    void OnQuoteTaken() override;
};
