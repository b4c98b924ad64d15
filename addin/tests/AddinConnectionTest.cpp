// The add-in loaded by the spreadsheet stand-in: its bar and popup, the faces, the clipboard,
// the toolbar's remembered visibility and the disconnection.
#include "AddinTestSupport.h"
#include "Addin.h"
#include "DibCanvas.h"
#include "resource.h"

#include <gtest/gtest.h>

using namespace AddinTest;

namespace
{
class AddinConnection : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed registration ends SetUp with a fatal failure, and the test body is then not
        // run.
        ASSERT_EQ(0, Regsvr32(false));
        // The result is ignored on purpose: when the value does not exist yet, the wanted state is
        // already there.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kAddinKey, "ToolBar");
        m_name = String(IDS_ADDIN_NAME);
    }
    // Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, not the
    // calling test.
    static void SetClipboardText(const char* text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // The clipboard takes movable global memory, and the extra byte holds the terminating null
        // of the CF_TEXT format.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
        memcpy(GlobalLock(h), text, strlen(text) + 1);
        GlobalUnlock(h);
        // On success the system owns the block, so it is not freed here.
        SetClipboardData(CF_TEXT, h);
        CloseClipboard();
    }
    // Gives "<closed>" when the clipboard cannot be opened, which keeps that case apart from a
    // clipboard without text, where the result is empty.
    static std::string ClipboardText()
    {
        std::string s;
        if (!OpenClipboard(nullptr)) return "<closed>";
        HANDLE h = GetClipboardData(CF_TEXT);
        if (h) {
            // The text is copied while the clipboard is open, because the handle belongs to the
            // clipboard and may not be used after CloseClipboard.
            s = static_cast<const char*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return s;
    }
    std::string m_name;
};
} // namespace

TEST_F(AddinConnection, FirstStartHidesTheBarAddsThePopupRemovesLeftoversAndKeepsTheClipboard)
{
    CSheetHost host;
    // Two adjacent popups left by earlier runs, one in other letter case, between others.
    host.AddMenuPopup("File", false);
    // Adjacent leftovers matter: a removal loop that moved forward after a deletion would step
    // over the second one.
    host.AddMenuPopup("泰洛zm", false);
    host.AddMenuPopup("泰洛ZM", false);
    host.AddMenuPopup("Help", false);
    SetClipboardText("user's text");

    ASSERT_EQ(1, host.LoadAddins());
    EXPECT_TRUE(host.Called("load ZMAddin.AddinTLR"));

    // Menu bar: File, Help, then the new popup with its three items.
    CSheetBar* menu = host.MenuBar();
    // Four popups less the two leftovers plus the new one make three. The check is fatal because
    // Control(3) is used below.
    ASSERT_EQ(3, menu->ControlCount());
    EXPECT_EQ("File", menu->Control(1)->Caption());
    EXPECT_EQ("Help", menu->Control(2)->Caption());
    CSheetControl* popup = menu->Control(3);
    EXPECT_EQ(10, popup->Type());
    EXPECT_EQ(m_name, popup->Caption());
    EXPECT_FALSE(popup->Temporary());
    ASSERT_EQ(3, popup->ControlCount());
    // The menu items and the bar buttons are both expected in this order; controls count from 1,
    // hence i + 1 in the loops.
    const UINT ids[] = {IDS_QUOTE_WIZARD, IDS_KDATA, IDS_HISTDATA};
    for (int i = 0; i < 3; i++) {
        CSheetControl* item = popup->Control(i + 1);
        EXPECT_EQ(String(ids[i]), item->Caption());
        EXPECT_EQ(3, item->Style());
        EXPECT_TRUE(item->Visible());
        EXPECT_TRUE(item->Enabled());
        EXPECT_TRUE(item->Temporary());
        EXPECT_EQ(nullptr, item->Face());
        // One sink for each control: a second connection would run the command twice for a click.
        EXPECT_EQ(1, item->SinkCount());
    }

    // The bar: temporary, hidden on a first start, three buttons with faces.
    CSheetBar* bar = host.FindBar(m_name);
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->Temporary());
    EXPECT_FALSE(bar->Visible());
    ASSERT_EQ(3, bar->ControlCount());
    for (int i = 0; i < 3; i++) {
        CSheetControl* b = bar->Control(i + 1);
        EXPECT_EQ(String(ids[i]), b->Caption());
        EXPECT_EQ(String(ids[i]), b->Tooltip());
        EXPECT_EQ(String(ids[i]), b->Tag());
        EXPECT_EQ(3, b->Style());
        EXPECT_TRUE(b->Temporary());
        EXPECT_EQ(1, b->SinkCount());
        ASSERT_NE(nullptr, b->Face());
        BITMAP bm = {};
        GetObjectA(b->Face(), sizeof(bm), &bm);
        EXPECT_EQ(16, bm.bmWidth);
        EXPECT_EQ(16, bm.bmHeight);
    }
    // The key colour of the faces shows as the button face colour.
    {
        // The face is copied to a canvas of its own size so that single pixels can be read: (0, 0)
        // lies in the background, (7, 7) in the drawing.
        CDibCanvas canvas(16, 16);
        HDC fdc = CreateCompatibleDC(canvas.Hdc());
        HGDIOBJ old = SelectObject(fdc, bar->Control(1)->Face());
        BitBlt(canvas.Hdc(), 0, 0, 16, 16, fdc, 0, 0, SRCCOPY);
        // The face must be selected out before the device context goes, since it belongs to the
        // button.
        SelectObject(fdc, old);
        DeleteDC(fdc);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), canvas.Pixel(0, 0));
        EXPECT_NE(GetSysColor(COLOR_BTNFACE), canvas.Pixel(7, 7));
    }
    EXPECT_EQ("user's text", ClipboardText());
    // The last argument, -1, is VARIANT_TRUE and agrees with the temporary bar checked above.
    EXPECT_TRUE(host.Called("CommandBars.Add(" + m_name + ",1,<missing>,-1)"));
    host.UnloadAddins();
}

