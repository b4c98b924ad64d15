/*
 * Writes an invented credit account to disk and lets the services answer from it.
 * WriteMarginShowcaseData creates the files and gives the feed one trade per position;
 * StartMarginShowcaseServices then points both services at the same folder and installs the feed
 * and the manager. These two are handed over by address, so they must outlive the call to
 * StopMarginShowcaseServices.
 */
#pragma once
// The margin showcases' account: credit positions, summaries and fills in the query folder of both
// services, and the positions' prices in the scripted feed.
#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>

#include <stdio.h>

#include <string.h>

#include <fstream>
#include <string>

#include "QuoteDataMgr.h"

// The login service's order-report record: the service id (the key) and the text "SVC".
class CMarginShowcaseQuoteDataMgr : public CQuoteDataMgr
{
public:
    explicit CMarginShowcaseQuoteDataMgr(const char* pszKey) : m_pszKey(pszKey) {}

protected:
    BOOL ReadPLXInfo(void* pRecord) override
    {
        BYTE* p = (BYTE*)pRecord;
        memset(p, 0, 284);
        // The record needs at least 284 bytes. The key may have at most 4 characters: "RK01" fills
        // bytes 0 to 3 and byte 4 stays 0 as its end, while a longer key would run into the text
        // at 5.
        memcpy(p, m_pszKey, strlen(m_pszKey));
        memcpy(p + 5, "SVC", 3);
        return TRUE;
    }
    void ReleasePLXInfo(void*) override {}
    int ReadPLXBlock(UINT32, void*, int) override { return 0; }
    BOOL ReadUserInfo22(LPCTSTR, CString&) override { return FALSE; }
    BOOL IsLoggedIn() override { return TRUE; }

private:
    // Only the pointer is kept, so the string must live as long as the manager.
    const char* m_pszKey;
};

struct Position
{
    const char* code;
    const char* name;
    int nPrice;     // hundredths
    int nShares;
    int nKind;
    // For kind 5, dFirst is about 60% of price times shares and dRatio the value over it: 590.00 *
    // 2000 = 1180000, 60% is 708000, ratio 166.67.
    double dFirst, dSecond, dRatio;
};

inline const Position kPositions[] = {
    {"2330", "台積電", 59000, 2000, 5, 708000, 0, 166.67},
    {"2317", "鴻海", 10450, 5000, 5, 313500, 0, 166.67},
    {"2454", "聯發科", 98000, 1000, 6, 882000, 882000, 200.00},
    {"1101", "台泥", 3285, 10000, 5, 197100, 0, 166.67},
    {"2603", "長榮", 15650, 3000, 6, 422550, 422550, 180.00},
    {"2882", "國泰金", 4520, 8000, 5, 216960, 0, 166.67},
    {"2303", "聯電", 4810, 999, 5, 28800, 0, 166.85},
    {"0050", "元大台灣50", 13260, 4000, 6, 477360, 477360, 190.00},
    {"2412", "中華電", 12350, 2000, 7, 0, 0, 0},
};

// Writes the account's files under <folder>\<key>\<account> and prices the positions.
inline void WriteMarginShowcaseData(const std::string& strFolder, const char* pszKey, const char* pszAccount,
                                    CScriptedStockFeed& feed)
{
    // CreateDirectoryA makes one level at a time, so parents come first; a folder left by an
    // earlier run is simply reused.
    CreateDirectoryA(strFolder.c_str(), NULL);
    CreateDirectoryA((strFolder + "\\" + pszKey).c_str(), NULL);
    const std::string strAccount = strFolder + "\\" + pszKey + "\\" + pszAccount;
    CreateDirectoryA(strAccount.c_str(), NULL);
    std::ofstream f023((strAccount + "\\F023.txt").c_str(), std::ios::binary);
    f023 << "D\t20261216\n";
    for (const Position& p : kPositions)
    {
        char szLine[256];
        // The remainder plus 1 is a single digit from 1 to 9, which keeps the date at eight
        // digits: 2000 shares give 20261203.
        sprintf(szLine, "R\t%s\t%d\t%d\t2026120%d\t%.0f\t%.0f\t%.2f\n", p.code, p.nShares, p.nKind, 1 + p.nShares % 9,
                p.dFirst, p.dSecond, p.dRatio);
        f023 << szLine;
        SetScriptedListedStock(feed, p.code, ScriptedLimitHeader(20261216, p.nPrice - 100, p.nPrice * 11 / 10, p.nPrice * 9 / 10));
        feed.symbols[p.code].name = p.name;
        feed.Add(p.code, 1, 1, TradeTick(9 * 3600, p.nPrice, 1, 'B'));
    }
    f023.close();
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // service reads it.
    std::ofstream((strAccount + "\\F031.txt").c_str(), std::ios::binary)
        << "D\t20261216\nH\t0\t1235460\t1782000\t3764540\t2217000\t171.32\n";
    std::ofstream((strAccount + "\\F040.txt").c_str(), std::ios::binary) << "H\t-125430\t86200\n";
    std::ofstream((strAccount + "\\orders.txt").c_str(), std::ios::binary)
        << "A0001\t090000\t2330\t5\tB\t0\t2000\t590\t502\t0\tW\nA0002\t091500\t2603\t6\tS\t0\t3000\t156.5\t502\t0\tW\n";
    // Fills refer to orders by number, and the last field is price times shares: 156.5 * 3000 =
    // 469500.
    std::ofstream((strAccount + "\\fills.txt").c_str(), std::ios::binary)
        << "A0001\t090010\t590\t2000\t1180000\nA0002\t091510\t156.5\t3000\t469500\n";
}

// Both services answer from the folder, the feed gives the prices, the manager the record.
inline void StartMarginShowcaseServices(const std::string& strFolder, CScriptedStockFeed& feed, CQuoteDataMgr& quotes)
{
    PLXQuerySetFolder(strFolder.c_str());
    KNMsgSetQueryFolder(strFolder.c_str());
    ovStockSetFeed(&feed);
    SetQuoteDataMgr(&quotes);
}

inline void StopMarginShowcaseServices()
{
    // The services end before the feed and manager are withdrawn.
    PLXProxyFini();
    KNMFini();
    ovStockSetFeed(NULL);
    SetQuoteDataMgr(NULL);
}
