#pragma once
// Makes the reply parser of each posted page, lets it parse, and writes the one result
// document of the request.
#include <string>
#include <vector>

class CTSReplyParser;
class CTSResult;

class CTSDispatcher
{
public:
    CTSDispatcher();   // throws std::bad_alloc when the result cannot be made
    ~CTSDispatcher();
    CTSDispatcher(const CTSDispatcher&) = delete;
    CTSDispatcher& operator=(const CTSDispatcher&) = delete;

    // The parsers of the last request destroyed, the result cleared.
    void Reset();
    // The parser of the id, prepared, appended when bAppend; null without one.
    CTSReplyParser* CreateParser(int requestId, bool bAppend);
    // Parses a reply with a new parser of the id: 1, or 0 without a parser.
    int Dispatch(int requestId, const char* reply);
    // Every parser fills the result in creation order; the document. When a parser's reply did
    // not load as a broker reply, the code-8100 document instead: the page answered nothing the
    // host can use, as when its POST failed.
    std::string RenderResult();
    // The code-8100 document.
    std::string RenderTransportError();

    void SetPassThrough(const std::string& text) { m_strPassThrough = text; }
    CTSResult* GetResult() const { return m_pResult; }
    int GetParserCount() const { return (int)m_parsers.size(); }
    // True when a reply of this request did not load (until the next Reset).
    bool HasUnreadableReply() const { return m_bUnreadable; }

private:
    std::string WriteDocument();

    std::string m_strPassThrough;
    CTSResult* m_pResult;
    std::vector<CTSReplyParser*> m_parsers;
    bool m_bUnreadable = false;
};
