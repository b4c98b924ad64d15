#pragma once
// Keeps the clipboard's contents while the add-in uses the clipboard and puts them back at its
// end: every format held in global memory, and a bitmap.
#include <windows.h>

#include <vector>

class CClipboardKeeper
{
public:
    CClipboardKeeper();
    ~CClipboardKeeper();
    CClipboardKeeper(const CClipboardKeeper&) = delete;
    CClipboardKeeper& operator=(const CClipboardKeeper&) = delete;

    int SavedCount() const { return (int)m_items.size() + (m_hBitmap ? 1 : 0); }

private:
    struct Item
    {
        UINT format;
        std::vector<BYTE> bytes;
    };
    std::vector<Item> m_items;
    HBITMAP m_hBitmap = nullptr;
    bool m_bSaved = false;
};
