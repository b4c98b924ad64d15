// The pane clipboard (CPageClipboard): one cell's record as "OVK 1.0 Clip board Data", a block holding one
// archived string (length prefix, then the Big5 XML of a "Page" element into which the cell's
// record wrote itself, version 100). Failures are recorded through ovCommon: 20001 when the
// clipboard cannot be opened, has no data of the format or refuses it; 20003 when the data
// cannot be built or read.
#pragma once

#include <afxwin.h>

class CPaneRecord;

const UINT OVK_ERR_CLIPBOARD = 20001;
#define PANE_CLIPBOARD_FORMAT "OVK 1.0 Clip board Data"
#define PANE_CLIPBOARD_VERSION 100

// CPageClipboard: made for one copy or paste of a cell.
class CPageClipboard
{
public:
    // The registered format ("OVK 1.0 Clip board Data").
    static UINT GetFormat();
    // The size of the archived string at the start of the block (prefix and bytes) when the
    // block holds all of it; 0 when the prefix or the bytes it announces run past the block.
    static SIZE_T GetArchivedStringSize(const BYTE* pData, SIZE_T nSize);

    // The clipboard holds the pane format.
    BOOL IsAvailable() const;
    // Empties the clipboard and puts the cell's record on it; 1 when done.
    BOOL CopyPane(CPaneRecord* pRecord, CWnd* pOwner);
    // Reads the clipboard's cell into the record (left as it was unless the whole cell reads).
    // Without data of the format: 0 and nothing recorded. Data that does not read: 0, 20003
    // recorded and the clipboard emptied.
    BOOL PastePane(CPaneRecord* pRecord, CWnd* pOwner);
};
