// The stand-in's object model: application, command bars, bars, controls (buttons and popups
// with their Click events) and ranges.
#include "SheetObjects.h"

#include <olectl.h>

#include <algorithm>
#include <map>

namespace
{
// Exposes the host's state to add-ins as automation objects: application, command bars, their
// controls and cell ranges. In each class Members lists the names and Call switches on the
// position in that list, with put telling a property write from a read or method call; a
// successful write to a bar or control ends in the host's Changed. Bars and popups own their
// controls through CSheetControlOwner, while collections and ranges are light views made on
// request. A click runs from SheetFireClick through the control to its event point, which invokes
// the connected sinks. The functions at the end are the host's way in.
const IID* const kAppIids[] = {&IID_SheetApplication, nullptr};
const IID* const kBarsIids[] = {&IID_SheetCommandBars, nullptr};
const IID* const kBarIids[] = {&IID_SheetCommandBar, nullptr};
const IID* const kControlsIids[] = {&IID_SheetCommandBarControls, nullptr};
const IID* const kButtonIids[] = {&IID_SheetCommandBarControl, &IID_SheetCommandBarButton, nullptr};
const IID* const kPopupIids[] = {&IID_SheetCommandBarControl, &IID_SheetCommandBarPopup, nullptr};
const IID* const kRangeIids[] = {&IID_SheetRange, nullptr};

// Converts whatever a client passes for a flag, such as a number or a boolean, to true or false. A
// null pointer or a value that can't be converted counts as false. The copy ends up as a plain
// boolean and needs no clearing.
bool BoolOf(const VARIANT* v)
{
    VARIANT copy;
    VariantInit(&copy);
    if (v == nullptr || FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(v), 0, VT_BOOL))) return false;
    return copy.boolVal != VARIANT_FALSE;
}
} // namespace

// Holder of controls: a bar or a popup.
struct CSheetControlOwner
{
    std::vector<CSheetControlImpl*> controls; // one reference each
    void Remove(CSheetControlImpl* c);
    ~CSheetControlOwner();
};

class CSheetEventPoint;

// One class for buttons (type 1) and popups (type 10); the type is fixed at construction and
// decides which members work. The control points back to the holder that lists it without owning
// it. Once that pointer is null the control counts as deleted, even if clients still hold
// references.
class CSheetControlImpl final : public CSheetObject, public CSheetControl
{
public:
    CSheetControlImpl(CSheetHost* host, CSheetControlOwner* owner, int type, bool temporary);
    ~CSheetControlImpl() override;

    int Type() const override { return m_type; }
    const std::string& Caption() const override { return m_caption; }
    const std::string& Tag() const override { return m_tag; }
    const std::string& Tooltip() const override { return m_tooltip; }
    int Style() const override { return m_style; }
    bool Visible() const override { return m_visible; }
    bool Enabled() const override { return m_enabled; }
    bool Temporary() const override { return m_temporary; }
    HBITMAP Face() const override { return m_face; }
    int ControlCount() const override { return (int)m_items.controls.size(); }
    CSheetControl* Control(int index) const override;
    int SinkCount() const override;
    IDispatch* Dispatch() override { return this; }

    void SetCaption(const std::string& s) { m_caption = s; }
    void Fire();
    CSheetControlOwner& Items() { return m_items; }
    // Called by the holder when it lets the control go. From then on Call fails, so a client's
    // leftover reference can't reach a holder that may no longer exist.
    void Detach() { m_owner = nullptr; }

protected:
    const char* const* Members() const override;
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override;
    HRESULT QueryOther(REFIID riid, void** ppv) override;

private:
    CSheetControlOwner* m_owner;
    int m_type;
    bool m_temporary;
    std::string m_caption, m_tag, m_tooltip;
    int m_style = 0;
    bool m_visible = true, m_enabled = true;
    HBITMAP m_face = nullptr;
    // The child controls of a popup. They are detached and released when the popup itself is
    // destroyed.
    CSheetControlOwner m_items;
    // Created with the control, which holds one reference. A client may hold more and so keep the
    // event point longer than the control.
    CSheetEventPoint* m_events;
};

