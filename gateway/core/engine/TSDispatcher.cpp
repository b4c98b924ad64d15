/*
 * Turns the broker replies of one request into one XML document: Dispatch makes a parser by
 * request id and lets it parse, and RenderResult has the kept parsers fill a shared result. One
 * unreadable reply replaces the whole document by the error document. Reset belongs between
 * requests, as parsers and the unreadable flag otherwise carry over.
 */
#include "TSDispatcher.h"

#include <cstring>

#include "GrowBuffer.h"
#include "TSLog.h"
#include "TSParserRegistry.h"
#include "TSReplyParser.h"
#include "TSResult.h"

CTSDispatcher::CTSDispatcher() : m_pResult(new CTSResult) {}

CTSDispatcher::~CTSDispatcher()
{
    Reset();
    delete m_pResult;
}

// The pass-through text is kept; a request with another text must set it before Dispatch.
void CTSDispatcher::Reset()
{
    for (CTSReplyParser* parser : m_parsers)
        delete parser;
    m_parsers.clear();
    m_bUnreadable = false;
    m_pResult->Clear();
}

CTSReplyParser* CTSDispatcher::CreateParser(int requestId, bool bAppend)
{
    CTSReplyParser* parser = nullptr;
    try
    {
        parser = CTSParserRegistry::Instance().Create(requestId);
        if (parser == nullptr)
            return nullptr;
        parser->Prepare();
        // A parser that is not appended belongs to the caller, since Reset deletes only those in
        // the list.
        if (bAppend)
            m_parsers.push_back(parser);
    }
    catch (const std::bad_alloc&)
    {
        // The parser is not in the list yet if Prepare or push_back threw; if Create threw, it is
        // still null and this does nothing.
        delete parser;
        return nullptr;
    }
    return parser;
}

int CTSDispatcher::Dispatch(int requestId, const char* reply)
{
    CTSReplyParser* parser = CreateParser(requestId, true);
    if (parser == nullptr)
        return 0;
    parser->SetPassThrough(m_strPassThrough);
    parser->Parse(reply != nullptr ? reply : "");
    if (parser->IsReplyUnreadable()) {
        m_bUnreadable = true;
        TSLog()(4).Write("Reply of request %d is no broker reply (%u bytes)\n", requestId,
                         unsigned(reply != nullptr ? strlen(reply) : 0));
    }
    return 1;
}

std::string CTSDispatcher::WriteDocument()
{
    CGrowBuffer buffer(1024, 1024);
    m_pResult->WriteXml(buffer);
    return std::string(buffer.GetData(), (size_t)buffer.GetLength());
}

std::string CTSDispatcher::RenderResult()
{
    if (m_bUnreadable)
        return RenderTransportError();
    for (CTSReplyParser* parser : m_parsers)
        parser->Fill(m_pResult);
    return WriteDocument();
}

std::string CTSDispatcher::RenderTransportError()
{
    m_pResult->Clear();
    m_pResult->SetCode(8100);
    return WriteDocument();
}
