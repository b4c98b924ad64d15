#pragma once
// CTADataSeries: one window of per-bar data of the chart engine: the price bars (layout 0) or the
// records of one indicator data type of the data service, aligned bar by bar to the price bars.
// The buffer holds first + slots elements: first warm-up elements, then count loaded ones, then
// empty slots at the right edge.
#include <afx.h>

class CStockKey;

class CTALayoutHolder;

class CTADataSeries
{
public:
    enum { LAYOUT_COUNT = 7 };

    // The source (nCapacity elements) is copied when given. Throws std::bad_alloc when the buffer
    // cannot be had; nothing is kept then.
    CTADataSeries(int nType, LPCSTR pszParam, int nCapacity, int nLayout, int nSlots, int nCount, int nFirst,
                  const void* pSource);
    virtual ~CTADataSeries();
    CTADataSeries(const CTADataSeries&) = delete;
    CTADataSeries& operator=(const CTADataSeries&) = delete;

    int GetType() const { return m_nType; }
    CString GetParamText() const { return m_strParam; }
    int GetLayout() const { return m_nLayout; }
    int GetSlotCount() const { return m_nSlots; }
    // count: the slot, counted from first, at which the empty right margin starts.
    int GetStartIndex() const { return m_nCount; }
    int GetFirstIndex() const { return m_nFirst; }
    // first + count: one past the last loaded element.
    int GetEndIndex() const { return m_nFirst + m_nCount; }
    int GetCapacity() const { return m_nFirst + m_nSlots; }
    void SetWindow(int nSlots, int nCount, int nFirst);
    // The buffer of the active layout; null for an unknown layout.
    void* GetBuffer() const;
    int GetElementSize() const { return ElementSize(m_nLayout); }
    // Copies element nIndex; the element size, or -1 for an index outside the buffer or a
    // destination smaller than the element (nothing is copied then).
    int GetElement(int nIndex, void* pDest, int nDestSize) const;

    // Brings the newest element up to date from today's instant values (day and longer charts).
    BOOL RefreshInstant(CStockKey* pKey);
    // Asks the library to refresh its minute data of the type (tick and minute charts); 0 for
    // an invalid key or a type without minute data.
    BOOL RefreshMinuteData(CStockKey* pKey, int nFreq);

    // Stable insertion sorts of pointer arrays by an int32 key: SortByKey by the record's first
    // field (offset 0), SortByKeyB by its second (offset 4), SortByKeyC by its third (offset 8).
    static void SortByKey(CPtrArray& arr);
    static void SortByKeyB(CPtrArray& arr);
    static void SortByKeyC(CPtrArray& arr);

    // Bytes per element of a layout (4 for an unknown one).
    static int ElementSize(int nLayout);

private:
    int m_nType;
    CString m_strParam;
    int m_nCapacity;
    int m_nLayout;
    int m_nSlots;
    int m_nCount;
    int m_nFirst;
    void* m_pBuffer;
    CTALayoutHolder* m_pHolders[LAYOUT_COUNT];
};
