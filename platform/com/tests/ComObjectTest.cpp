// Objects, aggregation, the free-threaded marshaler, class objects, the module, IDispatch from
// the type library and the Global Interface Table, all in this process.
#include "ComTestSupport.h"
#include "ComTestObject.h"
#include <gtest/gtest.h>
#include <atomic>

namespace
{
// A sink bound to its apartment (no free-threaded marshaler) that may not be aggregated.
class CPlainSink : public CComObjectRoot, public IOvkComTestSink
{
public:
    static constexpr bool kAggregatable = false;
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOvkComTestSink>(this, riid, ppv);
    }
    STDMETHOD(OnEvent)(LONG value, BSTR) override
    {
        lastValue = value;
        // Tells the tests which thread ran the call, and so whether a proxy brought it back to the
        // sink's own apartment.
        lastThread = GetCurrentThreadId();
        return S_OK;
    }
    std::atomic<LONG> lastValue{0};
    std::atomic<DWORD> lastThread{0};
};

// An object that fails its construction.
class CFailing : public CComObjectRoot, public IOvkComTestSink
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOvkComTestSink>(this, riid, ppv);
    }
    // A distinctive code, so the tests can see that creation passes it on unchanged.
    HRESULT FinalConstruct() { return E_ACCESSDENIED; }
    STDMETHOD(OnEvent)(LONG, BSTR) override { return S_OK; }
};

// An outer object that aggregates whatever inner unknown it is given.
class COuter : public IUnknown
{
public:
    // Answers IUnknown with itself and sends other requests to the inner unknown, which keeps the
    // outer object the identity of the whole aggregate.
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (InlineIsEqualGUID(riid, IID_IUnknown)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        if (inner) return inner->QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)++refs; }
    // Reaching zero destroys nothing: the tests keep these objects on the stack and only read the
    // count.
    STDMETHOD_(ULONG, Release)() override { return (ULONG)--refs; }
    // The 1 stands for the test's own reference, so a count back at 1 means that every client has
    // let go.
    LONG refs = 1;
    // The inner object's own, non-delegating unknown. Nothing here releases it, so the test that
    // fills it must.
    IUnknown* inner = nullptr;
};

// Reads the count from what Release returns after a matching AddRef: with one holder it goes 1, 2,
// 1 and gives 1. The figure means something only for a direct pointer, not a proxy, and while no
// other thread changes the count.
template <class T>
ULONG RefCount(T* p)
{
    p->AddRef();
    return p->Release();
}

// Two ids, so that a test can move a class from one to the other and check that the unused one
// finds nothing.
const CLSID kLocalClass = {0x4c4d701b, 0x0348, 0x453a, {0xbc, 0x66, 0x1d, 0xa5, 0x86, 0xd9, 0x36, 0x74}};
const CLSID kOtherClass = {0x6025ffd7, 0xd781, 0x4abb, {0xa1, 0x17, 0x8c, 0xe4, 0xd3, 0xc2, 0x1a, 0x11}};
} // namespace

TEST(ComObject, QueryInterfaceFollowsTheInterfaceList)
{
    CComRef<IOvkComTest> obj;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IOvkComTest, obj.ReceiveVoid()));
    CComRef<IUnknown> identity;
    ASSERT_EQ(S_OK, obj->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));

    struct Case
    {
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {&IID_IUnknown, S_OK},          {&IID_IDispatch, S_OK},
        {&IID_IOvkComTest, S_OK},       {&IID_IOvkComTestBuffer, S_OK},
        {&IID_IMarshal, S_OK},          {&IID_IOvkComTestSink, E_NOINTERFACE},
        {&IID_IPersist, E_NOINTERFACE}, {&IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Starts non-null so that the check below proves a failed query stores null itself.
        void* p = reinterpret_cast<void*>(1);
        HRESULT hr = obj->QueryInterface(*c.iid, &p);
        EXPECT_EQ(c.expected, hr) << GuidText(*c.iid).c_str();
        if (FAILED(hr)) {
            EXPECT_EQ(nullptr, p);
            continue;
        }
        IUnknown* got = static_cast<IUnknown*>(p);
        // Every interface leads back to the same IUnknown.
        CComRef<IUnknown> back;
        EXPECT_EQ(S_OK, got->QueryInterface(IID_IUnknown, back.ReceiveVoid()));
        EXPECT_EQ(identity.Get(), back.Get()) << GuidText(*c.iid).c_str();
        // Gives back the reference that came with p. A leak here would also upset the later test
        // that needs a lock count of zero.
        got->Release();
    }
    // IDispatch is the dual interface's own vtable.
    CComRef<IDispatch> disp;
    ASSERT_EQ(S_OK, obj.QueryInterface(disp.Receive()));
    EXPECT_EQ(static_cast<void*>(obj.Get()), static_cast<void*>(disp.Get()));
    EXPECT_EQ(E_POINTER, obj->QueryInterface(IID_IUnknown, nullptr));
}

