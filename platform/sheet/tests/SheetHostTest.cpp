// The spreadsheet stand-in through its dispatch objects, as an add-in calls them.
#include "SheetHost.h"
#include "SheetObjects.h"

#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>

#include <string>
#include <vector>

namespace
{
// Calls a member by name; the arguments in written order.
HRESULT Call(IDispatch* obj, const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result)
{
    DISPID id = 0;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    HRESULT hr = obj->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
    if (FAILED(hr)) return hr;
    // Invoke wants the last argument first, so the written order is reversed here and
    // CSheetObject::Invoke turns it back.
    std::vector<VARIANT> rev(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {rev.data(), nullptr, (UINT)rev.size(), 0};
    // A put has to name its value with DISPID_PROPERTYPUT, or Invoke refuses it. The value is the
    // last argument written, which the reversal has moved to index 0.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    VARIANT dummy;
    VariantInit(&dummy);
    hr = obj->Invoke(id, IID_NULL, 0, flags, &params, result ? result : &dummy, nullptr, nullptr);
    // Frees what a call returned when the test didn't ask for it; a result passed in stays the
    // test's to free.
    VariantClear(&dummy);
    return hr;
}
VARIANT Long(long v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}
VARIANT Text(const wchar_t* s)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocString(s);
    return x;
}
// The marker for an omitted optional argument, the one SheetArgs::Given looks for.
VARIANT Missing()
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_ERROR;
    x.scode = DISP_E_PARAMNOTFOUND;
    return x;
}
// Passes both the method and the property-get flag, so one helper serves either kind of member.
// The caller owns the returned reference; a failed call or a result that is no object gives null.
IDispatch* Get(IDispatch* obj, const wchar_t* name, std::vector<VARIANT> args = {})
{
    VARIANT r;
    VariantInit(&r);
    if (FAILED(Call(obj, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &r)) || r.vt != VT_DISPATCH) return nullptr;
    return r.pdispVal;
}

// Lives on the test's stack, so the reference counts are fixed numbers and Release deletes
// nothing. It must be unadvised before it goes out of scope, as the host declared ahead of it is
// destroyed later.
class ClickSink : public IDispatch
{
public:
    int clicks = 0;
    // Stays -1 until an event arrives, which tells no event from one without arguments.
    int argCount = -1;
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_SheetButtonEvents)) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT* c) override
    {
        *c = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id == 1) {
            clicks++;
            argCount = (int)p->cArgs;
        }
        return S_OK;
    }
};
} // namespace

TEST(SheetHost, BarsControlsAndClickEvents)
{
    CSheetHost host;
    IDispatch* app = host.Application();
    IDispatch* bars = Get(app, L"CommandBars");
    ASSERT_NE(nullptr, bars);
    IDispatch* bar = Get(bars, L"Add", {Text(L"Tools"), Long(1), Missing(), Long(-1)});
    ASSERT_NE(nullptr, bar);
    // The host starts with one bar of its own, so the added one is number 2, and the count is back
    // at 1 after Delete.
    ASSERT_EQ(2, host.BarCount());
    EXPECT_TRUE(host.Bar(2)->Temporary());
    EXPECT_FALSE(host.Bar(2)->Visible());
    IDispatch* controls = Get(bar, L"Controls");
    IDispatch* button = Get(controls, L"Add", {Long(1), Missing(), Missing(), Missing(), Long(-1)});
    ASSERT_NE(nullptr, button);
    // Click looks for this caption further down, so it has to be set first.
    EXPECT_EQ(S_OK, Call(button, L"Caption", DISPATCH_PROPERTYPUT, {Text(L"Go")}, nullptr));
    EXPECT_EQ(S_OK, Call(button, L"Style", DISPATCH_PROPERTYPUT, {Long(3)}, nullptr));
    // No bitmap on the clipboard: PasteFace fails.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_NE(S_OK, Call(button, L"PasteFace", DISPATCH_METHOD, {}, nullptr));

    IConnectionPointContainer* cpc = nullptr;
    ASSERT_EQ(S_OK, button->QueryInterface(IID_IConnectionPointContainer, (void**)&cpc));
    IConnectionPoint* cp = nullptr;
    ASSERT_EQ(S_OK, cpc->FindConnectionPoint(IID_SheetButtonEvents, &cp));
    ClickSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, cp->Advise(&sink, &cookie));
    EXPECT_TRUE(host.Click("Go"));
    EXPECT_EQ(1, sink.clicks);
    EXPECT_EQ(2, sink.argCount);
    EXPECT_EQ(S_OK, cp->Unadvise(cookie));
    // A cookie is good for one Unadvise; the second reports that no such connection exists.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, cp->Unadvise(cookie));
    // The click still succeeds with nobody listening; only the sink's count stays where it was.
    EXPECT_TRUE(host.Click("Go"));
    EXPECT_EQ(1, sink.clicks);
    cp->Release();
    cpc->Release();

    // Delete takes the bar out of the host, while the test's own reference is held until
    // bar->Release below.
    EXPECT_EQ(S_OK, Call(bar, L"Delete", DISPATCH_METHOD, {}, nullptr));
    EXPECT_EQ(1, host.BarCount());
    // The log shows the arguments in written order, the omitted one included.
    EXPECT_TRUE(host.Called("CommandBars.Add(Tools,1,<missing>,-1)"));
    button->Release();
    controls->Release();
    bar->Release();
    bars->Release();
    app->Release();
}

