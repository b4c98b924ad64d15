// The user's clipboard kept across the add-in's own use of it.
#include "ClipboardKeeper.h"

#include <string.h>

namespace
{
// Formats that are handles of other kinds than global memory, or made by the system from others.
bool Keepable(UINT format)
{
    switch (format) {
    case CF_BITMAP:
    case CF_METAFILEPICT:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_HDROP:
        return false;
    default:
        return !(format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
    }
}
} // namespace

CClipboardKeeper::CClipboardKeeper()
{
    // If the clipboard cannot be opened, m_bSaved stays false and the destructor leaves the
    // clipboard alone instead of emptying it.
    if (!OpenClipboard(nullptr)) return;
    m_bSaved = true;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        if (format == CF_BITMAP) {
            HBITMAP bmp = (HBITMAP)GetClipboardData(CF_BITMAP);
            // The clipboard owns the handle it returns, and emptying the clipboard would destroy
            // it, so a copy is kept.
            if (bmp != nullptr && m_hBitmap == nullptr) m_hBitmap = (HBITMAP)CopyImage(bmp, IMAGE_BITMAP, 0, 0, 0);
            continue;
        }
        if (!Keepable(format)) continue;
        HANDLE h = GetClipboardData(format);
        if (h == nullptr) continue;
        // GlobalSize gives the allocated size, which can exceed the size asked for, so a few
        // trailing bytes may be kept too.
        const SIZE_T size = GlobalSize(h);
        const void* p = GlobalLock(h);
        if (p == nullptr) continue;
        Item item;
        item.format = format;
        item.bytes.assign(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + size);
        GlobalUnlock(h);
        m_items.push_back(std::move(item));
    }
    CloseClipboard();
}

CClipboardKeeper::~CClipboardKeeper()
{
    if (!m_bSaved) return;
    if (!OpenClipboard(nullptr)) {
        // The bitmap copy still belongs to this object when it cannot be handed over.
        if (m_hBitmap) DeleteObject(m_hBitmap);
        return;
    }
    EmptyClipboard();
    for (const Item& item : m_items) {
        // An empty item gets one byte, because a movable block of size zero is created discarded
        // and cannot be locked.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, item.bytes.empty() ? 1 : item.bytes.size());
        if (h == nullptr) continue;
        void* p = GlobalLock(h);
        if (!item.bytes.empty()) memcpy(p, item.bytes.data(), item.bytes.size());
        GlobalUnlock(h);
        // On success the system owns the block and it must not be freed; only a refused one is
        // still ours.
        if (SetClipboardData(item.format, h) == nullptr) GlobalFree(h);
    }
    if (m_hBitmap != nullptr && SetClipboardData(CF_BITMAP, m_hBitmap) == nullptr) DeleteObject(m_hBitmap);
    CloseClipboard();
}
