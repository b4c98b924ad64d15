// The headline window of a user entitled to CNA (no login service here): its cache list takes
// CNA's headlines.
#pragma once

#include "TickNewsWnd.h"

class CEntitledNewsWnd : public CTickNewsWnd
{
public:
    // The history stand-in's headlines name their symbols elsewhere than in their text: notified
    // ones pass by provider and date only.
    void PassAnySymbol() { m_filter.SetFilterBySymbol(FALSE); }

protected:
    BOOL FillNewsFilter(CNewsFilter* pFilter) override
    {
        if (!CTickNewsWnd::FillNewsFilter(pFilter))
            return FALSE;
        pFilter->m_arrProviders.RemoveAll();
        pFilter->m_arrProviders.Add("CNA");
        return TRUE;
    }
};
