#pragma once
// The broker gateway plug-in as its host sees it: the one export GetTSObject hands out the
// plug-in object, driven through the seven slots of ITSPlugin. Texts are zero-terminated Big5
// byte strings; no C++ library object crosses this boundary.
#include <windows.h>

#include <stdint.h>

// A list of texts, owned by the caller and only read.
struct TSTextList
{
    int32_t count;
    const char* const* texts;
};

// An ordered list of records, each a list of texts; owned by the caller and only read.
struct TSRecordList
{
    int32_t count;
    const TSTextList* records;
};

// Plain virtual slots, no reference counting, no interface query. The slot order is fixed.
struct ITSPlugin
{
    // 0: frees the engine; Request and SetUserInfo give 0 until a later Init.
    virtual void Close() = 0;
    // 1: copies the broker code with its terminator into buffer; 0 for a null buffer.
    virtual int GetBrokerCode(char* buffer) = 0;
    // 2: copies the display name with its terminator into buffer; 0 for a null buffer.
    virtual int GetDisplayName(char* buffer) = 0;
    // 3: reads the init document (TSInitData); 1 or 0.
    virtual int Init(const char* initDocument) = 0;
    // 4: proxy address, proxy bypass list and two further texts; 0 without an engine.
    virtual int SetUserInfo(const char* proxy, const char* proxyBypass, const char* text3,
                            const char* text4) = 0;
    // 5: one host request. *out receives the zero-terminated result document in CoTaskMemAlloc
    // memory that the host frees with CoTaskMemFree. 1 success, 2 follow-up request, 0 failure.
    virtual int Request(int market, int function, const TSTextList* user,
                        const TSTextList* signature, const TSRecordList* parameters,
                        char** out) = 0;
    // 6: the broker's logo; the caller owns the bitmap (NULL when it cannot be loaded).
    virtual HBITMAP GetLogo() = 0;
};

extern "C" {
// Hands out the one plug-in object: 1, or 0 for a null pointer.
int __cdecl GetTSObject(ITSPlugin** plugin);
}