TEST(ComObject, LifetimeFollowsReferencesAndHoldsTheModule)
{
    // The counters are shared by all tests in the process, so this test compares against starting
    // values instead of fixed numbers.
    LONG locks = ComModule().GetLockCount();
    LONG live = CComTestObject::LiveCount();
    LONG released = CComTestObject::FinalReleaseCount();

    CComObject<CComTestObject>* raw = nullptr;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(&raw));
    EXPECT_EQ(live + 1, CComTestObject::LiveCount()); // FinalConstruct ran
    EXPECT_EQ(locks + 1, ComModule().GetLockCount());
    // This overload hands out an object that nobody has referenced yet, so the first AddRef
    // returns 1 and the caller must take that reference itself.
    EXPECT_EQ(1u, raw->AddRef());
    EXPECT_EQ(2u, raw->AddRef());
    EXPECT_EQ(1u, raw->Release());
    EXPECT_EQ(released, CComTestObject::FinalReleaseCount());
    // The last reference goes and the object with it; from here on raw must not be used, and only
    // the static counters are read.
    EXPECT_EQ(0u, raw->Release());
    EXPECT_EQ(released + 1, CComTestObject::FinalReleaseCount());
    EXPECT_EQ(live, CComTestObject::LiveCount());
    EXPECT_EQ(locks, ComModule().GetLockCount());

    // Objects the module keeps itself do not hold it.
    CComRef<IUnknown> unlocked;
    ASSERT_EQ(S_OK, CComObjectNoLock<CComTestObject>::CreateInstance(IID_IUnknown, unlocked.ReceiveVoid()));
    EXPECT_EQ(locks, ComModule().GetLockCount());
}

TEST(ComObject, FailedConstructionLeavesNothingBehind)
{
    LONG locks = ComModule().GetLockCount();
    CComRef<IUnknown> p;
    EXPECT_EQ(E_ACCESSDENIED, CComObject<CFailing>::CreateInstance(IID_IUnknown, p.ReceiveVoid()));
    EXPECT_FALSE(p);
    // The same failure through the creator that class factories use, first standing alone and then
    // with an outer object.
    EXPECT_EQ(E_ACCESSDENIED, CComCreator<CFailing>::CreateInstance(nullptr, IID_IUnknown, p.ReceiveVoid(), 0));
    COuter outer;
    EXPECT_EQ(E_ACCESSDENIED, CComCreator<CFailing>::CreateInstance(&outer, IID_IUnknown, p.ReceiveVoid(), 0));
    // Whatever the failed attempts took on the module or the outer object must have been given
    // back.
    EXPECT_EQ(locks, ComModule().GetLockCount());
    EXPECT_EQ(1, outer.refs);
}

TEST(ComObject, AggregatedObjectDelegatesToItsOuterUnknown)
{
    LONG locks = ComModule().GetLockCount();
    COuter outer;
    ASSERT_EQ(S_OK, CComCreator<CComTestObject>::CreateInstance(&outer, IID_IUnknown,
                                                               reinterpret_cast<void**>(&outer.inner), 0));
    // An aggregated object holds the module just as a standalone one does.
    EXPECT_EQ(locks + 1, ComModule().GetLockCount());

    // Interfaces of the inner object answer for the outer one.
    CComRef<IOvkComTest> test;
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_IOvkComTest, test.ReceiveVoid()));
    EXPECT_EQ(2, outer.refs); // the reference went to the outer object
    CComRef<IUnknown> identity;
    // The inner interface passes the query to the outer object, which answers with itself. Getting
    // the inner unknown here would give the aggregate two identities.
    ASSERT_EQ(S_OK, test->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity.Get());
    identity.Release();
    LONG sum = 0;
    EXPECT_EQ(S_OK, test->Add(40, 2, &sum));
    EXPECT_EQ(42, sum);

    // The free-threaded marshaler was aggregated with the outer object as its controller.
    CComRef<IMarshal> marshal;
    ASSERT_EQ(S_OK, outer.QueryInterface(IID_IMarshal, marshal.ReceiveVoid()));
    ASSERT_EQ(S_OK, marshal->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity.Get());
    identity.Release();
    marshal.Release();
    // Goes before the inner unknown: this pointer leads into the inner object although its
    // reference is counted on the outer one.
    test.Release();
    EXPECT_EQ(1, outer.refs);

    // The inner count is separate from the outer one. This was its only reference, so the object
    // ends here and lets go of the module.
    EXPECT_EQ(0u, outer.inner->Release());
    EXPECT_EQ(locks, ComModule().GetLockCount());
}

