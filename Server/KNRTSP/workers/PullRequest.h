#pragma once
// A pull request: a named, numbered fetch with its parameters, as queued for the pull workers.
#include <afx.h>
#include <afxcoll.h>

class CPullRequest : public CObject
{
    DECLARE_DYNAMIC(CPullRequest)

public:
    CPullRequest();
    CPullRequest(LPCTSTR name, int kind, const CStringArray& params);
    ~CPullRequest() override;

    // Names equal ignoring case, same kind, same parameter count, same reserved flag and
    // every parameter equal ignoring case.
    BOOL IsEqual(const CPullRequest& other) const;
    // The first two values that tie a request to one symbol (ID, exchange): of a kind-1
    // request whose parameter is exactly one ";" entry, that entry's "," values; of a kind-2
    // request, its first parameter's "," values. 0 when the request yields none.
    int GetSymbolKey(CString& first, CString& second) const;
    BOOL ConcernsSameSymbol(const CPullRequest& other) const;

    CString m_strName;      // "v1" data pulls, "V1" pull-mode session requests
    int m_nKind;
    CStringArray m_params;
    INT32 m_bReserved;      // always 0
    INT32 m_bViaHost2;      // request of the pull-mode connection
    INT32 m_bLast;          // background worker: last request of its batch
};
