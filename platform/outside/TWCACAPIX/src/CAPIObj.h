#pragma once
// The CA component's object.
#include <ComDispatch.h>
#include <ComObject.h>

#include <wincrypt.h>

#include <string>

#include "TWCACAPIXLib.h"

class CCAPIObj : public CComObjectRoot, public CComDispatchTypeInfo
{
public:
    CCAPIObj();
    ~CCAPIObj();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

private:
    long Load(const std::string& path, const std::string& password);
    std::string Sign(const std::string& data, long detached, long flags);
    long Import(const std::string& data);
    long Export(const std::string& path, const std::string& signerID, long flags);
    long ChangePassword(const std::string& path);
    void Unload();
    long Fail(long code, const std::string& message);
    // A password from prompt 25, or new password from prompt 26 (with its confirmation and the
    // length rule); false when cancelled (the error is recorded).
    bool AskPassword(std::string* pPassword);
    bool AskNewPassword(std::string* pPassword);
    std::string Detail(DISPID id) const;

    long m_nError = 0;
    std::string m_strError;
    std::string m_strPromptCaption = "憑證密碼";
    std::string m_strPrompt = "請輸入憑證密碼";
    std::string m_strNewCaption = "變更憑證密碼";
    std::string m_strNewPrompt = "請輸入新的憑證密碼";
    std::string m_strConfirmPrompt = "請確認新的憑證密碼";
    long m_nMinLength = 0;
    long m_nMaxLength = 0;
    std::string m_strChangedFile;
    HCERTSTORE m_hLoaded = NULL;
    PCCERT_CONTEXT m_pCert = NULL;
};

// A certificate of the store whose subject names the signer ID (a CN or serialNumber value) or
// whose serial number (hex) is the signer ID, and that has a private key; null for none.
PCCERT_CONTEXT FindSignerCertificate(HCERTSTORE hStore, const std::string& signerID);
