/*
 * Turns asynchronous WinINet calls into ones the caller's thread waits for, with an abort from
 * another thread and a time bound. Open makes the session and installs the status callback, Send
 * builds the connection and the request on it, and Read and QueryDataAvailable then run on that
 * request. The callback stores a call's outcome in the shared context and sets its event, which
 * WaitPending watches together with the abort event. Request and connection handles leave the
 * object by a swap under the lock, so one thread alone gets to close them. Reference counts keep
 * context, session and module alive while a handle or closing thread needs them.
 */
#include "InternetRequest.h"

#include <string.h>

#include <new>
#include <string>

// Shared by the owner and the request's handles: the library may complete a call, write a read
// or call back after the owner gave up on it, so the buffers the library writes live here and
// the last reference goes with the last handle's closing.
struct CInternetRequest::Context
{
    // One for the owner and one for each handle carrying the context, so 3 while both the
    // connection and the request are open.
    volatile LONG refs;
    HANDLE hDone;                   // manual-reset: the pending call completed
    volatile DWORD_PTR result;      // its result: TRUE when it went well
    volatile DWORD error;           // its error (the available count of a data query)
    DWORD count;                    // bytes read or available, written by the library
    BYTE buffer[CInternetRequest::MaxRead];
    std::string body;               // optional data of the request being sent
};

// The session handle, closed when its owner and every background closer of its requests let go.
struct CInternetRequest::SessionRef
{
    volatile LONG refs;
    HINTERNET session;
};

namespace {

void AddRefSession(CInternetRequest::SessionRef* s)
{
    InterlockedIncrement(&s->refs);
}

void ReleaseSession(CInternetRequest::SessionRef* s)
{
    if (InterlockedDecrement(&s->refs) == 0) {
        InternetCloseHandle(s->session);
        delete s;
    }
}

void AddRef(CInternetRequest::Context* c)
{
    InterlockedIncrement(&c->refs);
}

void Release(CInternetRequest::Context* c)
{
    if (InterlockedDecrement(&c->refs) == 0) {
        CloseHandle(c->hDone);
        delete c;
    }
}

// The library calls back into this module until each handle's closing notice, also long after
// InternetCloseHandle returned: a send or read blocked on its socket completes on the library's
// thread when the peer answers or its time-out ends. So the module holds a reference of its own
// while any handle is open, and it cannot go under the callback when its user lets it go.
volatile LONG g_nOpenHandles = 0;

// Finds the module by the address of one of its own variables, which needs no file name. Without
// the unchanged-refcount flag the lookup adds a load reference, and UnpinModule gives that one
// back.
void PinModule()
{
    HMODULE module = NULL;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)&g_nOpenHandles, &module);
}

// Let go on a thread of its own that runs none of this module's code: the callback that lets
// go still has to return into it. Without a thread the reference stays (the module too).
void UnpinModule()
{
    // This lookup leaves the load count alone: the reference to drop is the one PinModule took,
    // and a second one here would keep the module loaded for good.
    HMODULE module = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCSTR)&g_nOpenHandles, &module))
        return;
    // FreeLibrary itself is the thread's start routine, with the module as its argument, so no
    // code of this module is on that thread's stack when the module goes. The small reservation is
    // enough for it.
    HANDLE thread = CreateThread(NULL, 64 * 1024, reinterpret_cast<LPTHREAD_START_ROUTINE>(
                                     reinterpret_cast<void*>(&FreeLibrary)),
                                 module, STACK_SIZE_PARAM_IS_A_RESERVATION, NULL);
    if (thread != NULL)
        CloseHandle(thread);
}

// A handle about to carry the context: it holds a reference until its closing notice.
void AddHandle(CInternetRequest::Context* c)
{
    if (InterlockedIncrement(&g_nOpenHandles) == 1)
        PinModule();
    AddRef(c);
}

// The handle's closing notice (or the handle was never made).
void DropHandle(CInternetRequest::Context* c)
{
    Release(c);
    if (InterlockedDecrement(&g_nOpenHandles) == 0)
        UnpinModule();
}