TEST(SheetHost, RangesValuesAndAddresses)
{
    CSheetHost host;
    IDispatch* app = host.Application();
    host.SetActiveCell(3, 2);
    IDispatch* active = Get(app, L"ActiveCell");
    ASSERT_NE(nullptr, active);
    VARIANT v;
    VariantInit(&v);
    // v can be reused without clearing, since a long owns no memory.
    ASSERT_EQ(S_OK, Call(active, L"Row", DISPATCH_PROPERTYGET, {}, &v));
    EXPECT_EQ(3, v.lVal);
    ASSERT_EQ(S_OK, Call(active, L"Column", DISPATCH_PROPERTYGET, {}, &v));
    EXPECT_EQ(2, v.lVal);
    IDispatch* range = Get(app, L"Range", {Text(L"AA7"), Text(L"AA7")});
    ASSERT_NE(nullptr, range);
    EXPECT_EQ(S_OK, Call(range, L"Value", DISPATCH_PROPERTYPUT, {Text(L"x")}, nullptr));
    // Column letters count in base 26 from A = 1, so AA is 26 + 1 = 27.
    EXPECT_EQ("x", host.CellText(7, 27));
    IDispatch* big = Get(range, L"Resize", {Long(2), Long(3)});
    ASSERT_NE(nullptr, big);
    // A formula of an application no one serves: the area shows the link error.
    EXPECT_EQ(S_OK, Call(big, L"FormulaArray", DISPATCH_PROPERTYPUT, {Text(L"=NOSUCH|Quote!'A-ID'")}, nullptr));
    // Two rows by three columns from AA7 reach to AC8, so row 8, column 29 is the far corner of
    // the area.
    EXPECT_EQ("=NOSUCH|Quote!'A-ID'", host.CellFormula(8, 29));
    EXPECT_EQ("#N/A", host.CellText(8, 29));
    // An area without rows is refused.
    EXPECT_EQ(nullptr, Get(range, L"Resize", {Long(0), Long(3)}));
    // XFD is the last column: 24 * 676 + 6 * 26 + 4 = 16384. XFE would be 16385.
    EXPECT_EQ(nullptr, Get(app, L"Range", {Text(L"XFE1")}));
    int r = 0, c = 0;
    EXPECT_TRUE(CSheetHost::ParseAddress("XFD1048576", &r, &c));
    EXPECT_EQ(16384, c);
    // The letters have no zero, so 702 (26 * 26 + 26) is ZZ and 703 moves on to three letters.
    EXPECT_EQ("AAA1", CSheetHost::Address(1, 703));
    EXPECT_EQ("ZZ9", CSheetHost::Address(9, 702));
    big->Release();
    range->Release();
    active->Release();
    app->Release();
}

TEST(SheetHost, ScriptSetsAndChecksCells)
{
    CSheetHost host;
    std::string error;
    EXPECT_TRUE(host.RunScript("cell C4\nset D4 x\nexpect D4 x\n", &error));
    // C4 is row 4, column 3. Setting D4 has not moved the active cell.
    EXPECT_EQ(4, host.ActiveRow());
    EXPECT_EQ(3, host.ActiveColumn());
    // D4 still holds x from the first script, as cells belong to the host and not to a run. The
    // failing line comes back as the error.
    EXPECT_FALSE(host.RunScript("expect D4 y\n", &error));
    EXPECT_EQ("expect D4 y", error);
    EXPECT_FALSE(host.RunScript("click Nothing\n", &error));
}

TEST(SheetHost, TemporaryControlsGoWhenTheProgramCloses)
{
    CSheetHost host;
    host.AddMenuPopup("Kept", false);
    host.AddMenuPopup("Dropped", true);
    EXPECT_EQ(2, host.MenuBar()->ControlCount());
    host.UnloadAddins(true);
    // An ASSERT, because the next line dereferences the remaining control; controls are numbered
    // from 1.
    ASSERT_EQ(1, host.MenuBar()->ControlCount());
    EXPECT_EQ("Kept", host.MenuBar()->Control(1)->Caption());
}
