// Pull-reply parsers.
#include "pull/Parser.h"

#include "base/FeedOwner.h"
#include "net/PullReply.h"

Parser::Parser(CFeedOwner* owner) : m_pOwner(owner)
{
}

Parser::~Parser()
{
}

int Parser::Dispatch(CPullReply* reply, BOOL background)
{
    if (!reply || !m_pOwner || reply->GetVersion() != "V1")
        return -1;
    int code = reply->GetCode();
    if (code == 1 || code == 4) {
        m_pOwner->RaiseSystemStatus(200 + code);
        return -1;
    }
    if (code != 0)
        return -1;
    int type = reply->GetType();
    if (type < 0)
        return -1;
    // An exception from a handler ends here as -1, so one bad reply does not unwind into the
    // calling worker. MFC throws its exceptions by pointer, which is why the first catch calls
    // Delete.
    try {
        return DispatchData(reply, type, background);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return -1;
}

int Parser::DispatchData(CPullReply* reply, int type, BOOL background)
{
    CString text = reply->GetText();
    if (background)
        return m_pOwner->OnBackProcReply(type, text);
    return m_pOwner->OnPullReply(type, text);
}

ParserPull::ParserPull(CFeedOwner* owner) : Parser(owner)
{
}

int ParserPull::DispatchData(CPullReply* reply, int type, BOOL background)
{
    // These replies go on as raw bytes with a length, and the background flag plays no part: type
    // 64 is handled here, while 65 falls through to the base class as text.
    if (type >= 60 && type <= 64) {
        int length = 0;
        const BYTE* data = reply->GetData(&length);
        return m_pOwner->OnPullControl(type, data, length);
    }
    return Parser::DispatchData(reply, type, background);
}