// Runs on whichever thread the library uses, so it does no more than record and signal. Statuses
// other than completion and closing are ignored.
void CALLBACK StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD)
{
    CInternetRequest::Context* c = reinterpret_cast<CInternetRequest::Context*>(context);
    // The session is opened without a context value, so its own notices arrive with none and have
    // nothing to release.
    if (c == NULL)
        return;
    if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
        const INTERNET_ASYNC_RESULT* result = static_cast<const INTERNET_ASYNC_RESULT*>(info);
        // Both values must be stored before SetEvent, since the waiting thread reads them as soon
        // as it wakes.
        c->result = result != NULL ? result->dwResult : FALSE;
        c->error = result != NULL ? result->dwError : ERROR_INTERNET_INTERNAL_ERROR;
        SetEvent(c->hDone);
    } else if (status == INTERNET_STATUS_HANDLE_CLOSING) {
        // Closing is the last notice for a handle, so the reference taken by AddHandle ends here
        // and not at InternetCloseHandle, after which the library may still write to the context.
        DropHandle(c);
    }
}

// A time-out of 0 leaves the library's own setting in place.
void SetTimeouts(HINTERNET h, DWORD connectMs, DWORD receiveMs)
{
    if (connectMs != 0)
        InternetSetOptionA(h, INTERNET_OPTION_CONNECT_TIMEOUT, &connectMs, sizeof(connectMs));
    if (receiveMs != 0)
        InternetSetOptionA(h, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs, sizeof(receiveMs));
}

volatile LONG g_nClosers = 0;

struct CUnreadRequest
{
    HINTERNET request;
    HINTERNET connect;
    CInternetRequest::SessionRef* session;
    HMODULE module;
};

// Owns the handles and references it was passed. The request is closed before its connection, and
// both before the session reference is dropped, because closing a parent handle also closes its
// children.
DWORD WINAPI CloseUnreadProc(void* arg)
{
    CUnreadRequest unread = *static_cast<CUnreadRequest*>(arg);
    delete static_cast<CUnreadRequest*>(arg);
    if (unread.request != NULL)
        InternetCloseHandle(unread.request);
    if (unread.connect != NULL)
        InternetCloseHandle(unread.connect);
    if (unread.session != NULL)
        ReleaseSession(unread.session);
    // Has to come before the next call: once the module's reference is gone its variables may be
    // unmapped.
    InterlockedDecrement(&g_nClosers);
    // Drops the module reference and ends the thread in one system call. A plain FreeLibrary could
    // unmap the code it has to return to.
    FreeLibraryAndExitThread(unread.module, 0);
    return 0;
}

// TRUE means the thread now owns both handles and the caller must forget them. FALSE means nothing
// was taken over and the caller still has to close them.
BOOL CloseInBackground(HINTERNET request, HINTERNET connect, CInternetRequest::SessionRef* session)
{
    // Counting first and checking the result makes the limit hold when several threads arrive
    // together: with MaxClosers 4, a fifth caller gets 5, takes its count back and is refused.
    if (InterlockedIncrement(&g_nClosers) > CInternetRequest::MaxClosers) {
        InterlockedDecrement(&g_nClosers);
        return FALSE;
    }
    HMODULE module = NULL;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           (LPCSTR)&g_nClosers, &module)) {
        CUnreadRequest* unread = new (std::nothrow) CUnreadRequest{request, connect, session, module};
        // The session reference is taken before the thread exists, since the thread may run and
        // release it before CreateThread returns.
        if (unread != NULL && session != NULL)
            AddRefSession(session);
        HANDLE thread = unread != NULL ? CreateThread(NULL, 64 * 1024, CloseUnreadProc, unread,
                                                      STACK_SIZE_PARAM_IS_A_RESERVATION, NULL)
                                       : NULL;
        if (thread != NULL) {
            CloseHandle(thread);
            return TRUE;
        }
        // No thread was started, so the references taken above are given back here, and the count
        // below.
        if (unread != NULL && session != NULL)
            ReleaseSession(session);
        delete unread;
        FreeLibrary(module);
    }
    InterlockedDecrement(&g_nClosers);
    return FALSE;
}

} // namespace

CInternetRequest::CInternetRequest()
    : m_hSession(NULL), m_pSessionRef(NULL), m_hConnect(NULL), m_hRequest(NULL), m_pContext(NULL),
      m_hAbort(CreateEventA(NULL, TRUE, FALSE, NULL)), m_readTimeoutMs(0), m_error(0), m_failedCall("")
{
    InitializeCriticalSection(&m_lock);
}