TEST(ComObject, AggregationIsRefusedWhereItCannotWork)
{
    COuter outer;
    // Non-null at first, so the null checks show that a refused creation clears the result.
    void* p = reinterpret_cast<void*>(1);
    // An aggregate must ask for IUnknown.
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              CComCreator<CComTestObject>::CreateInstance(&outer, IID_IOvkComTest, &p, 0));
    EXPECT_EQ(nullptr, p);
    // A class that says so cannot be aggregated at all.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, CComCreator<CPlainSink>::CreateInstance(&outer, IID_IUnknown, &p, 0));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(1, outer.refs);
}

// The test interfaces cross apartments through the type-library marshaler: the test server's
// registration (with its type library) is in place, as an installation leaves it.
static void RegisterTestInterfaces()
{
    ASSERT_EQ(0, RunProgram(TestBinDir() + L"ovkcom_testserver.exe", L"-RegServer"));
}

TEST(ComObject, FreeThreadedMarshalerHandsOtherApartmentsTheObjectItself)
{
    RegisterTestInterfaces();
    CComRef<IOvkComTest> shared;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IOvkComTest, shared.ReceiveVoid()));
    CComRef<IUnknown> identity;
    ASSERT_EQ(S_OK, shared->QueryInterface(IID_IUnknown, identity.ReceiveVoid()));
    // IMarshal comes from the marshaler's inner unknown but belongs to the object.
    CComRef<IMarshal> marshal;
    ASSERT_EQ(S_OK, shared->QueryInterface(IID_IMarshal, marshal.ReceiveVoid()));
    // A different pointer but the same object: COM identity is decided by comparing the IUnknown
    // pointers, not the interface pointers.
    EXPECT_NE(static_cast<void*>(marshal.Get()), static_cast<void*>(identity.Get()));
    EXPECT_TRUE(ComSameObject(marshal, identity));

    CComObject<CPlainSink>* plainRaw = nullptr;
    ASSERT_EQ(S_OK, CComObject<CPlainSink>::CreateInstance(&plainRaw));
    // Holds the sink from here on; plainRaw stays only for reading the recorded fields and is good
    // as long as this reference lives.
    CComRef<IOvkComTestSink> plain(plainRaw);
    EXPECT_EQ(E_NOINTERFACE, plain->QueryInterface(IID_IMarshal, marshal.ReceiveVoid()));

    IStream* sharedStream = nullptr;
    IStream* plainStream = nullptr;
    // Marshaling has to happen on the thread that owns the pointers. The other thread receives
    // only the streams, and each stream is used up by a single unmarshal.
    ASSERT_EQ(S_OK, CoMarshalInterThreadInterfaceInStream(IID_IOvkComTest, shared, &sharedStream));
    ASSERT_EQ(S_OK, CoMarshalInterThreadInterfaceInStream(IID_IOvkComTestSink, plain, &plainStream));
    void* sharedSeen = nullptr;
    void* plainSeen = nullptr;
    LONG sum = 0;
    // Starts as a failure, so a call that is never reached cannot pass for a successful one.
    HRESULT hrCall = E_FAIL;
    // The thread only notes what it sees in the captured locals; the checks follow once it has
    // ended.
    ASSERT_TRUE(RunOnThread(COINIT_MULTITHREADED, [&] {
        CComRef<IOvkComTest> s;
        if (SUCCEEDED(CoGetInterfaceAndReleaseStream(sharedStream, IID_IOvkComTest, s.ReceiveVoid()))) {
            // Kept for comparing addresses only, since the reference in s ends with the thread's
            // function.
            sharedSeen = s.Get();
            s->Add(1, 2, &sum);
        }
        CComRef<IOvkComTestSink> p;
        if (SUCCEEDED(CoGetInterfaceAndReleaseStream(plainStream, IID_IOvkComTestSink, p.ReceiveVoid()))) {
            plainSeen = p.Get();
            hrCall = p->OnEvent(5, nullptr); // runs on the main thread, which pumps
        }
    }));
    EXPECT_EQ(static_cast<void*>(shared.Get()), sharedSeen); // no proxy
    EXPECT_EQ(3, sum);
    ASSERT_NE(nullptr, plainSeen);
    EXPECT_NE(static_cast<void*>(plain.Get()), plainSeen); // a proxy
    EXPECT_EQ(S_OK, hrCall);
    EXPECT_EQ(5, plainRaw->lastValue);
    // A direct call would have recorded the other thread's id.
    EXPECT_EQ(GetCurrentThreadId(), plainRaw->lastThread);
}

