#pragma once
// What the parts of the feed provider need of the provider object that owns them. The
// provider (CRTProxy) implements all of it; tests implement what they use. Every service has
// a neutral default so a test owner overrides only what it needs.
#include <afx.h>
#include <afxcoll.h>

#include "base/FeedLog.h"
#include "base/RTSettings.h"

class CFieldTable;
class CFeedObject;
class CSymbolObject;
class CNewsObject;
class U0Mgr;
class Parser;
class ParserPull;

class CFeedOwner
{
public:
    virtual ~CFeedOwner() {}

    // The provider's field table (loaded before the configuration).
    virtual const CFieldTable* GetFieldTable() const = 0;
    // Data root of the stores: exchange folders are made under it.
    virtual CString GetDataFolder() const = 0;
    // Hands a pull request to the backup puller; 0 when there is none (not connected).
    virtual int QueueBackupPull(LPCTSTR name, int kind, const CStringArray& params) = 0;

    // Settings and session.
    virtual const CRTSettings& GetSettings() const { static const CRTSettings s; return s; }
    virtual CString GetRegionCode() const { return "TW"; }
    virtual CString GetCookie() const { return CString(); }
    virtual CString GetHost() const { return CString(); }
    virtual CString GetHost2() const { return CString(); }
    virtual int GetPort() const { return 0; }
    virtual BOOL IsConnected() { return FALSE; }

    // Rights of the user (SetAuth lists).
    virtual BOOL IsAppAllowed(LPCTSTR /*app*/) const { return TRUE; }          // case-sensitive
    virtual BOOL IsExchangeAllowed(int /*exchange*/) const { return TRUE; }
    virtual BOOL IsProviderAllowed(LPCTSTR /*code*/) const { return TRUE; }   // ignoring case
    // Whether a symbol of an item with a Load list counts as subscribed to everything (its data
    // and events flow without per-symbol counters).
    virtual BOOL UseLoadListRule() const { return FALSE; }

    // Requests: the connection's data queue, the news store's queue, the deferred store.
    virtual int QueueRequest(LPCTSTR /*name*/, int /*kind*/, const CStringArray& /*params*/,
                             BOOL /*unique*/, BOOL /*urgent*/) { return 0; }
    virtual int QueueNewsRequest(int /*kind*/, const CStringArray& /*params*/) { return 0; }
    virtual int DeferStore(CFeedObject* /*object*/) { return 0; }
    // Drops the deferred store of an object that is about to be deleted.
    virtual void ForgetStore(CFeedObject* /*object*/) {}

    // Subscription texts to the feed (through the connection, while logged in).
    virtual void SendRef(LPCTSTR /*text*/) {}
    virtual void SendRefNews(LPCTSTR /*text*/) {}

    // Lookups: symbol type -1 finds but never creates.
    virtual CSymbolObject* FindSymbol(int /*exchange*/, int /*symbolType*/, LPCTSTR /*id*/,
                                      BOOL /*load*/) { return NULL; }
    virtual CNewsObject* FindNews(LPCTSTR /*code*/) { return NULL; }

    // Parts owned by the provider.
    virtual U0Mgr* GetU0Mgr() { return NULL; }
    virtual Parser* GetParser() { return NULL; }
    virtual ParserPull* GetParserPull() { return NULL; }

    // Decoded push data (decoder thread).
    virtual int OnSymbolData(int /*type*/, int /*exchange*/, int /*symbolType*/, LPCTSTR /*id*/,
                             LPCTSTR /*text*/) { return 0; }
    virtual int OnNewsData(int /*type*/, LPCTSTR /*code*/, LPCTSTR /*text*/) { return 0; }
    virtual void OnStatus(int /*exchange*/, int /*symbolType*/) {}
    // Connection messages read by the decoder: forwarded to the current connection.
    virtual void OnLoginReply(LPCTSTR /*text*/, int /*code*/, int /*date*/, int /*time*/) {}
    virtual void OnAliveReply(int /*date*/, int /*time*/) {}
    virtual void AddActivity() {}

    // Pull replies (parsers). Kinds: 1 quotes, 2 ticks, 3 headlines, 4 news contents,
    // 5 fixed pages, 6 full contents, 7 multi-ticks.
    virtual int OnPullReply(int /*kind*/, LPCTSTR /*text*/) { return 0; }
    virtual int OnBackProcReply(int /*kind*/, LPCTSTR /*text*/) { return 0; }
    // Pull-mode session replies (kinds 60..64), forwarded to the connection.
    virtual int OnPullControl(int /*kind*/, const BYTE* /*data*/, int /*length*/) { return 0; }

    // Connection results.
    virtual void OnLoginAccepted() {}
    virtual void RaiseSystemStatus(int /*status*/) {}
    virtual void RaiseBackProcStatus(int /*total*/, int /*processed*/, void* /*worker*/,
                                     int /*finished*/) {}
};
