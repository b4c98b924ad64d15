#pragma once
// The provider's two pull-reply parsers: Parser hands data replies to the provider,
// ParserPull also routes the pull-mode session replies (types 60..64) to the connection.
#include <afx.h>

class CFeedOwner;
class CPullReply;

class Parser
{
public:
    explicit Parser(CFeedOwner* owner);
    virtual ~Parser();

    // Records handled, or -1 (not "V1", refused or unknown code, no type, handler failure).
    // Codes 1 and 4 raise status 201 and 204.
    int Dispatch(CPullReply* reply, BOOL background);

protected:
    virtual int DispatchData(CPullReply* reply, int type, BOOL background);

    CFeedOwner* m_pOwner;
};

class ParserPull : public Parser
{
public:
    explicit ParserPull(CFeedOwner* owner);

protected:
    int DispatchData(CPullReply* reply, int type, BOOL background) override;
};
