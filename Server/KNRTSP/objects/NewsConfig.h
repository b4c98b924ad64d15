#pragma once
// Configuration of the news objects (the News element of the feed configuration) and the
// signature of it that every news object file starts with.
#include <afx.h>
#include <afxcoll.h>
#include <msxml2.h>

class CFeedOwner;
class CNewsStore;
class CNewsItemConfig;

// Widths of the field lists in the signature (NUL-padded text).
#define RT_NEWS_HEADEREX_BYTES 64
#define RT_NEWS_TICKEX_BYTES 16
#define RT_NEWS_MAX_TICKS 16

class CNewsTickConfig
{
public:
    CNewsTickConfig(CFeedOwner* owner, CNewsItemConfig* item);
    int Load(IXMLDOMElement* element);
    BOOL Equals(const CNewsTickConfig& other) const;
    // Tick type (int32) and TickEx (16 bytes); 1, or 0 when the stream fails.
    int Serialize(CFile* file, BOOL load);

    CFeedOwner* m_pOwner;
    CNewsItemConfig* m_pItem;
    INT32 m_nTickType;      // -1 until loaded
    CUIntArray m_tickEx;
};

class CNewsItemConfig
{
public:
    CNewsItemConfig(CFeedOwner* owner, CNewsStore* store);
    ~CNewsItemConfig();
    int Load(IXMLDOMElement* element);

    int GetTickCount() const { return (int)m_ticks.GetSize(); }
    CNewsTickConfig* GetTick(int index) const;
    // Adds a tick without a document.
    CNewsTickConfig* AddTick(int tickType);
    void RemoveTicks();

    BOOL Equals(const CNewsItemConfig& other) const;
    // Writes or reads the signature; reading replaces the ticks. 1, or 0 when the stream
    // fails or holds an impossible tick count.
    int Serialize(CFile* file, BOOL load);

    CFeedOwner* m_pOwner;
    CNewsStore* m_pStore;
    CString m_strList;
    INT32 m_nHeaderType;    // -1 until loaded
    CUIntArray m_headerEx;
    CPtrArray m_ticks;      // CNewsTickConfig*

private:
    CNewsItemConfig(const CNewsItemConfig&) = delete;
    CNewsItemConfig& operator=(const CNewsItemConfig&) = delete;
};

// Field numbers joined by ',' / read back from such a text.
CString RTJoinFields(const CUIntArray& fields);
void RTSplitFields(LPCTSTR text, CUIntArray& fields);