TEST(ComGit, InterfacesPassBetweenThreadsByCookie)
{
    RegisterTestInterfaces();
    CComObject<CPlainSink>* sinkRaw = nullptr;
    ASSERT_EQ(S_OK, CComObject<CPlainSink>::CreateInstance(&sinkRaw));
    CComRef<IOvkComTestSink> sink(sinkRaw);
    CComRef<IOvkComTest> freeThreaded;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IOvkComTest, freeThreaded.ReceiveVoid()));

    CComGitCookie sinkCookie, ftCookie;
    // Registered from the thread whose apartment owns the sink, so that other apartments are given
    // a proxy leading back here.
    ASSERT_EQ(S_OK, sinkCookie.Register(sink.Get()));
    ASSERT_EQ(S_OK, ftCookie.Register(freeThreaded.Get()));
    EXPECT_TRUE(sinkCookie.IsRegistered());
    EXPECT_NE(sinkCookie.Cookie(), ftCookie.Cookie());

    HRESULT hrSink = E_FAIL, hrFt = E_FAIL;
    void* ftSeen = nullptr;
    ASSERT_TRUE(RunOnThread(COINIT_MULTITHREADED, [&] {
        CComRef<IOvkComTestSink> s;
        // The cookie is only a number and can be read on another thread. The lookup supplies a
        // pointer that is valid in the calling apartment.
        hrSink = sinkCookie.Get(s.Receive());
        if (SUCCEEDED(hrSink)) hrSink = s->OnEvent(11, nullptr);
        CComRef<IOvkComTest> f;
        // The free-threaded marshaler makes this lookup return the object's own address instead of
        // a proxy.
        hrFt = ftCookie.Get(f.Receive());
        ftSeen = f.Get();
    }));
    EXPECT_EQ(S_OK, hrSink);
    EXPECT_EQ(11, sinkRaw->lastValue);
    EXPECT_EQ(GetCurrentThreadId(), sinkRaw->lastThread); // called in the sink's own apartment
    EXPECT_EQ(S_OK, hrFt);
    EXPECT_EQ(static_cast<void*>(freeThreaded.Get()), ftSeen);

    // The table holds the object until the cookie is revoked.
    EXPECT_LT(1u, RefCount(sink.Get()));
    DWORD raw = 0;
    {
        // Moving hands over the duty to revoke: the source becomes unregistered, so the cookie is
        // revoked once, by moved at the end of this block.
        CComGitCookie moved = std::move(sinkCookie);
        EXPECT_FALSE(sinkCookie.IsRegistered());
        // The bare number outlives its owner, so the lookup below can try a cookie that has been
        // revoked.
        raw = moved.Cookie();
    } // revoked here
    EXPECT_EQ(1u, RefCount(sink.Get()));
    CComRef<IOvkComTestSink> gone;
    EXPECT_TRUE(FAILED(ComGitGet(raw, IID_IOvkComTestSink, gone.ReceiveVoid())));
    EXPECT_FALSE(gone);
    // Zero is refused as a cookie before any lookup, and a null interface is refused for
    // registration.
    EXPECT_EQ(E_INVALIDARG, ComGitGet(0, IID_IUnknown, gone.ReceiveVoid()));
    EXPECT_EQ(E_INVALIDARG, ComGitRegister(nullptr, IID_IUnknown, &raw));
}

