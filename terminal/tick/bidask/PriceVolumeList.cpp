// CPriceVolumeList: (price, volume) entries with a last used index.
#include "PriceVolumeList.h"

#include "ovStock.h"

#include <algorithm>
#include <climits>

// A new item has no price, whereas Reset() gives it the price 0.
CPriceVolumeItem::CPriceVolumeItem() : m_nPrice(OVSTOCK_NOVALUE), m_nVolume(0) {}
CPriceVolumeItem::~CPriceVolumeItem() {}

void CPriceVolumeItem::Reset() { Set(0, 0); }

void CPriceVolumeItem::Set(INT32 nPrice, INT32 nVolume)
{
    m_nPrice = nPrice;
    m_nVolume = nVolume;
}

void CPriceVolumeItem::AddVolume(INT32 nVolume)
{
    // Summed in 64 bits and clamped, so a volume near INT_MAX stops there instead of wrapping to a
    // negative one.
    const long long v = (long long)m_nVolume + nVolume;
    m_nVolume = (INT32)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v));
}

CPriceVolumeList::CPriceVolumeList() : m_nLast(-1) {}
CPriceVolumeList::~CPriceVolumeList() {}

// The old items go and the last used index returns to -1 even when nCount is refused. The new
// slots exist but count as unused until Append(), IncLast() or SetLast() reaches them.
BOOL CPriceVolumeList::SetSize(int nCount)
{
    RemoveAll();
    if (nCount < 0 || nCount > kMaxItems)
        return FALSE;
    m_items.resize((size_t)nCount);
    return TRUE;
}

void CPriceVolumeList::RemoveAll()
{
    m_items.clear();
    m_nLast = -1;
}

CPriceVolumeItem* CPriceVolumeList::GetAt(int nIndex)
{
    return nIndex >= 0 && nIndex < GetSize() ? &m_items[(size_t)nIndex] : NULL;
}

const CPriceVolumeItem* CPriceVolumeList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSize() ? &m_items[(size_t)nIndex] : NULL;
}

// Fills the next slot made by SetSize() or Grow() and does not enlarge the list itself; returns -1
// when no slot is left.
int CPriceVolumeList::Append(INT32 nPrice, INT32 nVolume)
{
    const int i = IncLast();
    if (i >= 0)
        m_items[(size_t)i].Set(nPrice, nVolume);
    return i;
}

void CPriceVolumeList::SortByPrice()
{
    if (m_nLast < 1)
        return;
    // Just the slots up to m_nLast take part, so unused ones stay behind them. Items of equal
    // price may change order.
    std::sort(m_items.begin(), m_items.begin() + m_nLast + 1,
              [](const CPriceVolumeItem& a, const CPriceVolumeItem& b) { return a.GetPrice() < b.GetPrice(); });
}

void CPriceVolumeList::SetLast(int nIndex)
{
    m_nLast = std::max(-1, std::min(nIndex, GetSize() - 1));
}

int CPriceVolumeList::IncLast()
{
    if (m_nLast + 1 >= GetSize())
        return -1;
    return ++m_nLast;
}

// The last used index stays, so the cleared items still count as used.
void CPriceVolumeList::ClearItems(BOOL bAll)
{
    if (m_nLast < 0)
        return;
    const int nEnd = bAll ? GetSize() : m_nLast + 1;
    for (int i = 0; i < nEnd; ++i)
        m_items[(size_t)i].Reset();
}

int CPriceVolumeList::Grow(int nCount)
{
    // Written as a subtraction so that a huge nCount cannot overflow a sum.
    if (nCount < 1 || nCount > kMaxItems - GetSize())
        return -1;
    const int nFirst = GetSize();
    m_items.resize((size_t)(nFirst + nCount));
    for (int i = nFirst; i < GetSize(); ++i)
        m_items[(size_t)i].Reset();
    return nFirst;
}

void CPriceVolumeList::CopyTo(CPriceVolumeList& other) const
{
    if (&other == this)
        return;
    other.m_items = m_items;
    other.m_nLast = m_nLast;
}
