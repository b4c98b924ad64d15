// A symbol input for the K-line settings pages' tests and showcase: a few symbols known by code,
// by identifier and by display text; the search (an empty text) answers searchAnswer when set.
// Every text asked about and every indicator search is recorded.
#pragma once

#include "SymbolInputResolver.h"

#include <string>
#include <vector>

class CKnownSymbolInput : public ISymbolInputResolver
{
public:
    int Resolve(CWnd*, LPCTSTR pszText, CString& strID) override
    {
        texts.push_back(pszText);
        const CString str(pszText);
        if (str.IsEmpty() && !searchAnswer.IsEmpty())
        {
            strID = searchAnswer;
            return 1;
        }
        for (const Known& k : kKnown)
            if (!str.IsEmpty() && (str == k.pszCode || str == k.pszID || str == k.pszText))
            {
                strID = k.pszID;
                return 1;
            }
        return 0;
    }
    int GetDisplayText(LPCTSTR pszID, CString& strText) override
    {
        for (const Known& k : kKnown)
            if (CString(pszID) == k.pszID)
            {
                strText = k.pszText;
                return 1;
            }
        return 0;
    }
    // The indicator searches answer indicatorCode (and "7" as their third text).
    int SearchIndicator(int nKind, CWnd*, LPCTSTR, CString& strCode, CString&, CString& strOut3) override
    {
        kinds.push_back(nKind);
        strCode = indicatorCode;
        strOut3 = "7";
        return 1;
    }
    std::vector<std::string> texts;
    std::vector<int> kinds;
    CString searchAnswer;
    CString indicatorCode;

private:
    struct Known
    {
        const char* pszCode;
        const char* pszID;
        const char* pszText;
    };
    static constexpr Known kKnown[] = {
        {"2330", "2330.TW", "2330 台積電"}, {"TSE", "TSE.TW", "TSE 加權指數"}, {"2317", "2317.TW", "2317 鴻海"}};
};
