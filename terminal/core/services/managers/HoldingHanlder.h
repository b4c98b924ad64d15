#pragma once
// The holding handlers of a trade service: one per account, by account kind (1 domestic,
// 2 futures and options, 3 Hong Kong); each queries its account's holdings for the last
// trading date of its market and stores them in the login service.
#include <windows.h>

#include <KRProxy2.h>

class CTradeSvcOvc2;

class CHoldingHanlder
{
public:
    // The account block holds the trading password; it is wiped with the handler.
    CHoldingHanlder(CTradeSvcOvc2* pService, int nKind, const KRP_ACCOUNT_BLOCK* pBlock);
    virtual ~CHoldingHanlder();

    virtual BOOL Update(HANDLE hStop, int* pRunning) = 0;
    int GetKind() const { return m_nKind; }

    // The handler of an account kind; null for a kind without one.
    static CHoldingHanlder* Create(CTradeSvcOvc2* pService, int nKind, const KRP_ACCOUNT_BLOCK* pBlock);

protected:
    // What tells the three handlers apart.
    struct Traits
    {
        int nMarketKey;
        LPCSTR pszPrefix;       // of every log line
        LPCSTR pszTypedResult;  // named when the typed result fails
        BOOL bLogNoDate;        // the last date 0 is logged
        BOOL bLogNoAccount;     // a block the request refuses is logged
    };
    BOOL UpdateWith(const Traits& traits, HANDLE hStop, int* pRunning);

    KRP_ACCOUNT_BLOCK m_block;
    CTradeSvcOvc2* m_pService;
    int m_nKind;
};

class CHoldingHanlderTW : public CHoldingHanlder
{
public:
    CHoldingHanlderTW(CTradeSvcOvc2* pService, const KRP_ACCOUNT_BLOCK* pBlock) : CHoldingHanlder(pService, 1, pBlock) {}
    BOOL Update(HANDLE hStop, int* pRunning) override;
};

class CHoldingHanlderTFX : public CHoldingHanlder
{
public:
    CHoldingHanlderTFX(CTradeSvcOvc2* pService, const KRP_ACCOUNT_BLOCK* pBlock) : CHoldingHanlder(pService, 2, pBlock) {}
    BOOL Update(HANDLE hStop, int* pRunning) override;
};

class CHoldingHanlderHK : public CHoldingHanlder
{
public:
    CHoldingHanlderHK(CTradeSvcOvc2* pService, const KRP_ACCOUNT_BLOCK* pBlock) : CHoldingHanlder(pService, 3, pBlock) {}
    BOOL Update(HANDLE hStop, int* pRunning) override;
};