TEST(ComClassFactory, MakesNewInstancesOrTheSingleton)
{
    CComRef<IClassFactory> normal, single;
    ASSERT_EQ(S_OK, CComClassFactory::Create(&CComCreator<CComTestObject>::CreateInstance, 0,
                                             IID_IClassFactory, normal.ReceiveVoid()));
    ASSERT_EQ(S_OK, CComClassFactory::Create(&CComCreator<CComTestObject>::CreateInstance,
                                             ComClassSingleton, IID_IClassFactory, single.ReceiveVoid()));
    // Taken after both class objects exist, so whatever they hold is part of the baseline and only
    // later changes count.
    LONG locks = ComModule().GetLockCount();

    CComRef<IOvkComTest> a, b;
    ASSERT_EQ(S_OK, normal->CreateInstance(nullptr, IID_IOvkComTest, a.ReceiveVoid()));
    ASSERT_EQ(S_OK, normal->CreateInstance(nullptr, IID_IOvkComTest, b.ReceiveVoid()));
    EXPECT_FALSE(ComSameObject(a, b));
    // One lock for each of the two separate instances.
    EXPECT_EQ(locks + 2, ComModule().GetLockCount());
    a.Release();
    b.Release();

    ASSERT_EQ(S_OK, single->CreateInstance(nullptr, IID_IOvkComTest, a.ReceiveVoid()));
    ASSERT_EQ(S_OK, single->CreateInstance(nullptr, IID_IOvkComTest, b.ReceiveVoid()));
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(locks, ComModule().GetLockCount()); // kept by the class object, not the module
    LONG id = 0;
    // The id is compared, not the address, because a new object could be placed where a destroyed
    // one had been and the pointers would look equal.
    a->get_InstanceId(&id);
    a.Release();
    b.Release();
    ASSERT_EQ(S_OK, single->CreateInstance(nullptr, IID_IOvkComTest, a.ReceiveVoid()));
    LONG again = 0;
    a->get_InstanceId(&again);
    EXPECT_EQ(id, again); // still the same instance after all clients let go
    COuter outer;
    CComRef<IUnknown> agg;
    // One shared instance cannot belong to the outer object of a single client, so the singleton
    // refuses aggregation.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, single->CreateInstance(&outer, IID_IUnknown, agg.ReceiveVoid()));

    // Aggregation through the class object.
    ASSERT_EQ(S_OK, normal->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)));
    // Ends the aggregated instance and its lock, which the exact counts below depend on.
    outer.inner->Release();

    // LockServer works on the same module counter as living objects do, so a client can keep the
    // server loaded without holding an instance.
    EXPECT_EQ(S_OK, normal->LockServer(TRUE));
    EXPECT_EQ(locks + 1, ComModule().GetLockCount());
    EXPECT_EQ(S_OK, normal->LockServer(FALSE));
    EXPECT_EQ(locks, ComModule().GetLockCount());
    EXPECT_EQ(E_POINTER, normal->CreateInstance(nullptr, IID_IUnknown, nullptr));
}

TEST(ComModule, ClassObjectsByClassId)
{
    // A module of its own, so the classes added here do not mix with those of the process-wide
    // one.
    CComModule module;
    int index = module.AddClass<CComTestObject>(kOtherClass);
    EXPECT_EQ(0, index);
    // The class id may be set later (a host gives it at start-up).
    ASSERT_EQ(S_OK, module.SetClassId(index, kLocalClass));
    // Only index 0 exists, so 1 is already out of range.
    EXPECT_EQ(E_INVALIDARG, module.SetClassId(1, kLocalClass));

    CComRef<IClassFactory> f1, f2;
    ASSERT_EQ(S_OK, module.GetClassObject(kLocalClass, IID_IClassFactory, f1.ReceiveVoid()));
    ASSERT_EQ(S_OK, module.GetClassObject(kLocalClass, IID_IClassFactory, f2.ReceiveVoid()));
    EXPECT_EQ(f1.Get(), f2.Get()); // one class object per class
    // SetClassId replaced the id given to AddClass, so the first id no longer finds the class.
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, module.GetClassObject(kOtherClass, IID_IClassFactory, f2.ReceiveVoid()));
    // f2 held a class object before the call; a failed lookup must leave it empty, not with the
    // old pointer.
    EXPECT_FALSE(f2);
    module.Term();
}

TEST(ComModule, RegisteredClassObjectsServeActivationUntilRevoked)
{
    CComModule module;
    // A singleton, so that two activations can be shown to reach the same registered class object
    // by comparing pointers.
    module.AddClass<CComTestObject>(kLocalClass, ComClassSingleton);
    // Makes the class known to COM inside this process alone, so CoCreateInstance finds it without
    // a registry entry.
    ASSERT_EQ(S_OK, module.RegisterClassObjects(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE));
    CComRef<IOvkComTest> a, b;
    ASSERT_EQ(S_OK, CoCreateInstance(kLocalClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOvkComTest, a.ReceiveVoid()));
    ASSERT_EQ(S_OK, CoCreateInstance(kLocalClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOvkComTest, b.ReceiveVoid()));
    EXPECT_EQ(a.Get(), b.Get());
    // Registering again leaves the standing registration as it is.
    EXPECT_EQ(S_OK, module.RegisterClassObjects(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE));
    ASSERT_EQ(S_OK, module.RevokeClassObjects());
    CComRef<IOvkComTest> c;
    // a and b still keep the instance alive, so the failure comes from the missing class object
    // and not from the object's end. The exact code is left open.
    EXPECT_TRUE(FAILED(CoCreateInstance(kLocalClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOvkComTest, c.ReceiveVoid())));
    // The class id cannot change while registered, but can after.
    ASSERT_EQ(S_OK, module.RegisterClassObjects(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE));
    // COM still knows the class object under the old id, so a change now would leave the
    // registration and the module in disagreement.
    EXPECT_EQ(E_UNEXPECTED, module.SetClassId(0, kOtherClass));
    module.Term(); // revokes
    EXPECT_EQ(S_OK, module.SetClassId(0, kOtherClass));
    EXPECT_TRUE(FAILED(CoCreateInstance(kLocalClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOvkComTest, c.ReceiveVoid())));
}