// The Click event's connection point of a button (and its container).
class CSheetEventPoint final : public IConnectionPoint, public IConnectionPointContainer
{
public:
    explicit CSheetEventPoint(CSheetControlImpl* control) : m_control(control) {}

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        // IUnknown is answered with the same pointer as IConnectionPoint, whichever of the two
        // interfaces is asked, so clients can compare identities.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint))
            *ppv = static_cast<IConnectionPoint*>(this);
        else if (IsEqualIID(riid, IID_IConnectionPointContainer))
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)InterlockedIncrement(&m_refs); }
    STDMETHOD_(ULONG, Release)() override
    {
        // The count is copied to a local because the object may be gone when the value is
        // returned.
        LONG n = InterlockedDecrement(&m_refs);
        if (n == 0) delete this;
        return (ULONG)n;
    }
    // IConnectionPoint
    STDMETHOD(GetConnectionInterface)(IID* iid) override
    {
        if (!iid) return E_POINTER;
        *iid = IID_SheetButtonEvents;
        return S_OK;
    }
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = this;
        AddRef();
        return S_OK;
    }
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override
    {
        if (sink == nullptr || cookie == nullptr) return E_POINTER;
        IDispatch* d = nullptr;
        // A sink that knows only IDispatch is accepted too. The reference QueryInterface returns
        // is the one stored in m_sinks.
        if (FAILED(sink->QueryInterface(IID_SheetButtonEvents, (void**)&d)) &&
            FAILED(sink->QueryInterface(IID_IDispatch, (void**)&d)))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = ++m_next;
        // Takes over the reference from QueryInterface, so there is no further AddRef here.
        m_sinks[*cookie] = d;
        return S_OK;
    }
    STDMETHOD(Unadvise)(DWORD cookie) override
    {
        // An unknown cookie, or one already given up, changes nothing and reports that there is no
        // such connection.
        auto it = m_sinks.find(cookie);
        if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
        it->second->Release();
        m_sinks.erase(it);
        return S_OK;
    }
    STDMETHOD(EnumConnections)(IEnumConnections** pp) override
    {
        if (pp) *pp = nullptr;
        return E_NOTIMPL;
    }
    // IConnectionPointContainer
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** pp) override
    {
        if (pp) *pp = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        // The button events are the one interface this container offers; a request for another
        // leaves the output null.
        if (!IsEqualIID(riid, IID_SheetButtonEvents)) return CONNECT_E_NOCONNECTION;
        *pp = this;
        AddRef();
        return S_OK;
    }

    int Count() const { return (int)m_sinks.size(); }
    // Calls each sink connected at the start with the control and a cancel flag. The return value
    // of Invoke is not looked at, so a failing sink does not keep the later ones from being
    // called.
    void Fire(IDispatch* ctrl)
    {
        // Sinks may unadvise while they run: call a copy.
        std::vector<IDispatch*> sinks;
        for (auto& s : m_sinks) {
            // The extra reference keeps a sink alive until its turn, even if an earlier one
            // disconnects it. A sink removed in this way is still called this once.
            s.second->AddRef();
            sinks.push_back(s.second);
        }
        for (IDispatch* s : sinks) {
            VARIANT_BOOL cancel = VARIANT_FALSE;
            VARIANTARG args[2];
            VariantInit(&args[0]);
            VariantInit(&args[1]);
            // Automation passes arguments in reverse: args[1] is the handler's first parameter,
            // the control, and args[0] the second, the cancel flag by reference.
            args[0].vt = VT_BOOL | VT_BYREF;
            args[0].pboolVal = &cancel;
            args[1].vt = VT_DISPATCH;
            // Lent for the length of the call without an AddRef. The control's own Fire holds a
            // reference meanwhile.
            args[1].pdispVal = ctrl;
            DISPPARAMS params = {args, nullptr, 2, 0};
            s->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
            // Gives back the reference taken for the copy, not the one m_sinks holds.
            s->Release();
        }
    }
    // Lets the sinks go when the control dies, even if a client still holds this object. It runs
    // again from the destructor, which then finds an empty map.
    void Clear()
    {
        for (auto& s : m_sinks) s.second->Release();
        m_sinks.clear();
        m_control = nullptr;
    }

