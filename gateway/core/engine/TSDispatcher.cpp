#include "TSDispatcher.h"

#include "GrowBuffer.h"
#include "TSParserRegistry.h"
#include "TSReplyParser.h"
#include "TSResult.h"

CTSDispatcher::CTSDispatcher() : m_pResult(new CTSResult) {}

CTSDispatcher::~CTSDispatcher()
{
    Reset();
    delete m_pResult;
}

void CTSDispatcher::Reset()
{
    for (CTSReplyParser* parser : m_parsers)
        delete parser;
    m_parsers.clear();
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
        if (bAppend)
            m_parsers.push_back(parser);
    }
    catch (const std::bad_alloc&)
    {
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
