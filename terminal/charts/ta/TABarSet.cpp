/*
 * Turns a list of bar records into parallel arrays, one per field, and hands them out as a view of
 * raw pointers. Assign must run first for the view to hold bars; the set keeps owning the arrays,
 * so the view must not outlive it.
 */
#include "TABarSet.h"

CTABarSet::CTABarSet() : m_nAnchor(0)
{
}

void CTABarSet::Assign(const CTABarRecord* const* ppBars, int nCount, INT32 nAnchor)
{
    if (ppBars == NULL || nCount < 0)
        nCount = 0;
    const size_t n = (size_t)nCount;
    // The arrays all get the same length and are zeroed first, which is what a null record leaves
    // at its index.
    for (auto* v : {&m_date, &m_time, &m_open, &m_high, &m_low, &m_close})
        v->assign(n, 0);
    m_volume.assign(n, 0.0);
    for (auto& e : m_extra)
        e.assign(n, 0.0);
    m_nAnchor = nAnchor;
    for (size_t i = 0; i < n; ++i)
    {
        const CTABarRecord* p = ppBars[i];
        if (p == NULL)
            continue;
        m_date[i] = p->GetDate();
        m_time[i] = p->GetTime();
        m_open[i] = p->GetOpen();
        m_high[i] = p->GetHigh();
        m_low[i] = p->GetLow();
        m_close[i] = p->GetClose();
        m_volume[i] = p->GetVolume();
        for (int k = 0; k < 4; ++k)
            m_extra[k][i] = p->GetExtra(k);
    }
}

TABarView CTABarSet::GetView() const
{
    TABarView v = {};
    v.nCount = GetCount();
    v.pDate = m_date.data();
    v.pTime = m_time.data();
    v.pOpen = m_open.data();
    v.pHigh = m_high.data();
    v.pLow = m_low.data();
    v.pClose = m_close.data();
    v.pVolume = m_volume.data();
    for (int k = 0; k < 4; ++k)
        v.pExtra[k] = m_extra[k].data();
    v.nAnchor = m_nAnchor;
    return v;
}
