#pragma once
// Handlers of the trade menu's "Other" items, created by class name for one execution each: the
// base opens its link in a new browser window, the purchase handler posts the user's identity to
// the broker's page, the certificate handler builds the certificate pages' link.
#include <afxwin.h>

struct IWebBrowser2;

// A trade menu item run by a handler: its Footer (service setting number), handler class, Param.
struct MenuHandlerRecord
{
    int nFooter = -1;
    CRuntimeClass* pClass = NULL;
    CString strParam;
};

class CMenuCustomHandler : public CWnd
{
    DECLARE_DYNCREATE(CMenuCustomHandler)
public:
    // TRUE when a browser navigation was started.
    virtual BOOL Execute(LPCTSTR pszLink, LPCTSTR pszServiceId, const MenuHandlerRecord* pRecord);
};

class CMenuPurchaseHandler : public CMenuCustomHandler
{
    DECLARE_DYNCREATE(CMenuPurchaseHandler)
public:
    BOOL Execute(LPCTSTR pszLink, LPCTSTR pszServiceId, const MenuHandlerRecord* pRecord) override;

protected:
    // Headers and encrypted body of the request for the user's name and password; FALSE when the
    // encryption fails (nothing is then opened).
    virtual BOOL BuildRequest(const CString& strUser, const CString& strPassword, CString& strHeaders,
                              CString& strBody, int& nLength);
};

class CMenuCAHandler : public CMenuCustomHandler
{
    DECLARE_DYNCREATE(CMenuCAHandler)
public:
    BOOL Execute(LPCTSTR pszLink, LPCTSTR pszServiceId, const MenuHandlerRecord* pRecord) override;

    // The validation value of a certificate footer (7001, 7005, 7006) for an identity at a time.
    static CString MakeValidationValue(int nFooter, LPCTSTR pszIdentity, const SYSTEMTIME& now);
    // MD5 of the text's bytes as 32 lower-case hex digits; FALSE when it cannot be computed.
    static BOOL Md5Hex(LPCSTR pszText, CString& strHex);
    // The template's "%s" places take the values in order ("%%" is a percent sign); any other
    // percent sequence stays as it is and missing values are empty.
    static CString FillTemplate(LPCTSTR pszTemplate, const CString* pValues, int nValues);
    // Divisor and modulus of the 7005/7006 value: "CACodeDivisor" and "CACodeModulus" in
    // "Setting" of the user's store, else the machine's, else 7 and 1000000.
    static void GetCodeFactors(LONGLONG& nDivisor, LONGLONG& nModulus);
};