private:
    ~CSheetEventPoint() { Clear(); }
    // The first reference belongs to the control that creates the object.
    LONG m_refs = 1;
    CSheetControlImpl* m_control;
    DWORD m_next = 0;
    std::map<DWORD, IDispatch*> m_sinks;
};

// Does nothing if the control is not in this list. Otherwise the list's reference is released
// last, as this may destroy the control; erasing and detaching come before it while the pointer is
// still good.
void CSheetControlOwner::Remove(CSheetControlImpl* c)
{
    auto it = std::find(controls.begin(), controls.end(), c);
    if (it != controls.end()) {
        controls.erase(it);
        c->Detach();
        c->CSheetObject::Release();
    }
}

CSheetControlOwner::~CSheetControlOwner()
{
    // Controls that clients still hold survive this loop, but detached, so their members fail from
    // then on.
    for (CSheetControlImpl* c : controls) {
        c->Detach();
        c->CSheetObject::Release();
    }
}

// The control collection of a bar or popup.
class CSheetControls final : public CSheetObject
{
public:
    CSheetControls(CSheetHost* host, CSheetControlOwner* owner, IUnknown* keep)
        : CSheetObject(host, "Controls", kControlsIids), m_owner(owner), m_keep(keep)
    {
        // The list lies inside the bar or popup, so the collection keeps that object alive;
        // otherwise m_owner could dangle once the client had released the bar.
        m_keep->AddRef();
    }
    ~CSheetControls() override { m_keep->Release(); }

protected:
    const char* const* Members() const override
    {
        static const char* const m[] = {"Add", "Count", "Item", nullptr};
        return m;
    }
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override
    {
        if (put) return DISP_E_MEMBERNOTFOUND;
        switch (member) {
        case 0: { // Add(Type, Id, Parameter, Before, Temporary)
            // A button is the type used when the client names none. Types other than 1 and 10 are
            // refused before anything is created.
            long type = 1;
            args.Int(0, &type);
            if (type != 1 && type != 10) return E_INVALIDARG;
            const bool temporary = args.Given(4) && BoolOf(args.args[4]);
            CSheetControlImpl* c = new CSheetControlImpl(m_host, m_owner, (int)type, temporary);
            m_owner->controls.push_back(c);
            // The control's first reference belongs to the list, and this second one goes to the
            // caller with the result.
            c->CSheetObject::AddRef();
            ReturnDispatch(c, result);
            m_host->Changed();
            return S_OK;
        }
        case 1:
            ReturnLong((long)m_owner->controls.size(), result);
            return S_OK;
        case 2: {
            long index = 0;
            // The index is 1-based and checked before the cast: with three controls, 1 to 3 are
            // valid, while 0 and 4 fail.
            if (!args.Int(0, &index) || index < 1 || index > (long)m_owner->controls.size()) return E_INVALIDARG;
            CSheetControlImpl* c = m_owner->controls[(size_t)index - 1];
            c->CSheetObject::AddRef();
            ReturnDispatch(c, result);
            return S_OK;
        }
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    CSheetControlOwner* m_owner;
    IUnknown* m_keep;
};

// The type picks both the object's name and the interface list: 10 makes a popup, anything else a
// button. Add and SheetAddPopup pass no values but 1 and 10.
CSheetControlImpl::CSheetControlImpl(CSheetHost* host, CSheetControlOwner* owner, int type, bool temporary)
    : CSheetObject(host, type == 10 ? "Popup" : "Button", type == 10 ? kPopupIids : kButtonIids), m_owner(owner),
      m_type(type), m_temporary(temporary), m_events(new CSheetEventPoint(this))
{
}

CSheetControlImpl::~CSheetControlImpl()
{
    // Sinks are released here and not left to the event point's destructor, because a client may
    // still hold that object. A sink that refers back to its add-in would otherwise stay alive
    // with it.
    m_events->Clear();
    m_events->Release();
    if (m_face) DeleteObject(m_face);
}

// Gives a borrowed pointer, valid while the control stays listed, or null outside 1 to the count.
// A button has no items, so it gives null for every index.
CSheetControl* CSheetControlImpl::Control(int index) const
{
    if (index < 1 || index > (int)m_items.controls.size()) return nullptr;
    return m_items.controls[(size_t)index - 1];
}

int CSheetControlImpl::SinkCount() const
{
    return m_events->Count();
}

void CSheetControlImpl::Fire()
{
    // A handler may delete this very control, which releases the list's reference. Without the
    // extra one the object could be destroyed while its sinks are still being called.
    CSheetObject::AddRef();
    m_events->Fire(this);
    CSheetObject::Release();
}

const char* const* CSheetControlImpl::Members() const
{
    // The order matters: Call's case numbers are positions in this list, from 0 for Caption to 10
    // for Type. A new name belongs before the null, together with a matching case.
    static const char* const m[] = {"Caption", "Control", "Enabled", "Visible", "Tag", "TooltipText", "Delete",
                                    "Style",   "PasteFace", "Controls", "Type", nullptr};
    return m;
}

HRESULT CSheetControlImpl::QueryOther(REFIID riid, void** ppv)
{
    // Only buttons offer events. The interface lives on the event point, so the reference is
    // counted there and not on the control.
    if (m_type == 1 && IsEqualIID(riid, IID_IConnectionPointContainer)) {
        *ppv = static_cast<IConnectionPointContainer*>(m_events);
        m_events->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

// Cases that break out go on to the common end, where a write triggers a repaint. Read-only
// members and methods refuse a write, and the ones tied to a type also refuse the other type.
HRESULT CSheetControlImpl::Call(int member, bool put, const SheetArgs& args, VARIANT* result)
{
    if (m_owner == nullptr) return E_FAIL; // deleted
    switch (member) {
    case 0:
        if (put)
            m_caption = SheetVariantText(args.value);
        else
            ReturnText(m_caption, result);
        break;
    case 1:
        if (put) return DISP_E_MEMBERNOTFOUND;
        // The control hands out itself, so it needs a reference for the caller; newly made objects
        // pass on the one they are born with.
        CSheetObject::AddRef();
        ReturnDispatch(this, result);
        break;
    case 2:
        if (put)
            m_enabled = BoolOf(args.value);
        else
            ReturnBool(m_enabled, result);
        break;
    case 3:
        if (put)
            m_visible = BoolOf(args.value);
        else
            ReturnBool(m_visible, result);
        break;
    case 4:
        if (put)
            m_tag = SheetVariantText(args.value);
        else
            ReturnText(m_tag, result);
        break;
    case 5:
        if (put)
            m_tooltip = SheetVariantText(args.value);
        else
            ReturnText(m_tooltip, result);
        break;
    case 6: // Delete(Temporary)
        if (put) return DISP_E_MEMBERNOTFOUND;
        m_owner->Remove(this); // may end this object's life only after the caller's reference
        m_host->Changed();
        return S_OK;
    case 7:
        if (m_type != 1) return DISP_E_MEMBERNOTFOUND;
        if (put) {
            long v = 0;
            VARIANT copy;
            VariantInit(&copy);
            // Text such as "3" is converted as well. A value that can't become a number is
            // reported and leaves the style as it was.
            if (FAILED(VariantChangeType(&copy, args.value, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
            v = copy.lVal;
            m_style = (int)v;
        } else
            ReturnLong(m_style, result);
        break;
    case 8: { // PasteFace: the clipboard's bitmap becomes the face
        if (put || m_type != 1) return DISP_E_MEMBERNOTFOUND;
        if (!OpenClipboard(nullptr)) return E_FAIL;
        HBITMAP bmp = (HBITMAP)GetClipboardData(CF_BITMAP);
        // The handle from the clipboard stays the clipboard's property, so a copy is made, and
        // before the clipboard is closed.
        HBITMAP copy = bmp ? (HBITMAP)CopyImage(bmp, IMAGE_BITMAP, 0, 0, 0) : nullptr;
        CloseClipboard();
        if (copy == nullptr) return E_FAIL;
        // The old face is deleted only once the copy exists, so an empty clipboard or a failed
        // copy leaves the button's picture unchanged.
        if (m_face) DeleteObject(m_face);
        m_face = copy;
        break;
    }
    case 9: {
        if (put || m_type != 10) return DISP_E_MEMBERNOTFOUND;
        // The popup passes itself along as the object to keep alive, since m_items is part of it.
        ReturnDispatch(new CSheetControls(m_host, &m_items, static_cast<IDispatch*>(this)), result);
        break;
    }
    case 10:
        if (put) return DISP_E_MEMBERNOTFOUND;
        ReturnLong(m_type, result);
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (put) m_host->Changed();
    return S_OK;
}

// A command bar and the controls on it. The host's list holds one reference and clients may hold
// more, so a bar can outlast its removal from the host.
class CSheetBarImpl final : public CSheetObject, public CSheetBar
{
public:
    CSheetBarImpl(CSheetHost* host, const std::string& name, bool temporary)
        : CSheetObject(host, "CommandBar", kBarIids), m_name(name), m_temporary(temporary)
    {
    }
    const std::string& Name() const override { return m_name; }
    bool Visible() const override { return m_visible; }
    bool Temporary() const override { return m_temporary; }
    int ControlCount() const override { return (int)m_controls.controls.size(); }
    CSheetControl* Control(int index) const override
    {
        // The same 1-based rule as for a popup's items; the pointer is borrowed and null when out
        // of range.
        if (index < 1 || index > ControlCount()) return nullptr;
        return m_controls.controls[(size_t)index - 1];
    }
    IDispatch* Dispatch() override { return this; }
    void SetVisible(bool v) { m_visible = v; }
    CSheetControlOwner& Controls() { return m_controls; }
    bool Deleted() const { return m_deleted; }

protected:
    const char* const* Members() const override
    {
        // Positions match the case numbers in Call below.
        static const char* const m[] = {"Name", "Visible", "Controls", "Delete", nullptr};
        return m;
    }
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override
    {
        if (m_deleted) return E_FAIL;
        switch (member) {
        case 0:
            if (put)
                m_name = SheetVariantText(args.value);
            else
                ReturnText(m_name, result);
            break;
        case 1:
            if (put)
                m_visible = BoolOf(args.value);
            else
                ReturnBool(m_visible, result);
            break;
        case 2:
            if (put) return DISP_E_MEMBERNOTFOUND;
            ReturnDispatch(new CSheetControls(m_host, &m_controls, static_cast<IDispatch*>(this)), result);
            break;
        case 3:
            if (put) return DISP_E_MEMBERNOTFOUND;
            m_deleted = true;
            // The host gives up its reference here. The caller's own one keeps the object alive
            // until this method has returned.
            m_host->RemoveBar(this);
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
        if (put) m_host->Changed();
        return S_OK;
    }

private:
    std::string m_name;
    bool m_temporary;
    // A bar made through Add starts hidden and appears once the client sets Visible; SheetNewBar
    // sets it directly.
    bool m_visible = false;
    // Set by Delete. Clients that still hold the bar then get E_FAIL from its members.
    bool m_deleted = false;
    CSheetControlOwner m_controls;
};

// Holds no bars itself but passes on to the host, so separate instances show the same list.
class CSheetBars final : public CSheetObject
{
public:
    explicit CSheetBars(CSheetHost* host) : CSheetObject(host, "CommandBars", kBarsIids) {}

protected:
    const char* const* Members() const override
    {
        static const char* const m[] = {"Add", "Count", "Item", "ActiveMenuBar", nullptr};
        return m;
    }
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override
    {
        if (put) return DISP_E_MEMBERNOTFOUND;
        switch (member) {
        case 0: { // Add(Name, Position, MenuBar, Temporary)
            // Without a name the bar is called "Custom", so a second unnamed Add fails as long as
            // a bar of that name exists.
            std::string name = args.Given(0) ? args.Text(0) : "Custom";
            if (m_host->FindBar(name) != nullptr) return E_INVALIDARG; // names are unique
            CSheetBarImpl* bar = new CSheetBarImpl(m_host, name, args.Given(3) && BoolOf(args.args[3]));
            m_host->AddBar(bar); // takes the reference
            // The host has taken the first reference, so the caller needs one of its own.
            bar->CSheetObject::AddRef();
            ReturnDispatch(bar, result);
            return S_OK;
        }
        case 1:
            ReturnLong(m_host->BarCount(), result);
            return S_OK;
        case 2: {
            long index = 0;
            CSheetBar* bar = nullptr;
            // An argument that reads as a number is used as a 1-based position; otherwise its text
            // is looked up as a name. No argument, a bad position and an unknown name all end in
            // E_INVALIDARG.
            if (args.Int(0, &index))
                bar = m_host->Bar((int)index);
            else if (args.Given(0))
                bar = m_host->FindBar(args.Text(0));
            if (bar == nullptr) return E_INVALIDARG;
            bar->Dispatch()->AddRef();
            ReturnDispatch(bar->Dispatch(), result);
            return S_OK;
        }
        case 3:
            m_host->MenuBar()->Dispatch()->AddRef();
            ReturnDispatch(m_host->MenuBar()->Dispatch(), result);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// Remembers just a position and a size. Cell contents are fetched from the host at each call, so a
// range held for a long time still shows current values.
class CSheetRange final : public CSheetObject
{
public:
    CSheetRange(CSheetHost* host, int row, int column, int rows, int columns)
        : CSheetObject(host, "Range", kRangeIids), m_row(row), m_column(column), m_rows(rows), m_columns(columns)
    {
    }

protected:
    const char* const* Members() const override
    {
        static const char* const m[] = {"Row", "Column", "Text", "Value", "Resize", "FormulaArray", nullptr};
        return m;
    }
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override
    {
        switch (member) {
        case 0:
            if (put) return DISP_E_MEMBERNOTFOUND;
            ReturnLong(m_row, result);
            return S_OK;
        case 1:
            if (put) return DISP_E_MEMBERNOTFOUND;
            ReturnLong(m_column, result);
            return S_OK;
        case 2:
            if (put) return DISP_E_MEMBERNOTFOUND;
            // Text, Value and FormulaArray read the top left cell, whatever the size of the range.
            ReturnText(m_host->CellText(m_row, m_column), result);
            return S_OK;
        case 3:
            if (!put) {
                ReturnText(m_host->CellText(m_row, m_column), result);
                return S_OK;
            }
            // Writes the same text to each cell of the range. SetCell clears the whole area of an
            // array formula it hits, including cells outside this range.
            for (int r = 0; r < m_rows; r++)
                for (int c = 0; c < m_columns; c++) m_host->SetCell(m_row + r, m_column + c, SheetVariantText(args.value));
            return S_OK;
        // Returns a new range with the same top left cell and leaves this one unchanged. A size
        // that is not given keeps its present value.
        case 4: { // Resize(RowSize, ColumnSize)
            if (put) return DISP_E_MEMBERNOTFOUND;
            long rows = m_rows, columns = m_columns;
            if (args.Given(0) && !args.Int(0, &rows)) return DISP_E_TYPEMISMATCH;
            if (args.Given(1) && !args.Int(1, &columns)) return DISP_E_TYPEMISMATCH;
            // The last row is m_row - 1 + rows: a range from row 3 with 2 rows ends at row 4.
            // Sizes below one, or an area reaching past the sheet, are refused.
            if (rows < 1 || columns < 1 || m_row - 1 + rows > kSheetRows || m_column - 1 + columns > kSheetColumns)
                return E_INVALIDARG;
            ReturnDispatch(new CSheetRange(m_host, m_row, m_column, (int)rows, (int)columns), result);
            return S_OK;
        }
        case 5:
            if (!put) {
                ReturnText(m_host->CellFormula(m_row, m_column), result);
                return S_OK;
            }
            // The whole range becomes one link area, and the host's result goes straight back to
            // the client, so a malformed formula shows up as an error.
            return m_host->SetFormulaArray(m_row, m_column, m_rows, m_columns, SheetVariantText(args.value));
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    int m_row, m_column, m_rows, m_columns;
};

// The root object that add-ins receive. The host keeps one for its lifetime, while the objects it
// returns are created anew for each call.
class CSheetApplication final : public CSheetObject
{
public:
    explicit CSheetApplication(CSheetHost* host) : CSheetObject(host, "Application", kAppIids) {}

protected:
    const char* const* Members() const override
    {
        static const char* const m[] = {"CommandBars", "ActiveCell", "Range", nullptr};
        return m;
    }
    HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) override
    {
        if (put) return DISP_E_MEMBERNOTFOUND;
        switch (member) {
        case 0:
            ReturnDispatch(new CSheetBars(m_host), result);
            return S_OK;
        case 1:
            // Captures the active position at this moment; the range does not follow when another
            // cell becomes active.
            ReturnDispatch(new CSheetRange(m_host, m_host->ActiveRow(), m_host->ActiveColumn(), 1, 1), result);
            return S_OK;
        case 2: { // Range(Cell1, Cell2)
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (!CSheetHost::ParseAddress(args.Text(0), &r1, &c1)) return E_INVALIDARG;
            r2 = r1;
            c2 = c1;
            if (args.Given(1) && !CSheetHost::ParseAddress(args.Text(1), &r2, &c2)) return E_INVALIDARG;
            // The corners may come in either order: "B3" with "A1" gives row 1, column 1 and a
            // size of |1 - 3| + 1 = 3 rows by |1 - 2| + 1 = 2 columns. With one address the size
            // is 1 by 1.
            ReturnDispatch(new CSheetRange(m_host, std::min(r1, r2), std::min(c1, c2), std::abs(r2 - r1) + 1,
                                           std::abs(c2 - c1) + 1),
                           result);
            return S_OK;
        }
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// The caller owns the first reference; the host releases it in its destructor.
IDispatch* SheetNewApplication(CSheetHost* host)
{
    return new CSheetApplication(host);
}

// Creates the bar but does not list it. The caller gets the first reference and gives it back
// through SheetReleaseBar.
CSheetBar* SheetNewBar(CSheetHost* host, const std::string& name, bool temporary, bool visible)
{
    CSheetBarImpl* bar = new CSheetBarImpl(host, name, temporary);
    bar->SetVisible(visible);
    return bar;
}

void SheetReleaseBar(CSheetBar* bar)
{
    // The host knows bars only by their plain interface, so the cast leads back to the counted
    // object. It relies on bars being made by this class, as they are in SheetNewBar and Add.
    static_cast<CSheetBarImpl*>(bar)->CSheetObject::Release();
}

CSheetControl* SheetAddPopup(CSheetHost* host, CSheetBar* bar, const std::string& caption, bool temporary)
{
    CSheetBarImpl* b = static_cast<CSheetBarImpl*>(bar);
    CSheetControlImpl* c = new CSheetControlImpl(host, &b->Controls(), 10, temporary);
    c->SetCaption(caption);
    // The list takes over the first reference; the pointer returned below is borrowed.
    b->Controls().controls.push_back(c);
    return c;
}

// Removes the temporary controls of a bar that itself stays, and the temporary items inside its
// lasting popups. A temporary popup goes with everything in it, so its items need no look of their
// own.
void SheetDropTemporary(CSheetBar* bar)
{
    CSheetBarImpl* b = static_cast<CSheetBarImpl*>(bar);
    // Collected first and removed afterwards, because Remove erases from the very vector the loop
    // walks through. The inner list of items is there for the same reason.
    std::vector<CSheetControlImpl*> drop;
    for (CSheetControlImpl* c : b->Controls().controls) {
        if (c->Temporary())
            drop.push_back(c);
        else {
            std::vector<CSheetControlImpl*> items;
            for (CSheetControlImpl* i : c->Items().controls)
                if (i->Temporary()) items.push_back(i);
            for (CSheetControlImpl* i : items) c->Items().Remove(i);
        }
    }
    for (CSheetControlImpl* c : drop) b->Controls().Remove(c);
}

// The host's Click ends here, and the sinks have run by the time this returns.
void SheetFireClick(CSheetControl* control)
{
    static_cast<CSheetControlImpl*>(control)->Fire();
}
