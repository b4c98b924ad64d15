#pragma once
// Where the reply parsers of the broker pages make themselves known: one maker per request id.
// The dispatcher creates parsers only through it, so the engine knows no parser family. Each
// family registers its makers from a function of its own, which the library's entry calls once
// before the first request; an id without a maker has no parser.
#include <cstddef>
#include <map>
#include <mutex>

class CTSReplyParser;

// Makes a new parser for the request id (null when it cannot).
typedef CTSReplyParser* (*TSParserMaker)(int requestId);

// The maker of a parser class that needs nothing but itself.
template <class TParser>
CTSReplyParser* TSMakeParser(int)
{
    return new TParser;
}

// One row of a family's table of makers.
struct TSParserEntry
{
    int id;
    TSParserMaker maker;
};

class CTSParserRegistry
{
public:
    // The library's one registry.
    static CTSParserRegistry& Instance();

    // Sets the maker of an id, replacing an earlier one; a null maker removes it.
    void Register(int requestId, TSParserMaker maker);
    void Unregister(int requestId) { Register(requestId, nullptr); }
    // Sets, or removes, every maker of a family's table.
    template <std::size_t N>
    void Register(const TSParserEntry (&table)[N])
    {
        for (const auto& e : table)
            Register(e.id, e.maker);
    }
    template <std::size_t N>
    void Unregister(const TSParserEntry (&table)[N])
    {
        for (const auto& e : table)
            Unregister(e.id);
    }
    bool IsRegistered(int requestId) const;
    // A new parser of the id; null without a maker, or when the maker gives none.
    CTSReplyParser* Create(int requestId) const;

private:
    CTSParserRegistry() = default;

    mutable std::mutex m_lock;
    std::map<int, TSParserMaker> m_makers;
};
