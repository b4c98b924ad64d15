// CPageRecord: one page as it is kept in a page file: its size, flags and up to 32 cell
// records, saved as the root element "Page" (Version 104, read 100 to 104) with a checksum.
#pragma once

#include <afxwin.h>

#include "PaneRecord.h"

class CArea;
class IPropNode;

#define PAGE_MAX_PANES 32
#define PAGE_VERSION 104
#define PAGE_MIN_VERSION 100

class CPageRecord
{
public:
    // Size 0 x 0, flags 0, no cells, active 0.
    CPageRecord();
    // Size, flags, active, cell count and copies of the cells (positions left null when a
    // copy cannot be made).
    CPageRecord(const CPageRecord& src);
    // As the copy: cells on both sides are assigned, surplus ones deleted, missing ones copied.
    CPageRecord& operator=(const CPageRecord& src);
    virtual ~CPageRecord();

    // The "Page" element. Load fills the record only when the whole element reads; both throw
    // a long (E_FAIL) on failure. A system page is loaded unlocked and without checksum.
    BOOL Load(IPropNode* pPage, BOOL bAsSystemPage);
    BOOL Save(IPropNode* pPage);
    // The stored checksum equals the one of the element's text (always for a system page or
    // while the application does not check).
    BOOL VerifyChecksum(IPropNode* pPage);

    // A page file: the Big5 declaration and the "Page" element, written through a temporary
    // file. Load answers 0 (record unchanged) for a file that does not read.
    BOOL SaveFile(LPCTSTR pszPath);
    BOOL LoadFile(LPCTSTR pszPath, BOOL bAsSystemPage);

    // One new cell per cell of the geometry (mode 0); size and cell count from it.
    void InitFromArea(const CArea& area);
    void ClearInitFlags();
    // Refused at 32 cells. -1 appends; a position inserts there. The page takes the record.
    BOOL AddPane(int nPos, CPaneRecord* pPane);
    void RemovePane(int nPos);
    // Whether the record is one of this page's cells.
    BOOL HasPane(const CPaneRecord* pPane) const;
    void RemoveAllPanes();
    BOOL IsSingleEmpty() const;
    // The lowest group 0-8 no cell uses; -1 when all are used.
    int FindFreeSyncID() const;
    // A group only one cell has is cleared.
    void ClearLoneSyncIDs();

    int m_cx;
    int m_cy;
    int m_nSystem;
    int m_nPaneCount;
    int m_nActive;
    int m_nLocked;
    CPaneRecord* m_pPanes[PAGE_MAX_PANES];
    int m_nZoom;
    int m_nInherit;

private:
    void CopyFields(const CPageRecord& src);
    void ReadElement(IPropNode* pPage, BOOL bAsSystemPage);
};

// The checksum of a page element's text: everything after the first ">" (the start tag is not
// covered); blanks and quotes are skipped; the other bytes, as signed chars, are XORed into
// a 32-bit value at byte positions 0-3 in turn. "%04x"; empty for a text without ">".
CString ComputePageChecksum(LPCTSTR pszXml);