namespace
{
// Counts the hook calls. Its address travels through SetLockHooks as the context pointer and comes
// back as the hooks' argument.
struct HookLog
{
    int first = 0;
    int last = 0;
};
void OnFirst(void* c) { static_cast<HookLog*>(c)->first++; }
void OnLast(void* c) { static_cast<HookLog*>(c)->last++; }
} // namespace

TEST(ComModule, LockCountDecidesUnloadingAndCallsHooks)
{
    CComModule& module = ComModule();
    // Needs a true zero, unlike the tests that compare against a baseline, because the hooks fire
    // only when the count leaves zero or returns to it.
    ASSERT_EQ(0, module.GetLockCount()) << "an earlier test left an object alive";
    EXPECT_EQ(S_OK, module.CanUnloadNow());
    HookLog log;
    module.SetLockHooks(&OnFirst, &OnLast, &log);
    {
        CComRef<IUnknown> a, b;
        ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IUnknown, a.ReceiveVoid()));
        ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IUnknown, b.ReceiveVoid()));
        EXPECT_EQ(2, module.GetLockCount());
        EXPECT_EQ(S_FALSE, module.CanUnloadNow());
        // The count went 0, 1, 2, but only the first step calls the hook.
        EXPECT_EQ(1, log.first);
        EXPECT_EQ(0, log.last);
    }
    // Leaving the block released both objects, 2 to 1 to 0, and only the step to zero called the
    // hook.
    EXPECT_EQ(1, log.last);
    EXPECT_EQ(S_OK, module.CanUnloadNow());
    // A direct lock counts like an object: 0 to 1 and back to 0 raises each hook's tally from 1 to
    // 2.
    module.Lock();
    EXPECT_EQ(S_FALSE, module.CanUnloadNow());
    module.Unlock();
    EXPECT_EQ(2, log.first);
    EXPECT_EQ(2, log.last);
    // The hooks point at the local log, so they must be removed before it goes out of scope; a
    // later object would otherwise write through a dead pointer.
    module.SetLockHooks(nullptr, nullptr, nullptr);
}

