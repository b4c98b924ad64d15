// The alert-report and news tests' panes (also the showcase's and the benchmark's): windows that
// answer the grid's and marquees' questions and record what they ask, report lines laid out by
// field offsets, and a scheme lookup.
#pragma once

#include "FontEntry.h"
#include "MatchReportPaneHost.h"
#include "MsgSymbol.h"
#include "NewsHeadlineQueue.h"
#include "NewsPaneHost.h"

#include <cstring>
#include <string>
#include <vector>

class CMatchReportTestPane : public CWnd, public IMatchReportPaneHost
{
public:
    explicit CMatchReportTestPane(LPCTSTR pszFace = "Arial")
    {
        m_text.Create(pszFace, 14, FALSE);
        m_digit.Create(pszFace, 13, FALSE);
    }
    BOOL HasMatchReportModeData() override { return bSettings; }
    CFontEntry* GetMatchReportFont(int nKind) override
    {
        return bSettings ? (nKind == 0 ? &m_text : &m_digit) : NULL;
    }
    int GetMatchReportSpeed() override { return bSettings ? nSpeed : 0; }
    void ShowGeneralMenu(CWnd*, int x, int y) override { menus.push_back(CPoint(x, y)); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back((UINT)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL bSettings = TRUE;
    int nSpeed = 2;
    std::vector<CPoint> menus;
    std::vector<UINT> keys;

private:
    CFontEntry m_text;
    CFontEntry m_digit;
};

// Headlines of a test in a news list of their own cage, newest first in the order added: each
// a time text, a title and a record filled with its mark byte around those texts.
class CTestHeadlines
{
public:
    CTestHeadlines() { m_list.Attach(&m_cage); }
    void Add(LPCSTR pszTime, LPCSTR pszTitle, BYTE nMark)
    {
        NewsHeadline record;
        memset(&record, nMark, sizeof(record));
        BYTE* p = reinterpret_cast<BYTE*>(&record);
        memcpy(p + 14, pszTime, strlen(pszTime) + 1 < 7 ? strlen(pszTime) + 1 : 7);
        memcpy(p + 72, pszTitle, strlen(pszTitle) + 1 < 84 ? strlen(pszTitle) + 1 : 84);
        const INT16 nSeq = (INT16)m_nAdded;
        memcpy(p + 56, &nSeq, sizeof(nSeq));
        record.dwRelatedBlock = 0;
        record.nZero2 = 0;
        m_cage.GetStore().AddOrUpdate(0, 1800000000L - 60L * m_nAdded++, "", record);
        m_list.Build(NULL, NULL, NULL, "", "", -1);
    }
    // Drops every headline.
    void Clear()
    {
        m_cage.ClearItems();
        m_list.Build(NULL, NULL, NULL, "", "", -1);
    }
    const CNewsList* List() const { return &m_list; }

private:
    CNewsCage m_cage;
    CNewsList m_list;
    int m_nAdded = 0;
};

class CNewsTestPane : public CWnd, public INewsPaneHost
{
public:
    explicit CNewsTestPane(LPCTSTR pszFace = "Arial") { m_text.Create(pszFace, 14, FALSE); }
    BOOL HasNewsModeData() override { return bSettings; }
    CFontEntry* GetNewsFont(int) override { return bSettings ? &m_text : NULL; }
    int GetNewsSpeed() override { return bSettings ? nSpeed : 0; }
    const CNewsList* GetCurrentNews() override { return pCurrent; }
    void ShowContextMenu(CWnd*, int, int) override { ++menus; }

    BOOL bSettings = TRUE;
    int nSpeed = 1;
    const CNewsList* pCurrent = NULL;
    int menus = 0;

private:
    CFontEntry m_text;
};

// A report line of a given length (blanks) with fields written at their offsets.
class CReportLineText
{
public:
    explicit CReportLineText(int nLength) : m_text((size_t)nLength, ' ') {}
    CReportLineText& Put(int nOffset, const char* pszField)
    {
        for (size_t i = 0; pszField[i] != '\0' && nOffset + i < m_text.size(); ++i)
            m_text[(size_t)nOffset + i] = pszField[i];
        return *this;
    }
    const std::string& Text() const { return m_text; }
    operator CString() const { return CString(m_text.c_str()); }

private:
    std::string m_text;
};

// A securities line: function code, account, order number, "2" flag, trade kind, side, symbol,
// price (hundredths), quantity and time.
inline CString SecuritiesLine(int nCode, int nAccount, const char* pszOrder, char cAt, char cKind, char cSide,
                              const char* pszSymbol, int nPrice, int nQuantity, int nTime)
{
    char sz[16];
    CReportLineText line(77);
    line.Put(0, "10");
    snprintf(sz, sizeof(sz), "%02d", nCode);
    line.Put(2, sz);
    snprintf(sz, sizeof(sz), "%07d", nAccount);
    line.Put(4, sz);
    line.Put(11, pszOrder);
    const char flags[4] = {cAt, cKind, cSide, '\0'};
    line.Put(16, flags);
    line.Put(19, pszSymbol);
    snprintf(sz, sizeof(sz), "%08d", nPrice);
    line.Put(25, sz);
    snprintf(sz, sizeof(sz), "%08d", nQuantity);
    line.Put(33, sz);
    snprintf(sz, sizeof(sz), "%06d", nTime);
    line.Put(63, sz);
    return line;
}

// A futures line of one or two legs (an empty second symbol: one leg).
inline CString FuturesLine(int nCode, int nAccount, const char* pszOrder, char cSide, char cCondition,
                           const char* pszSymbol1, char cSide1, int nPrice1, const char* pszSymbol2, char cSide2,
                           int nPrice2, int nQuantity, int nTime)
{
    char sz[16];
    CReportLineText line(94);
    line.Put(0, "11");
    snprintf(sz, sizeof(sz), "%02d", nCode);
    line.Put(3, sz);
    snprintf(sz, sizeof(sz), "%07d", nAccount);
    line.Put(5, sz);
    line.Put(12, pszOrder);
    const char side[2] = {cSide, '\0'}, cond[2] = {cCondition, '\0'};
    line.Put(17, side).Put(19, cond);
    line.Put(21, pszSymbol1);
    const char s1[2] = {cSide1, '\0'};
    line.Put(31, s1);
    snprintf(sz, sizeof(sz), "%010d", nPrice1);
    line.Put(32, sz);
    if (*pszSymbol2 != '\0') {
        line.Put(42, pszSymbol2);
        const char s2[2] = {cSide2, '\0'};
        line.Put(52, s2);
        snprintf(sz, sizeof(sz), "%010d", nPrice2);
        line.Put(53, sz);
    }
    snprintf(sz, sizeof(sz), "%04d", nQuantity);
    line.Put(63, sz);
    snprintf(sz, sizeof(sz), "%06d", nTime);
    line.Put(80, sz);
    return line;
}

// The seconds n after 09:00:00 as HHMMSS.
inline int ReportTime(int n)
{
    return (9 + n / 3600) * 10000 + (n / 60 % 60) * 100 + n % 60;
}