// The inner scope destroys the first host before the second is made. SetUp does not run in
// between, so the value saved at the disconnection is still there for the second start.
TEST_F(AddinConnection, DisconnectionSavesTheShownBarAndTheNextStartShowsIt)
{
    {
        CSheetHost host;
        ASSERT_EQ(1, host.LoadAddins());
        CSheetBar* bar = host.FindBar(m_name);
        ASSERT_NE(nullptr, bar);
        // The user shows the bar.
        IDispatch* d = bar->Dispatch();
        DISPID id = 0;
        LPOLESTR n = const_cast<LPOLESTR>(L"Visible");
        ASSERT_EQ(S_OK, d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id));
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BOOL;
        v.boolVal = VARIANT_TRUE;
        // A property put through IDispatch must name its single argument DISPID_PROPERTYPUT, hence
        // one argument and one named argument in p.
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS p = {&v, &put, 1, 1};
        ASSERT_EQ(S_OK, d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr));
        host.UnloadAddins(false);
        // Popup and bar deleted by the add-in itself.
        EXPECT_EQ(nullptr, host.FindBar(m_name));
        // This host started with an empty menu bar, so a count of zero means that the add-in's own
        // popup is gone.
        EXPECT_EQ(0, host.MenuBar()->ControlCount());
        DWORD flag = 0;
        ASSERT_TRUE(ReadDword(HKEY_CURRENT_USER, kAddinKey, "ToolBar", &flag));
        EXPECT_EQ(1u, flag);
    }
    CSheetHost host;
    ASSERT_EQ(1, host.LoadAddins());
    CSheetBar* bar = host.FindBar(m_name);
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->Visible());
    host.UnloadAddins();
}

TEST_F(AddinConnection, WithoutTheApplicationNothingIsAdded)
{
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"ZMAddin.AddinTLR", &clsid));
    IDTExtensibility2* ext = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDTExtensibility2, (void**)&ext));
    // S_FALSE is also a success code, so the exact value is compared; SUCCEEDED would not tell a
    // refused connection from a made one.
    EXPECT_EQ(S_FALSE, ext->OnConnection(nullptr, ext_cm_Startup, nullptr, nullptr));
    // A disconnection after the refused connection must still succeed, with no bar or popup to
    // remove.
    EXPECT_EQ(S_OK, ext->OnDisconnection(ext_dm_HostShutdown, nullptr));
    ext->Release();
}