// ComParseServerCommandLine compares the end of the line: text before the switch is ignored, but
// anything after it, even one blank, hides it. Dash and slash are equal, case does not matter, and
// null counts as empty.
TEST(ComModule, ServerCommandLineSwitches)
{
    struct Case
    {
        const char* line;
        ComServerSwitch expected;
    } cases[] = {
        {"", ComSwitchNone},
        {nullptr, ComSwitchNone},
        {"-RegServer", ComSwitchRegServer},
        {"/regserver", ComSwitchRegServer},
        {"/UnregServer", ComSwitchUnregServer},
        {"-unregserver", ComSwitchUnregServer},
        {"/Embedding", ComSwitchEmbedding},
        {"-Embedding", ComSwitchEmbedding},
        {"-Automation", ComSwitchEmbedding},
        {"-x -Embedding", ComSwitchEmbedding},
        // The switch is the whole rest of the line.
        {"-Embedding -x", ComSwitchNone},
        {"-RegServer ", ComSwitchNone},
        {"RegServer", ComSwitchNone},
        {"-Reg", ComSwitchNone},
        {"file -RegServer", ComSwitchRegServer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ComParseServerCommandLine(c.line)) << (c.line ? c.line : "(null)");
}

// ComScanServerSwitches finds a switch anywhere in the line. Where two occur, a registration
// switch beats -Embedding in either order, as two cases show. The name must match the whole token,
// so "-RegServerX" is nothing, yet "a-RegServer" counts because no blank is needed before the
// dash.
TEST(ComModule, ServerSwitchesAreReadTokenByToken)
{
    struct Case
    {
        const char* line;
        ComServerSwitch expected;
    };
    const Case cases[] = {
        {nullptr, ComSwitchNone},
        {"", ComSwitchNone},
        {"prog.exe", ComSwitchNone},
        {"/regserver", ComSwitchRegServer},
        {"-UnregServer -Embedding", ComSwitchUnregServer},
        // A token ends at a blank: what follows does not hide the switch.
        {"-Embedding -x", ComSwitchEmbedding},
        {"prog.exe /Automation", ComSwitchEmbedding},
        {"-Embedding -RegServer", ComSwitchRegServer},
        {"-RegServerX", ComSwitchNone},
        {"-Reg Server", ComSwitchNone},
        {"a-RegServer", ComSwitchRegServer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ComScanServerSwitches(c.line)) << (c.line ? c.line : "(null)");
}

TEST(ComModule, ScriptModulePathNamesThisProgram)
{
    std::wstring path;
    // A null module handle stands for the running program, as it does for GetModuleFileNameW.
    ASSERT_EQ(S_OK, CComModule::ScriptModulePath(nullptr, &path));
    EXPECT_EQ(std::wstring::npos, path.find(L"''")); // the build folder has no apostrophe
    wchar_t own[MAX_PATH], longForm[MAX_PATH], ownLong[MAX_PATH];
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    // The script path is in short form, and the program's own path may be as well. Both are
    // expanded before the comparison, which ignores case as Windows file names do.
    ASSERT_NE(0u, GetLongPathNameW(path.c_str(), longForm, MAX_PATH));
    ASSERT_NE(0u, GetLongPathNameW(own, ownLong, MAX_PATH));
    EXPECT_EQ(0, _wcsicmp(longForm, ownLong));
}

TEST(ComDispatch, TypeInformationComesFromTheEmbeddedTypeLibrary)
{
    CComRef<IDispatch> disp;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IDispatch, disp.ReceiveVoid()));
    UINT count = 0;
    ASSERT_EQ(S_OK, disp->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    CComRef<ITypeInfo> info;
    ASSERT_EQ(S_OK, disp->GetTypeInfo(0, 0, info.Receive()));
    TYPEATTR* attr = nullptr;
    // The attributes belong to the type information and go back through ReleaseTypeAttr, which
    // must happen before info is reused for the next query.
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
    EXPECT_TRUE(InlineIsEqualGUID(attr->guid, IID_IOvkComTest));
    info->ReleaseTypeAttr(attr);
    // The count is 1, so index 0 is the only valid one. The failed call must also empty info,
    // which held an interface until now.
    EXPECT_EQ(DISP_E_BADINDEX, disp->GetTypeInfo(1, 0, info.Receive()));
    EXPECT_FALSE(info);
}

TEST(ComDispatch, NamesMapToTheirDispids)
{
    CComRef<IDispatch> disp;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IDispatch, disp.ReceiveVoid()));
    struct Case
    {
        const wchar_t* name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {L"Add", S_OK, 1},     {L"add", S_OK, 1},        {L"Echo", S_OK, 2},
        {L"Tag", S_OK, 8},     {L"SumBytes", S_OK, 10},  {L"InstanceId", S_OK, 7},
        {L"Nope", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // No case expects this value, so finding DISPID_UNKNOWN afterwards proves that the call
        // wrote it.
        DISPID id = 12345;
        EXPECT_EQ(c.hr, disp->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)) << c.name;
        EXPECT_EQ(c.id, id) << c.name;
    }
    LPOLESTR name = const_cast<LPOLESTR>(L"Add");
    DISPID id = 0;
    // The first argument is reserved in IDispatch and has to be IID_NULL, even when the name
    // itself is known.
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, disp->GetIDsOfNames(IID_IOvkComTest, &name, 1, 0, &id));
    // Parameter names are answered after the member's.
    LPOLESTR names[2] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"b")};
    DISPID ids[2] = {0, 0};
    ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, names, 2, 0, ids));
    // The two equal numbers mean different things: the first is the dispid of Add, the second is
    // the zero-based position of its parameter b.
    EXPECT_EQ(1, ids[0]);
    EXPECT_EQ(1, ids[1]);
}

