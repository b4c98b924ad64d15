#pragma once
// The test server's object: an automation interface answered through the type library, a
// raw-buffer interface, sinks kept in the Global Interface Table, free-threaded marshaler.
#include "ovkcom.h"
#include "OvkComTest.h"
#include "OvkComTestBuffer.h"
#include <map>
#include <mutex>

// Identity of the test server (the class id and ProgID it registers).
extern const CLSID CLSID_OvkComTestServer;
#define OVKCOM_TEST_CLSID_TEXT "05FB7B62-F61A-4B6A-9F31-626E08CCA9E4"
#define OVKCOM_TEST_PROGID "OvkComTest.Server"
#define OVKCOM_TEST_SCRIPT_ID 101

class CComTestObject : public CComObjectRoot,
                       public CComDispatchImpl<IOvkComTest>,
                       public IOvkComTestBuffer
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOvkComTest, ComVia<IDispatch, IOvkComTest>, IOvkComTestBuffer>(
            this, riid, ppv);
    }
    HRESULT FinalConstruct();
    void FinalRelease();

    // IOvkComTest
    STDMETHOD(Add)(LONG a, LONG b, LONG* sum) override;
    STDMETHOD(Echo)(BSTR text, BSTR* result) override;
    STDMETHOD(Advise)(IOvkComTestSink* sink, LONG* cookie) override;
    STDMETHOD(Unadvise)(LONG cookie) override;
    STDMETHOD(FireLater)(LONG value, LONG delayMs) override;
    STDMETHOD(get_ProcessId)(LONG* pid) override;
    STDMETHOD(get_InstanceId)(LONG* id) override;
    STDMETHOD(get_Tag)(LONG* tag) override;
    STDMETHOD(put_Tag)(LONG tag) override;
    STDMETHOD(GetBytes)(LONG count, VARIANT* data) override;
    STDMETHOD(SumBytes)(VARIANT data, LONG* sum) override;
    STDMETHOD(Quit)() override;

    // IOvkComTestBuffer
    STDMETHOD(Fill)(LONG cb, BYTE* buf) override;
    STDMETHOD(Checksum)(LONG cb, const BYTE* buf, ULONG* sum) override;

    // The bytes Fill writes, and the checksum of a buffer.
    static BYTE FillByte(LONG i) { return (BYTE)(i * 7 + 1); }
    static ULONG ChecksumOf(const BYTE* buf, size_t cb);

    // Objects alive in this process, and how many were ever made.
    static LONG LiveCount();
    static LONG FinalReleaseCount();

    LONG InstanceId() const { return m_instanceId; }
    // The event Quit sets (the server's); without one Quit is refused.
    static void SetQuitEvent(HANDLE h);

private:
    static DWORD WINAPI FireThread(void* param);
    void FireNow(LONG value);

    LONG m_instanceId = 0;
    volatile LONG m_tag = 0;
    std::mutex m_lock;
    std::map<LONG, CComGitCookie> m_sinks;
    LONG m_nextCookie = 0;
};
