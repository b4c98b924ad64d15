// A pane's settings sheet shown modeless over a showcase on a copy of the pane's settings
// ("sheet [page]" of the tick, indicator-bar and breadth showcases), and the symbol input the
// tick sheet's symbol edit shows its symbol with ("code name" from the symbol table).
#pragma once

#include <afxwin.h>

#include <memory>
#include <stdlib.h>
#include <string.h>

#include "FontMgr.h"
#include "ModePropertySheet.h"
#include "QuoteDataMgr.h"
#include "SymbolInputResolver.h"
#include "ovSymbol.h"

class CShowcaseSymbolInput : public ISymbolInputResolver
{
public:
    int Resolve(CWnd*, LPCTSTR pszText, CString& strID) override
    {
        strID = pszText;
        return strID.IsEmpty() ? 0 : 1;
    }
    int GetDisplayText(LPCTSTR pszID, CString& strText) override
    {
        CString strCode(pszID), strName;
        CQuoteDataMgr* pData = GetQuoteDataMgr();
        if (pData == NULL || !pData->LookUpSymbolString(OVSYM_FIELD_TITLE, pszID, "", strName) || strName.IsEmpty())
            return 0;
        const int nDot = strCode.Find('.');
        if (nDot > 0)
            strCode = strCode.Left(nDot);
        strText.Format("%s %s", (LPCTSTR)strCode, (LPCTSTR)strName);
        return 1;
    }
};

// The page of "sheet [page]" on the command line; -1 without it.
inline int ShowcaseSheetPage(LPCTSTR pszCmdLine)
{
    if (pszCmdLine == NULL || strncmp(pszCmdLine, "sheet", 5) != 0)
        return -1;
    return atoi(pszCmdLine + 5);
}

// The installed faces of the sheets' face lists, as the program's start reads them.
inline void LoadShowcaseFaceNames()
{
    if (GetFontMgr().GetFaceNames().IsEmpty())
        GetFontMgr().SetFaceNames(NULL);
}

// The sheet a showcase shows over its pane; closed at the program's end.
class CShowcaseSheet
{
public:
    // The sheet over a copy of the settings, made modeless on the page.
    template <class TSheet, class TData> void Show(CWnd* pParent, const TData* pData, int nPage)
    {
        LoadShowcaseFaceNames();
        std::unique_ptr<TSheet> pSheet(new TSheet(pParent));
        if (pData != NULL)
        {
            pSheet->GetData().CopyFontSettings(*pData);
            pSheet->GetData().CopyFrom(*pData);
        }
        if (!pSheet->Create(pParent))
            return;
        pSheet->SetActivePage(nPage);
        m_pSheet.reset(pSheet.release());
    }
    CModePropertySheet* Get() const { return m_pSheet.get(); }
    void Close()
    {
        if (m_pSheet && m_pSheet->GetSafeHwnd() != NULL)
            m_pSheet->DestroyWindow();
        m_pSheet.reset();
    }

private:
    std::unique_ptr<CModePropertySheet> m_pSheet;
};
