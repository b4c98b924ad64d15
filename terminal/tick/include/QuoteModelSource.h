// CQuoteModelSource: a row model as the quote cells read it: rows by list index, with the bar
// fields' extremes.
#pragma once

#include "BidAskRowSource.h"
#include "QuoteRowModel.h"

class CQuoteModelSource : public CBidAskRowSource
{
public:
    explicit CQuoteModelSource(CQuoteRowModel* pModel) : m_pModel(pModel)
    {
        if (pModel)
        {
            m_levelRange.Set(pModel->m_nRatioMax, pModel->m_nRatioMin);
            m_balanceRange.Set(pModel->m_nChangeMax, pModel->m_nChangeMin);
        }
    }
    int GetCellText(int nRow, int nField, CString& strText) override
    {
        return m_pModel ? m_pModel->GetCellText(nRow, nField, strText) : QUOTECELL_NOVALUE;
    }
    void GetCellFlags(int nRow, int nField, int& nFlag1, int& nFlag2) override
    {
        nFlag1 = m_pModel ? m_pModel->IsCellChanged(nRow, nField) : QUOTECELL_NOVALUE;
        nFlag2 = m_pModel ? m_pModel->GetShowChange(nRow, nField) : QUOTECELL_NOVALUE;
    }

private:
    CQuoteRowModel* m_pModel;
};
