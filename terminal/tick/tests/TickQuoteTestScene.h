// What the quote detail's and the order book's tests share: a colour scheme with a distinct
// colour per entry, quote headers edited in the scripted feed, broker quote records.
#pragma once

#include "ColorSet.h"
#include "DibCanvas.h"
#include "TickTestPane.h"

#include <cstring>
#include <functional>

inline CColorSet& SceneColors()
{
    static CColorSet s_colors;
    return s_colors;
}

inline CColorSet* LookUpSceneColors(CWnd*)
{
    return &SceneColors();
}

// Installs the scheme as the frame's colour set while it lives.
class CSceneScheme
{
public:
    CSceneScheme()
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            SceneColors().m_colors[n] = SceneColor(n);
        SetFrameColorSetLookup(LookUpSceneColors);
    }
    ~CSceneScheme() { SetFrameColorSetLookup(NULL); }
};

// Edits a symbol's type-2 quote header in the feed.
inline void EditHeader2(CScriptedStockFeed& feed, const char* id, const std::function<void(RTHeader2&)>& edit)
{
    std::vector<BYTE>& q = feed.quotes[id];
    RTHeader2 h;
    memcpy(&h, q.data(), sizeof(h));
    edit(h);
    memcpy(q.data(), &h, sizeof(h));
}

// A symbol with a quote header of another type (its record zeroed but for what edit sets).
template <class H>
void AddHeaderSymbol(CScriptedStockFeed& feed, const char* id, int nType, int nHeaderType,
                     const std::function<void(H&)>& edit)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[id];
    s.nSymbolType = nType;
    s.nHeaderType = nHeaderType;
    s.nHeaderSize = (int)sizeof(H);
    H h;
    memset(&h, 0, sizeof(h));
    edit(h);
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[id] = std::vector<BYTE>(p, p + sizeof(h));
    feed.AddList(id, 1, 1, sizeof(ScriptedTradeTick));
}

#pragma pack(push, 1)
// A broker quote record (tick type 27): side, broker ID, price, size.
struct BrokerTick
{
    char side;
    char id[12];
    INT32 price;
    INT32 size;
};
#pragma pack(pop)
static_assert(sizeof(BrokerTick) == 21, "broker quote record");

inline BrokerTick Broker(char side, const char* id, INT32 price, INT32 size)
{
    BrokerTick t;
    memset(&t, ' ', sizeof(t));
    t.side = side;
    memcpy(t.id, id, strlen(id));
    t.price = price;
    t.size = size;
    return t;
}
