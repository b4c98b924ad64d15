#pragma once
// Where the reply parsers of the broker pages make themselves known: one maker per request id.
// The dispatcher creates parsers only through it, so the engine knows no parser family. Each
// family registers its makers from a function of its own, which the library's entry calls once
// before the first request; an id without a maker has no parser.
#include <map>
#include <mutex>

class CTSReplyParser;

// Makes a new parser for the request id (null when it cannot).
typedef CTSReplyParser* (*TSParserMaker)(int requestId);

class CTSParserRegistry
{
public:
    // The library's one registry.
    static CTSParserRegistry& Instance();

    // Sets the maker of an id, replacing an earlier one; a null maker removes it.
    void Register(int requestId, TSParserMaker maker);
    void Unregister(int requestId) { Register(requestId, nullptr); }
    bool IsRegistered(int requestId) const;
    // A new parser of the id; null without a maker, or when the maker gives none.
    CTSReplyParser* Create(int requestId) const;

private:
    CTSParserRegistry() = default;

    mutable std::mutex m_lock;
    std::map<int, TSParserMaker> m_makers;
};
