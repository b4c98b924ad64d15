/*
 * Fetches one account's holdings from the trading layer and hands them to the login service as one
 * comma-separated text. Create picks the market's class by kind, and each class's Update passes
 * its market key and log texts to the shared UpdateWith. That needs the service's trading date
 * first, then sends a request carrying the handler's own copy of the account block and waits for
 * the answer. Failure at any step returns FALSE without reporting holdings.
 */
#include "HoldingHanlder.h"

#include <string.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "OVLog.h"
#include "TradeSvcOvc2.h"


CHoldingHanlder::CHoldingHanlder(CTradeSvcOvc2* pService, int nKind, const KRP_ACCOUNT_BLOCK* pBlock)
    : m_pService(pService), m_nKind(nKind)
{
    memset(&m_block, 0, sizeof(m_block));
    // Without a block the account stays all zeros from the memset above.
    if (pBlock != NULL)
        m_block = *pBlock;
}

CHoldingHanlder::~CHoldingHanlder()
{
    // Unlike a plain memset, this clearing is not optimized away, so the account data does not
    // linger in freed memory.
    SecureZeroMemory(&m_block, sizeof(m_block));
}

// The caller owns the new handler; a kind other than 1, 2 or 3 gives null.
CHoldingHanlder* CHoldingHanlder::Create(CTradeSvcOvc2* pService, int nKind, const KRP_ACCOUNT_BLOCK* pBlock)
{
    switch (nKind)
    {
    case 1:
        return new CHoldingHanlderTW(pService, pBlock);
    case 2:
        return new CHoldingHanlderTFX(pService, pBlock);
    case 3:
        return new CHoldingHanlderHK(pService, pBlock);
    default:
        return NULL;
    }
}

BOOL CHoldingHanlder::UpdateWith(const Traits& traits, HANDLE hStop, int* pRunning)
{
    if (m_pService == NULL)
        return FALSE;
    TDateNode node;
    // Works on a copy of the node. A market without a node, or whose last date is still 0, ends
    // here because every request below needs that date.
    if (!m_pService->CopyTDateNode(traits.nMarketKey, node) || node.rec.nDateLast == 0)
    {
        if (traits.bLogNoDate)
            OvLog()(4).Write("%sTDate is 0.\n", traits.pszPrefix);
        return FALSE;
    }
    const TradeDataCalls& calls = CTradeSvcOvc2::Calls();
    ITSObject* pTS = m_pService->GetTSObject();
    ITSRequest* pRequest = NULL;
    BOOL bRequest = FALSE;
    switch (m_nKind)
    {
    case KRP_HOLDING_TW:
        bRequest = KRPRequest_QueryHolding(pTS, &pRequest, node.rec.nDateLast);
        break;
    case KRP_HOLDING_TFX:
        bRequest = KRPRequest_TFXQueryOI(pTS, &pRequest, node.rec.nDateLast, 8);
        break;
    default:
        bRequest = KRPRequest_HKQueryHolding(pTS, &pRequest, node.rec.nDateLast);
        break;
    }
    if (!bRequest || pRequest == NULL)
        return FALSE;
    if (!pRequest->SetAccountInfo(&m_block))
    {
        if (traits.bLogNoAccount)
            OvLog()(4).Write("%sSetAccountInfo fail.\n", traits.pszPrefix);
        pRequest->Release();
        return FALSE;
    }
    ITSResult* pResult = NULL;
    // Blocks until the answer, the stop event or the request wait; a stop also clears *pRunning,
    // which ends the caller's pass.
    const BOOL bAnswered = CTradeSvcOvc2::RunRequest(pRequest, hStop, pRunning, traits.pszPrefix, &pResult);
    pRequest->Release();
    if (!bAnswered)
        return FALSE;
    ITSResultHolding* pHolding = NULL;
    typedef BOOL (*HoldingResult)(ITSResult*, ITSResultHolding**);
    HoldingResult pfnResult = m_nKind == KRP_HOLDING_TW    ? static_cast<HoldingResult>(KRPResult_QueryHolding)
                              : m_nKind == KRP_HOLDING_TFX ? static_cast<HoldingResult>(KRPResult_TFXQueryOI)
                                                           : static_cast<HoldingResult>(KRPResult_HKQueryHolding);
    const BOOL bTyped = pfnResult(pResult, &pHolding) && pHolding != NULL;
    pResult->Release();
    if (!bTyped)
    {
        OvLog()(4).Write("%s%s fail.\n", traits.pszPrefix, traits.pszTypedResult);
        return FALSE;
    }
    std::vector<std::string> items;
    for (int i = 0; i < pHolding->GetCount(); i++)
    {
        LPCSTR pszItem = pHolding->GetItem(i);
        // Copies the texts, since the result they come from is released before they are joined.
        items.push_back(pszItem != NULL ? pszItem : "");
    }
    pHolding->Release();
    std::string strHolding;
    for (std::string item : items)
    {
        // Trims only the end: "A ", "  " and "B" join to "A,B". An all-blank item finds npos, is
        // erased from 0 and then skipped.
        const size_t nEnd = item.find_last_not_of(" \t\r\n");
        item.erase(nEnd == std::string::npos ? 0 : nEnd + 1);
        if (item.empty())
            continue;
        if (!strHolding.empty())
            strHolding += ",";
        strHolding += item;
    }
    // The account id ends inside its field.
    char szAccount[sizeof(m_block.szAccountID)];
    memcpy(szAccount, m_block.szAccountID, sizeof(szAccount));
    szAccount[sizeof(szAccount) - 1] = 0;
    // With no holdings the call is still made, with an empty text.
    if (!calls.pfnSetAccountHolding(m_pService->GetID(), szAccount, m_nKind, strHolding.c_str()))
    {
        OvLog()(4).Write("%sOVSSetAccountHolding fail.\n", traits.pszPrefix);
        return FALSE;
    }
    return TRUE;
}

BOOL CHoldingHanlderTW::Update(HANDLE hStop, int* pRunning)
{
    // The first value is the market key that selects the trading date: 0 here, 3 and 100 in the
    // two classes below.
    static const Traits traits = {0, "CTradeSvcOvc2::UpdateHolding() ", "KRPResult_QueryHolding", FALSE, FALSE};
    return UpdateWith(traits, hStop, pRunning);
}

BOOL CHoldingHanlderTFX::Update(HANDLE hStop, int* pRunning)
{
    static const Traits traits = {3, "CHoldingHanlderTFX::Update() ", "KRPResult_QueryHolding", FALSE, FALSE};
    return UpdateWith(traits, hStop, pRunning);
}

BOOL CHoldingHanlderHK::Update(HANDLE hStop, int* pRunning)
{
    static const Traits traits = {100, "CTradeSvcOvc2::UpdateHoldingHK() ", "KRPResult_HKQueryHolding", TRUE, TRUE};
    return UpdateWith(traits, hStop, pRunning);
}
