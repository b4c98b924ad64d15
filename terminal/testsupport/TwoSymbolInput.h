// A symbol input for the settings pages' tests: it knows 2330 ("2330 TSMC") and the Taiex
// ("TSE Taiex") by code or display text in any letter case and resolves nothing else; the search
// (an empty text) answers the search symbol when one is given, else it is cancelled. It records
// every text it was asked.
#pragma once

#include "SymbolInputResolver.h"

#include <string>
#include <vector>

class CTwoSymbolInput : public ISymbolInputResolver
{
public:
    explicit CTwoSymbolInput(LPCTSTR pszSearchAnswer = "") : searchAnswer(pszSearchAnswer) {}

    int Resolve(CWnd*, LPCTSTR pszText, CString& strID) override
    {
        asked.push_back(pszText);
        const CString strText(pszText);
        if (strText.IsEmpty() && !searchAnswer.IsEmpty())
            strID = searchAnswer;
        else if (strText.CompareNoCase("2330") == 0 || strText.CompareNoCase("2330 TSMC") == 0)
            strID = "2330.TW";
        else if (strText.CompareNoCase("TSE") == 0 || strText.CompareNoCase("TSE Taiex") == 0)
            strID = "TSE.TW";
        else
            return 0;
        return 1;
    }
    int GetDisplayText(LPCTSTR pszID, CString& strText) override
    {
        const CString strID(pszID);
        if (strID == "2330.TW")
            strText = "2330 TSMC";
        else if (strID == "TSE.TW")
            strText = "TSE Taiex";
        else
            return 0;
        return 1;
    }
    std::vector<std::string> asked;
    CString searchAnswer;
};