namespace
{
// An object with its own Invoke; the rest of its IDispatch comes from the type library.
class CHandDispatch : public CComDispatchTypeInfo
{
public:
    // The interface id selects which description in the type library answers GetTypeInfo and
    // GetIDsOfNames.
    CHandDispatch() : CComDispatchTypeInfo(IID_IOvkComTest) {}
    STDMETHOD(QueryInterface)(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts suffice because the test keeps this object on the stack and nothing may delete
    // it.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    // Refuses every member, so the names and type information checked below cannot have come
    // through this method.
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};
} // namespace

TEST(ComDispatch, OwnInvokeTakesTypeInformationAndNamesFromTheTypeLibrary)
{
    CHandDispatch disp;
    UINT count = 0;
    ASSERT_EQ(S_OK, disp.GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(E_POINTER, disp.GetTypeInfoCount(nullptr));
    CComRef<ITypeInfo> info;
    ASSERT_EQ(S_OK, disp.GetTypeInfo(0, 0, info.Receive()));
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
    EXPECT_TRUE(InlineIsEqualGUID(attr->guid, IID_IOvkComTest));
    info->ReleaseTypeAttr(attr);
    EXPECT_EQ(DISP_E_BADINDEX, disp.GetTypeInfo(1, 0, info.Receive()));
    EXPECT_FALSE(info);
    LPOLESTR name = const_cast<LPOLESTR>(L"Echo");
    DISPID id = 0;
    // The same dispid that the full object gives for Echo, found here without that object's class.
    ASSERT_EQ(S_OK, disp.GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, disp.GetIDsOfNames(IID_IOvkComTest, &name, 1, 0, &id));
    name = const_cast<LPOLESTR>(L"Nope");
    // An unknown name is reported as such even though the interface id is right, so the two errors
    // stay distinct.
    EXPECT_EQ(DISP_E_UNKNOWNNAME, disp.GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
}

TEST(ComDispatch, InvokeCallsTheVtableMethod)
{
    CComRef<IDispatch> disp;
    ASSERT_EQ(S_OK, CComObject<CComTestObject>::CreateInstance(IID_IDispatch, disp.ReceiveVoid()));

    struct Case
    {
        const char* what;
        VARIANT a, b; // arguments in call order
        HRESULT hr;
        LONG sum;
    };
    auto i4 = [](LONG v) {
        VARIANT x;
        VariantInit(&x);
        x.vt = VT_I4;
        x.lVal = v;
        return x;
    };
    // The BSTR is allocated here and belongs to whichever VARIANT is cleared last; copying the
    // struct does not copy the text.
    auto str = [](const wchar_t* s) {
        VARIANT x;
        VariantInit(&x);
        x.vt = VT_BSTR;
        x.bstrVal = SysAllocString(s);
        return x;
    };
    auto i2 = [](SHORT v) {
        VARIANT x;
        VariantInit(&x);
        x.vt = VT_I2;
        x.iVal = v;
        return x;
    };
    // The type library declares both parameters as longs, so Invoke converts first: "20" and "22"
    // become 20 and 22 and give 42, while "x" cannot be converted and the method is not called.
    Case cases[] = {
        {"longs", i4(2), i4(3), S_OK, 5},
        {"texts are coerced", str(L"20"), str(L"22"), S_OK, 42},
        {"shorts are widened", i2(-4), i2(10), S_OK, 6},
        {"text that is no number", str(L"x"), i4(1), DISP_E_TYPEMISMATCH, 0},
    };
    for (Case& c : cases) {
        // These are plain struct copies, so each text now has two VARIANTs pointing at it. Only
        // args is cleared below; clearing c.a or c.b as well would free the text twice.
        VARIANT args[2] = {c.b, c.a}; // reversed, as IDispatch wants them
        DISPPARAMS params = {args, nullptr, 2, 0};
        CVariant result;
        UINT argErr = 99;
        EXPECT_EQ(c.hr, disp->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, result.Receive(), nullptr, &argErr))
            << c.what;
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(VT_I4, result.Type()) << c.what;
            EXPECT_EQ(c.sum, result.Get()->lVal) << c.what;
        }
        VariantClear(&args[0]);
        VariantClear(&args[1]);
    }

    VARIANT one = i4(1);
    // One argument where Add takes two. The next two calls reuse it, and their results show that
    // an unknown member and a wrong interface id are reported ahead of the count.
    DISPPARAMS tooFew = {&one, nullptr, 1, 0};
    CVariant result;
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, disp->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &tooFew, result.Receive(), nullptr, nullptr));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, disp->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, &tooFew, result.Receive(), nullptr, nullptr));
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, disp->Invoke(1, IID_IOvkComTest, 0, DISPATCH_METHOD, &tooFew, result.Receive(), nullptr, nullptr));

    // A property: put, then get.
    VARIANT tag = i4(-99);
    // The new value of a property goes in as an argument named DISPID_PROPERTYPUT, which is why
    // the parameters below count one argument and one named argument.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS put = {&tag, &putId, 1, 1};
    ASSERT_EQ(S_OK, disp->Invoke(8, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // Put and get share dispid 8; only the flag tells them apart.
    ASSERT_EQ(S_OK, disp->Invoke(8, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Receive(), nullptr, nullptr));
    EXPECT_EQ(-99, result.Get()->lVal);

    // A BSTR in and out.
    VARIANT text = str(L"中文");
    DISPPARAMS echo = {&text, nullptr, 1, 0};
    ASSERT_EQ(S_OK, disp->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &echo, result.Receive(), nullptr, nullptr));
    ASSERT_EQ(VT_BSTR, result.Type());
    EXPECT_STREQ(L"echo:中文", result.Get()->bstrVal);
    // Invoke only borrows its arguments, so the caller still frees the input text; the returned
    // one belongs to result.
    VariantClear(&text);
}
