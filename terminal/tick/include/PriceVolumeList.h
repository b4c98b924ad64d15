#pragma once
// Volumes by price: a growable array of (price, volume) entries with the index of its last used
// entry, for the order details of the depth table.
#include <afxwin.h>

#include <vector>

// One entry: a price in the stock library's price unit (the no-value marker when unset) and a
// volume (0 when unset).
class CPriceVolumeItem
{
public:
    CPriceVolumeItem();
    virtual ~CPriceVolumeItem();
    // Price and volume 0.
    void Reset();
    void Set(INT32 nPrice, INT32 nVolume);
    // Adds to the volume, held at the 32-bit bounds.
    void AddVolume(INT32 nVolume);
    INT32 GetPrice() const { return m_nPrice; }
    INT32 GetVolume() const { return m_nVolume; }

private:
    INT32 m_nPrice;
    INT32 m_nVolume;
};

class CPriceVolumeList
{
public:
    // Most entries a list holds.
    static const int kMaxItems = 1000000;

    CPriceVolumeList();
    virtual ~CPriceVolumeList();

    int GetSize() const { return (int)m_items.size(); }
    // nCount unset entries, none used; FALSE, and the list empty, for a count below 0 or above
    // kMaxItems.
    BOOL SetSize(int nCount);
    void RemoveAll();
    // Entry nIndex; null outside the list.
    CPriceVolumeItem* GetAt(int nIndex);
    const CPriceVolumeItem* GetAt(int nIndex) const;
    // Sets the entry after the last used one and makes it the last used; its index, or -1 (and
    // nothing written) when every entry is used.
    int Append(INT32 nPrice, INT32 nVolume);
    // Sorts entries 0 to the last used by price, the smaller price first (equal prices keep no
    // particular order).
    void SortByPrice();
    // The last used index, -1 to the size - 1 (other values are held to that range).
    void SetLast(int nIndex);
    int GetLast() const { return m_nLast; }
    // The next index becomes the last used; the new index, or -1 (unchanged) when all are used.
    int IncLast();
    // Price and volume 0 in every entry (bAll) or in entries 0 to the last used; nothing while
    // none is used.
    void ClearItems(BOOL bAll);
    // Appends n entries of price 0 and volume 0; the index of the first, -1 when n is below 1
    // or the list would pass kMaxItems.
    int Grow(int nCount);
    // The other list becomes a copy of this one (entries and last used index).
    void CopyTo(CPriceVolumeList& other) const;

private:
    std::vector<CPriceVolumeItem> m_items;
    int m_nLast;
};