CInternetRequest::~CInternetRequest()
{
    // Close comes first because it still takes the lock that is deleted below.
    Close();
    if (m_hAbort != NULL)
        CloseHandle(m_hAbort);
    DeleteCriticalSection(&m_lock);
}

BOOL CInternetRequest::Open(DWORD sessionFlags)
{
    return Open(sessionFlags, NULL, NULL);
}

BOOL CInternetRequest::Open(DWORD sessionFlags, const char* proxy, const char* proxyBypass)
{
    // An open session is kept as it is: new flags or another proxy take effect only after Close.
    if (m_hSession != NULL)
        return TRUE;
    const BOOL viaProxy = proxy != NULL && *proxy != 0;
    HINTERNET session = InternetOpenA(NULL, viaProxy ? INTERNET_OPEN_TYPE_PROXY
                                                     : INTERNET_OPEN_TYPE_PRECONFIG,
                                      viaProxy ? proxy : NULL,
                                      viaProxy && proxyBypass != NULL && *proxyBypass != 0
                                          ? proxyBypass : NULL,
                                      sessionFlags | INTERNET_FLAG_ASYNC);
    // Recorded ahead of the check, as in the other calls, so GetFailedCall means something only
    // after a failure.
    m_failedCall = "InternetOpen";
    if (session == NULL)
        return Fail(GetLastError());
    // Taken over by the connections and requests made from the session.
    if (InternetSetStatusCallback(session, StatusCallback) == INTERNET_INVALID_STATUS_CALLBACK) {
        // Read before InternetCloseHandle, which may overwrite the thread's last error.
        DWORD error = GetLastError();
        InternetCloseHandle(session);
        return Fail(error);
    }
    SessionRef* ref = new (std::nothrow) SessionRef;
    if (ref == NULL) {
        InternetCloseHandle(session);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    ref->refs = 1;
    ref->session = session;
    m_pSessionRef = ref;
    m_hSession = session;
    return TRUE;
}

void CInternetRequest::Close()
{
    CloseRequest();
    if (m_pSessionRef != NULL) {
        // Gives up the owner's reference only. A background closer that still holds one keeps the
        // session handle open, while this object already counts as closed.
        ReleaseSession(m_pSessionRef);
        m_pSessionRef = NULL;
    }
    m_hSession = NULL;
}

BOOL CInternetRequest::Fail(DWORD error)
{
    // A failure never leaves 0 behind, so GetError can be told apart from success.
    m_error = error != 0 ? error : ERROR_INTERNET_INTERNAL_ERROR;
    return FALSE;
}

BOOL CInternetRequest::Send(const char* host, INTERNET_PORT port, const char* user,
                            const char* password, const char* object, DWORD flags,
                            const HeaderList& headers, DWORD addFlags, DWORD connectTimeoutMs,
                            DWORD receiveTimeoutMs)
{
    return Send("GET", host, port, user, password, object, flags, headers, addFlags,
                connectTimeoutMs, receiveTimeoutMs, NULL, 0);
}

BOOL CInternetRequest::Send(const char* verb, const char* host, INTERNET_PORT port,
                            const char* user, const char* password, const char* object,
                            DWORD flags, const HeaderList& headers, DWORD addFlags,
                            DWORD connectTimeoutMs, DWORD receiveTimeoutMs, const void* body,
                            DWORD size)
{
    // The previous request is closed in place first, which also releases its context, so
    // m_pContext is free for the new one.
    CloseRequest();
    m_error = 0;
    m_failedCall = "InternetConnect";
    if (IsAborted())
        return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
    if (m_hSession == NULL)
        return Fail(ERROR_INVALID_HANDLE);
    Context* context = new (std::nothrow) Context;
    if (context == NULL)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    context->refs = 1;
    context->result = 0;
    context->error = 0;
    context->count = 0;
    if (body != NULL && size != 0) {
        try {
            // Copied because an asynchronous send may go on reading the data after this call has
            // given up and returned, when the caller's buffer may be gone.
            context->body.assign(static_cast<const char*>(body), size);
        } catch (const std::bad_alloc&) {
            // Deleted directly and not through Release, which would close an event that does not
            // exist yet.
            delete context;
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    context->hDone = CreateEventA(NULL, TRUE, FALSE, NULL);
    if (context->hDone == NULL) {
        delete context;
        return Fail(GetLastError());
    }
    // From here CloseRequest releases the owner's reference, so the failures below return without
    // doing it.
    m_pContext = context;
    const DWORD_PTR tag = reinterpret_cast<DWORD_PTR>(context);

    AddHandle(context);    // the connection's
    HINTERNET connect = InternetConnectA(m_hSession, host, port, user, password,
                                         INTERNET_SERVICE_HTTP, 0, tag);
    if (connect == NULL) {
        DWORD error = GetLastError();
        DropHandle(context);
        return Fail(error);
    }
    EnterCriticalSection(&m_lock);
    // Abort sets its event before it takes the lock. So either the event is seen here and the
    // connection is closed at once, or the handle is stored first and Abort's swap finds it.
    const BOOL aborted = IsAborted();
    if (!aborted)
        m_hConnect = connect;
    LeaveCriticalSection(&m_lock);
    if (aborted) {
        // No DropHandle here: closing a real handle brings its closing notice, which drops the
        // reference.
        InternetCloseHandle(connect);
        return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
    }
    SetTimeouts(connect, connectTimeoutMs, receiveTimeoutMs);

    if (port == INTERNET_DEFAULT_HTTPS_PORT)
        flags |= INTERNET_FLAG_SECURE;
    m_failedCall = "HttpOpenRequest";
    AddHandle(context);    // the request's
    HINTERNET request = HttpOpenRequestA(connect, verb, object, "HTTP/1.0", NULL, NULL, flags, tag);
    if (request == NULL) {
        DWORD error = GetLastError();
        DropHandle(context);
        return Fail(error);
    }
    EnterCriticalSection(&m_lock);
    // An abort meanwhile closed the connection: the request goes too.
    const BOOL kept = m_hConnect == connect;
    if (kept)
        m_hRequest = request;
    LeaveCriticalSection(&m_lock);
    if (!kept) {
        InternetCloseHandle(request);
        return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
    }
    // Set on the request too: not every WinINet passes the connection's values on.
    SetTimeouts(request, connectTimeoutMs, receiveTimeoutMs);
    for (const auto& header : headers) {
        std::string line = header.first + ": " + header.second;
        HttpAddRequestHeadersA(request, line.c_str(), DWORD(line.size()), addFlags);
    }

    m_failedCall = "HttpSendRequest";
    // Cleared before the call starts, since the completion may set it before HttpSendRequestA
    // returns.
    ResetEvent(context->hDone);
    void* data = context->body.empty() ? NULL : &context->body[0];
    // Success at once means there is nothing to wait for. The usual path is FALSE with
    // ERROR_IO_PENDING, which is no failure.
    if (HttpSendRequestA(request, NULL, 0, data, DWORD(context->body.size())))
        return TRUE;
    const DWORD error = GetLastError();
    // An abort closes the handle under the running call, which then fails with some other code, so
    // the abort is reported instead.
    if (error != ERROR_IO_PENDING)
        return Fail(IsAborted() ? ERROR_INTERNET_OPERATION_CANCELLED : error);
    // With 5000 and 30000 ms the wait ends after 35000 ms. If either is 0 there is no bound here,
    // and the library's own time-outs decide.
    DWORD bound = INFINITE;
    if (connectTimeoutMs != 0 && receiveTimeoutMs != 0)
        bound = connectTimeoutMs + receiveTimeoutMs;
    return WaitPending(bound);
}

BOOL CInternetRequest::WaitPending(DWORD boundMs)
{
    // When both are set the wait reports the lower index, so an abort wins over a completion that
    // came with it.
    HANDLE handles[2] = {m_hAbort, m_pContext->hDone};
    DWORD wait = WaitForMultipleObjects(2, handles, FALSE, boundMs == 0 ? INFINITE : boundMs);
    if (wait == WAIT_OBJECT_0 + 1) {
        if (m_pContext->result != 0)
            return TRUE;
        return Fail(IsAborted() ? ERROR_INTERNET_OPERATION_CANCELLED : m_pContext->error);
    }
    // Abort itself takes and closes the handles, so none are closed here.
    if (wait == WAIT_OBJECT_0)
        return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
    // Past its bound: the call is given up with its request.
    HINTERNET request = NULL;
    HINTERNET connect = NULL;
    EnterCriticalSection(&m_lock);
    // Swapped out under the lock so that a simultaneous Abort finds NULL and does not close them
    // again. The context stays with the object until CloseRequest, and a later Read fails for want
    // of a request.
    std::swap(request, m_hRequest);
    std::swap(connect, m_hConnect);
    LeaveCriticalSection(&m_lock);
    if (request != NULL)
        InternetCloseHandle(request);
    if (connect != NULL)
        InternetCloseHandle(connect);
    return Fail(wait == WAIT_TIMEOUT ? ERROR_INTERNET_TIMEOUT : GetLastError());
}

DWORD CInternetRequest::GetStatus()
{
    DWORD status = 0;
    return QueryNumber(HTTP_QUERY_STATUS_CODE, status) ? status : 0;
}

BOOL CInternetRequest::QueryNumber(DWORD query, DWORD& value)
{
    // The lock covers just the reading of the handle, not the query, so Abort need not wait for a
    // call in progress.
    EnterCriticalSection(&m_lock);
    HINTERNET request = m_hRequest;
    LeaveCriticalSection(&m_lock);
    DWORD size = sizeof(value);
    return request != NULL &&
           HttpQueryInfoA(request, query | HTTP_QUERY_FLAG_NUMBER, &value, &size, NULL);
}

BOOL CInternetRequest::QueryText(DWORD query, std::string& text)
{
    EnterCriticalSection(&m_lock);
    HINTERNET request = m_hRequest;
    LeaveCriticalSection(&m_lock);
    if (request == NULL)
        return FALSE;
    // Tries 512 bytes first. When that is too small the library puts the needed size in size, and
    // a second call uses a buffer of that length plus one. Text needing more than MaxHeaderText is
    // refused.
    std::vector<char> buffer(512);
    DWORD size = DWORD(buffer.size());
    DWORD index = 0;
    if (!HttpQueryInfoA(request, query, buffer.data(), &size, &index)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > MaxHeaderText)
            return FALSE;
        buffer.resize(size + 1);
        size = DWORD(buffer.size());
        // The index is both read and written by the query, so it is set back to the first matching
        // header.
        index = 0;
        if (!HttpQueryInfoA(request, query, buffer.data(), &size, &index))
            return FALSE;
    }
    if (size > buffer.size())
        size = DWORD(buffer.size());
    // On success size is the text's length without its terminator.
    text.assign(buffer.data(), size);
    return TRUE;
}

CInternetRequest::HeaderList CInternetRequest::QueryHeaders()
{
    HeaderList list;
    std::string raw;
    if (!QueryText(HTTP_QUERY_RAW_HEADERS_CRLF, raw))
        return list;
    size_t pos = 0;
    while (pos < raw.size()) {
        size_t eol = raw.find("\r\n", pos);
        size_t end = eol == std::string::npos ? raw.size() : eol;
        size_t colon = raw.find(':', pos);
        // The colon must lie inside this line, since the search may run on into the next one, and
        // must follow a name and precede a space. The status line is skipped for lack of one. In
        // "Age: 42" the colon is at 3 and the end at 7, so the value takes 7 - 3 - 2 = 2
        // characters. Repeated names stay separate pairs.
        if (colon != std::string::npos && colon < end && colon != pos && colon + 1 < end &&
            raw[colon + 1] == ' ')
            list.emplace_back(raw.substr(pos, colon - pos), raw.substr(colon + 2, end - colon - 2));
        if (eol == std::string::npos)
            break;
        pos = eol + 2;
    }
    return list;
}

BOOL CInternetRequest::RunOnRequest(const char* call, StartFn start, DWORD size, BOOL& waited)
{
    waited = FALSE;
    m_failedCall = call;
    if (IsAborted())
        return Fail(ERROR_INTERNET_OPERATION_CANCELLED);
    EnterCriticalSection(&m_lock);
    HINTERNET request = m_hRequest;
    LeaveCriticalSection(&m_lock);
    // An abort from another thread may have taken the handle since the check above.
    if (request == NULL || m_pContext == NULL)
        return Fail(IsAborted() ? ERROR_INTERNET_OPERATION_CANCELLED : ERROR_INVALID_HANDLE);
    Context* context = m_pContext;
    context->count = 0;
    // The event may still be set from the previous call. Left so, it would end the next wait
    // before its result is there.
    ResetEvent(context->hDone);
    if (!start(request, *context, size)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING)
            return Fail(IsAborted() ? ERROR_INTERNET_OPERATION_CANCELLED : error);
        // Tells the caller that the outcome came through the callback, which QueryDataAvailable
        // needs to know where its count is.
        waited = TRUE;
        if (!WaitPending(m_readTimeoutMs))
            return FALSE;
    }
    return TRUE;
}

BOOL CInternetRequest::Read(void* buffer, DWORD size, DWORD* read)
{
    *read = 0;
    if (size > MaxRead)
        size = MaxRead;
    BOOL waited;
    // Reads into the context's buffer and not the caller's, because the library may still write
    // after an abort or time-out has sent the caller away. The lambda captures nothing, so it
    // converts to the plain StartFn pointer.
    StartFn start = [](HINTERNET request, Context& context, DWORD bytes) {
        return InternetReadFile(request, context.buffer, bytes, &context.count);
    };
    if (!RunOnRequest("InternetReadFile", start, size, waited))
        return FALSE;
    // The count is held to the requested size, so the copy cannot run past the caller's buffer.
    DWORD count = m_pContext->count <= size ? m_pContext->count : size;
    memcpy(buffer, m_pContext->buffer, count);
    *read = count;
    return TRUE;
}

BOOL CInternetRequest::QueryDataAvailable(DWORD* available)
{
    *available = 0;
    BOOL waited;
    StartFn start = [](HINTERNET request, Context& context, DWORD) {
        return InternetQueryDataAvailable(request, &context.count, 0, 0);
    };
    if (!RunOnRequest("InternetQueryDataAvailable", start, 0, waited))
        return FALSE;
    // A query completing later tells its count in the error member.
    if (waited && m_pContext->count == 0)
        m_pContext->count = m_pContext->error;
    *available = m_pContext->count;
    return TRUE;
}

void CInternetRequest::TakeHandles(HINTERNET& request, HINTERNET& connect)
{
    request = NULL;
    connect = NULL;
    EnterCriticalSection(&m_lock);
    std::swap(request, m_hRequest);
    std::swap(connect, m_hConnect);
    LeaveCriticalSection(&m_lock);
}

void CInternetRequest::CloseRequest()
{
    CloseTakenHandles(false);
}

void CInternetRequest::CloseUnreadRequest()
{
    CloseTakenHandles(true);
}

void CInternetRequest::CloseTakenHandles(bool bInBackground)
{
    HINTERNET request, connect;
    TakeHandles(request, connect);
    // Once the background thread has accepted the handles they are cleared here. Otherwise they
    // are closed below on the caller's thread, which may take as long as the server keeps sending.
    if (bInBackground && (request != NULL || connect != NULL) &&
        CloseInBackground(request, connect, m_pSessionRef))
        request = connect = NULL;
    if (request != NULL)
        InternetCloseHandle(request);
    if (connect != NULL)
        InternetCloseHandle(connect);
    if (m_pContext != NULL) {
        // Only the owner's share goes. The handles' shares last until their closing notices, so
        // the context may outlive this object.
        Release(m_pContext);
        m_pContext = NULL;
    }
}

int CInternetRequest::GetClosers()
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    return int(InterlockedCompareExchange(&g_nClosers, 0, 0));
}

int CInternetRequest::GetOpenHandles()
{
    return int(InterlockedCompareExchange(&g_nOpenHandles, 0, 0));
}

void CInternetRequest::Abort()
{
    // Set before the handles are taken: Send relies on this order to notice an abort that comes
    // while it is still making a handle.
    SetEvent(m_hAbort);
    HINTERNET request = NULL;
    HINTERNET connect = NULL;
    EnterCriticalSection(&m_lock);
    std::swap(request, m_hRequest);
    std::swap(connect, m_hConnect);
    LeaveCriticalSection(&m_lock);
    if (request != NULL)
        InternetCloseHandle(request);
    if (connect != NULL)
        InternetCloseHandle(connect);
}

BOOL CInternetRequest::IsAborted() const
{
    // A zero wait just tests the event, and as it is manual-reset the test does not clear it.
    return WaitForSingleObject(m_hAbort, 0) == WAIT_OBJECT_0;
}

void CInternetRequest::ResetAbort()
{
    // Lets new calls start but brings nothing back: the aborted request's handles are gone, so
    // another Send is needed.
    ResetEvent(m_hAbort);
}
