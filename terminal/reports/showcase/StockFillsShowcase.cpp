// The stock fills report window with a page of orders and their fills, light (no argument) or
// dark ("dark"), as a report view hosts it. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <MsgSymbol.h>
#include <NotiProxyApi.h>

#include <fstream>
#include <string>

#include "QuoteDataMgr.h"
#include "ReportMatchWnd.h"
#include "ReportShowcaseHost.h"
#include "ShowcaseApp.h"

namespace {

const char* const kChannel = "ND01";
const char* const kAccount = "9801234";

// The order-report record of the login service: entry 1 the channel.
class CShowcaseQuoteDataMgr : public CQuoteDataMgr
{
protected:
    // Fills the fixed 284-byte record: the block number 9 at offset 276 and the entry count 1 at
    // offset 280. ReadPLXBlock answers for that same block number, so the two must change
    // together.
    BOOL ReadPLXInfo(void* pRecord) override
    {
        BYTE* p = (BYTE*)pRecord;
        memset(p, 0, 284);
        const UINT32 id = 9;
        const INT32 n = 1;
        memcpy(p + 276, &id, 4);
        memcpy(p + 280, &n, 4);
        return TRUE;
    }
    void ReleasePLXInfo(void*) override {}
    // Returns the full size, 262, even with a null buffer, so a caller can ask for the size first
    // and then read. The text is at the entry's start and its 16-bit key at offset 128; a smaller
    // buffer gets a cut copy.
    int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize) override
    {
        std::string entry(262, '\0');
        memcpy(&entry[0], kChannel, strlen(kChannel));
        const INT16 nKey = 1;
        memcpy(&entry[128], &nKey, 2);
        if (dwBlock != 9)
            return 0;
        if (pBuffer != NULL && nSize > 0)
            memcpy(pBuffer, entry.data(), std::min((size_t)nSize, entry.size()));
        return (int)entry.size();
    }
    // The text is filled in for every type, but only "Source" returns TRUE.
    BOOL ReadUserInfo22(LPCTSTR pszType, CString& strText) override
    {
        strText = "<Source><Stock><Item TradeID='W' TradeName='網路'/><Item TradeID='V' TradeName='語音'/></Stock>"
                  "<Future/></Source>";
        return strcmp(pszType, "Source") == 0;
    }
    BOOL IsLoggedIn() override { return TRUE; }
};

class CStockFillsShowcaseApp : public CShowcaseApp
{
public:
    CStockFillsShowcaseApp() : CShowcaseApp("StockFillsShowcase", START_OLE) {}

protected:
    BOOL Prepare() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_strFolder = std::string(temp) + "stockfills_showcase";
        // CreateDirectory makes one level at a time, hence three calls from the outside in. A
        // folder left by an earlier run makes the call fail, which does no harm here.
        CreateDirectoryA(m_strFolder.c_str(), NULL);
        CreateDirectoryA((m_strFolder + "\\" + kChannel).c_str(), NULL);
        const std::string strAccount = m_strFolder + "\\" + kChannel + "\\" + kAccount;
        CreateDirectoryA(strAccount.c_str(), NULL);
        static const char* const kCodes[] = {"2330", "2317", "2454", "1101", "2412", "0050", "2882", "2303"};
        // Binary mode keeps each line end a single "\n". Opening also empties the files, so a
        // second run does not append to the first.
        std::ofstream orders((strAccount + "\\orders.txt").c_str(), std::ios::binary);
        std::ofstream fills((strAccount + "\\fills.txt").c_str(), std::ios::binary);
        for (int i = 0; i < 18; ++i)
        {
            char szLine[256];
            const int nTime = 90000 + i * 130;
            // The status cycles through 500, 501 and 502 with i, and it decides below whether the
            // order gets fill lines.
            const int nStatus = i % 3 == 0 ? 500 : i % 3 == 1 ? 501 : 502;
            // Every fifth order is an odd lot: i = 4 gives 340 shares. The others run from 1000 to
            // 4000.
            const int nOdd = i % 5 == 4 ? 1 : 0;
            const int nQty = nOdd ? 300 + i * 10 : 1000 * (1 + i % 4);
            const double dPrice = 50.0 + i * 12.5;
            // For i = 1 the fields are B0002, 090130, 2317, 5, S, 0, 2000, 62.50, 501, 0 and W.
            sprintf(szLine, "B%04d\t%06d\t%s\t%d\t%c\t%d\t%d\t%.2f\t%d\t%d\t%s\n", i + 1, nTime, kCodes[i % 8],
                    i % 4 == 1 ? 5 : i % 4 == 3 ? 6 : 0, i % 2 == 0 ? 'B' : 'S', nOdd, nQty, dPrice, nStatus,
                    i % 7 == 3 ? 2 : i % 9 == 5 ? 1 : 0, i % 3 == 2 ? "V" : "W");
            orders << szLine;
            // A fill line repeats its order's number, B0002 in both files for example, which ties
            // the two together.
            if (nStatus != 500)
            {
                const int nFills = nStatus == 502 ? 1 + i % 3 : 1;
                for (int f = 0; f < nFills; ++f)
                {
                    const int nFillQty = nOdd ? nQty : 1000;
                    sprintf(szLine, "B%04d\t%06d\t%.2f\t%d\t%.0f\n", i + 1, nTime + 5 + f, dPrice, nFillQty, dPrice * nFillQty);
                    fills << szLine;
                }
            }
        }
        // Closing writes out what is still buffered before the message service is pointed at the
        // folder.
        orders.close();
        fills.close();
        KNMsgSetQueryFolder(m_strFolder.c_str());
        m_quotes.LoadTradeSources();
        SetQuoteDataMgr(&m_quotes);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        const BOOL bDark = strstr(m_lpCmdLine, "dark") != NULL;
        // FALSE leaves the account-query service unstarted, since this window is shown with
        // message data alone.
        return CreateReportShowcase(m_wnd, m_view, "成交回報", CRect(20, 20, 1220, 640), bDark, kChannel, kAccount, FALSE);
    }
    void Finish() override
    {
        KNMFini();
        // The global pointer refers to a member of this object, so it is cleared before that
        // member goes away.
        SetQuoteDataMgr(NULL);
    }

private:
    std::string m_strFolder;
    CShowcaseQuoteDataMgr m_quotes;
    // Members are destroyed in reverse order, so the report window goes before the view that hosts
    // it.
    CReportShowcaseView m_view;
    CReportMatchWnd m_wnd;
};

CStockFillsShowcaseApp theApp;

} // namespace
