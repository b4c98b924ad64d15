/*
 * Builds static tables that tie window messages, commands, control notifications and thread
 * messages to member functions. DECLARE_MESSAGE_MAP goes in the class body and leaves the access
 * level at protected; BEGIN_MESSAGE_MAP opens a function holding the entry array, the ON_ macros
 * add entries, and END_MESSAGE_MAP closes the array and links it to the base class's map. Each
 * handler is first checked against its expected parameter list by a static_cast, then squeezed
 * into one common pointer type, with a signature tag recording how to call it. Tag, cast and
 * handler therefore have to change together.
 */
#pragma once
// Message maps: the entry table, the handler signatures and the ON_xxx macros.
//
// Every entry holds the message, the notification code, an id range, a signature tag and
// the handler as a pointer to a member of CCmdTarget.  The handler is stored bit for bit
// (AfxMsgCast) and read back with the type its signature tag names (AfxMsgCall), so the
// dispatcher calls it with the exact parameter list of the ON_xxx macro that made the entry.
#include <string.h>

class CCmdTarget;
class CWnd;
class CCmdUI;
class CWinThread;

#ifndef afx_msg
#define afx_msg
#endif
#define AFX_MSG_CALL

// The common storage type. Except for handlers that really take and return nothing, a pointer of
// this type must be turned back into its true signature before it is called.
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)(void);
// This type and the next are stopovers: a handler first loses its parameter list while still a
// member of CWnd or CWinThread, and only then becomes a member pointer of CCmdTarget.
typedef void (AFX_MSG_CALL CWnd::*AFX_PMSGW)(void);
typedef void (AFX_MSG_CALL CWinThread::*AFX_PMSGT)(void);

// Signature tags.  Letters after the underscore: v void, b BOOL, i int, l LRESULT, w UINT,
// t UINT_PTR, h a handle, s a pointer, p CPoint, W CWnd*, D CDC*, M CMenu*, x CScrollBar*.
enum AfxSig
{
    // Zero marks the end of an entry array, so no real handler may use this tag. The letters
    // before the second underscore give the return type and those after it the parameters, as in
    // AfxSig_v_wii for void (UINT, int, int).
    AfxSig_end = 0,

    // Commands and notifications, routed by OnCmdMsg.
    AfxSigCmd_v,         // void ()
    // Takes no id, unlike AfxSigCmd_EX. The reflected control macro uses it, since a control
    // handling its own notification has no need to be told which control sent it.
    AfxSigCmd_b,         // BOOL ()
    AfxSigCmd_RANGE,     // void (UINT nID)
    AfxSigCmd_EX,        // BOOL (UINT nID)
    AfxSigCmdUI,         // void (CCmdUI*)
    AfxSigNotify_v,      // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,      // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE,  // void (UINT nID, NMHDR*, LRESULT*)
    AfxSigNotify_EX,     // BOOL (UINT nID, NMHDR*, LRESULT*)

    // Window messages, dispatched by OnWndMsg.
    AfxSig_v_v,          // void ()
    AfxSig_b_v,          // BOOL ()
    AfxSig_w_v,          // UINT ()
    AfxSig_h_v,          // HANDLE ()
    AfxSig_l_v,          // LRESULT ()
    // One pointer tag serves different structure types, here LPCREATESTRUCT and
    // LPCOMPAREITEMSTRUCT, because the message's lParam carries the address whatever it points to.
    AfxSig_i_s,          // int (pointer)                  OnCreate, CompareItem
    AfxSig_b_s,          // BOOL (pointer)                 OnNcCreate, OnHelpInfo
    AfxSig_v_s,          // void (pointer)                 OnGetMinMaxInfo, OnWindowPosChanged
    AfxSig_v_b,          // void (BOOL)                    OnEnable, OnEndSession
    AfxSig_b_b,          // BOOL (BOOL)                    OnNcActivate
    AfxSig_v_w,          // void (UINT)
    AfxSig_v_t,          // void (UINT_PTR)                OnTimer
    AfxSig_v_h,          // void (HANDLE)                  OnDropFiles
    AfxSig_v_W,          // void (CWnd*)                   OnSetFocus, OnKillFocus
    AfxSig_v_M,          // void (CMenu*)                  OnInitMenu
    AfxSig_b_D,          // BOOL (CDC*)                    OnEraseBkgnd
    AfxSig_v_ii,         // void (int, int)                OnMove
    AfxSig_v_wii,        // void (UINT, int, int)          OnSize, OnDisplayChange
    AfxSig_v_wp,         // void (UINT, CPoint)            mouse messages
    // Here the s stands for a short, the signed wheel distance, and not for a pointer as in the
    // other tags.
    AfxSig_b_wsp,        // BOOL (UINT, short, CPoint)     OnMouseWheel
    AfxSig_v_www,        // void (UINT, UINT, UINT)        keyboard messages
    AfxSig_v_wl,         // void (UINT, LPARAM)            OnSysCommand, OnParentNotify
    AfxSig_v_ww,         // void (UINT, UINT)              HScroll/VScroll reflected
    AfxSig_v_wwx,        // void (UINT, UINT, CScrollBar*) OnHScroll, OnVScroll
    AfxSig_b_Www,        // BOOL (CWnd*, UINT, UINT)       OnSetCursor
    AfxSig_i_Www,        // int (CWnd*, UINT, UINT)        OnMouseActivate
    AfxSig_v_Wp,         // void (CWnd*, CPoint)           OnContextMenu
    AfxSig_h_DWw,        // HBRUSH (CDC*, CWnd*, UINT)     OnCtlColor
    AfxSig_h_Dw,         // HBRUSH (CDC*, UINT)            CtlColor reflected
    AfxSig_v_is,         // void (int, pointer)            OnDrawItem, OnMeasureItem, OnStyleChanged
    AfxSig_i_is,         // int (int, pointer)             OnCompareItem
    AfxSig_l_p,          // LRESULT (CPoint)               OnNcHitTest
    AfxSig_v_bs,         // void (BOOL, pointer)           OnNcCalcSize
    AfxSig_v_bw,         // void (BOOL, UINT)              OnShowWindow, OnActivateApp
    AfxSig_v_wWb,        // void (UINT, CWnd*, BOOL)       OnActivate
    AfxSig_v_bWW,        // void (BOOL, CWnd*, CWnd*)      OnMDIActivate
    AfxSig_v_Mwb,        // void (CMenu*, UINT, BOOL)      OnInitMenuPopup
    AfxSig_v_wwh,        // void (UINT, UINT, HMENU)       OnMenuSelect
    AfxSig_l_wwM,        // LRESULT (UINT, UINT, CMenu*)   OnMenuChar
    AfxSig_v_ws,         // void (UINT, pointer)           OnSettingChange, OnSizing, OnMoving
    AfxSig_b_Ws,         // BOOL (CWnd*, pointer)          OnCopyData
    AfxSig_v_wW,         // void (UINT, CWnd*)             OnEnterIdle
    AfxSig_i_wWw,        // int (UINT, CListBox*, UINT)    OnCharToItem, OnVKeyToItem
    AfxSig_i_ww,         // int (UINT, UINT)               CharToItem/VKeyToItem reflected
    AfxSig_v_wwp,        // void (UINT, UINT, CPoint)      OnXButtonDown/Up/DblClk
    // Registered messages use this signature without storing this tag, because their nSig field is
    // taken up by an address.
    AfxSig_l_wl,         // LRESULT (WPARAM, LPARAM)       ON_MESSAGE, ON_REGISTERED_MESSAGE
    AfxSig_vwl_thread,   // void (WPARAM, LPARAM)          ON_THREAD_MESSAGE
};

struct AFX_MSGMAP_ENTRY
{
    // For reflected messages this is the original number plus WM_REFLECT_BASE, which keeps them
    // apart from the same message arriving from the window's own children.
    UINT nMessage;   // window message (WM_COMMAND, WM_NOTIFY, 0xC000 for registered ones)
    // Zero for ordinary window messages. In a 0xC000 entry it tells the two registered kinds
    // apart: 0 for a window handler returning LRESULT, 1 for a thread handler returning nothing.
    UINT nCode;      // control or notification code
    // A single id is stored as a range of one, so ON_COMMAND with id 100 gives nID 100 and nLastID
    // 100, while a range from 100 to 109 covers ten ids with one entry.
    UINT nID;        // first control id (0 for window messages)
    UINT nLastID;    // last control id of a range
    // Pointer-sized because it must hold a full address in 64-bit builds. Check nMessage for
    // 0xC000 before reading this as an AfxSig value.
    UINT_PTR nSig;   // signature tag, or the address of the message number for 0xC000
    AFX_PMSG pfn;    // handler
};

struct AFX_MSGMAP
{
    // A function and not a map pointer: calling it yields the base class's map, so a search can
    // climb from the derived class to its bases. END_MESSAGE_MAP always fills it in, so the class
    // at the root of the chain cannot end its map with that macro unless it names some base.
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    // Points to the first entry. No count is stored, so a walk has to stop at the entry tagged
    // AfxSig_end.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Stores a handler of any signature in the entry's AFX_PMSG and reads it back.
template <class TPmf, class TBase>
inline TBase AfxMsgCastTo(TPmf pfn)
{
    // With Microsoft's compiler the size of a member function pointer can depend on how its class
    // inherits. A mismatch would make the copy below read too much or leave part of the pointer
    // out, so it is stopped at compile time.
    static_assert(sizeof(TPmf) == sizeof(TBase), "member function pointer sizes differ");
    TBase result;
    // A static_cast cannot change a member pointer's parameter list, so the bytes are copied
    // instead. The copy makes no adjustment to the object address, which is why source and target
    // types should belong to the same class. The result needs no earlier initialisation, as every
    // byte of it is overwritten.
    memcpy(static_cast<void*>(&result), static_cast<const void*>(&pfn), sizeof(result));
    return result;
}

// The macros cast the handler to a CCmdTarget member before calling this, so that any base class
// adjustment is made by the compiler and the byte copy changes only the signature.
template <class TPmf>
inline AFX_PMSG AfxMsgCast(TPmf pfn)   // handler of CCmdTarget or a class derived from it
{
    return AfxMsgCastTo<TPmf, AFX_PMSG>(pfn);
}

// Works in two steps: the byte copy drops the signature within CWnd, then the static_cast converts
// from CWnd to its base CCmdTarget and adjusts the pointer if the base lies at an offset. The
// second step needs the full definition of CWnd wherever a map uses it; the forward declaration
// above is not enough.
template <class TPmf>
inline AFX_PMSG AfxWndMsgCast(TPmf pfn)   // handler of CWnd (window messages)
{
    return static_cast<AFX_PMSG>(AfxMsgCastTo<TPmf, AFX_PMSGW>(pfn));
}

// Same two steps as AfxWndMsgCast, but through CWinThread, whose full definition must be visible
// where a thread message entry is written.
template <class TPmf>
inline AFX_PMSG AfxThreadMsgCast(TPmf pfn)   // handler of CWinThread (thread messages)
{
    return static_cast<AFX_PMSG>(AfxMsgCastTo<TPmf, AFX_PMSGT>(pfn));
}

// Handler information returned by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    // The object belonging to pmf. The two are only useful as a pair, since a member function
    // pointer needs an object of the right class to be called on.
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// Extra data routed with WM_NOTIFY through OnCmdMsg.
struct AFX_NOTIFY
{
    // Where the notification's result goes. Notify handlers take this pointer as their LRESULT*
    // parameter, because their own return value is either void or a BOOL.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// WM_CTLCOLORxxx as it reaches an ON_WM_CTLCOLOR handler.
struct AFX_CTLCOLOR
{
    // Three values do not fit in wParam and lParam: Windows sends the device context and the
    // control window there and encodes the control type in the message number itself. Gathering
    // them here lets one handler serve all the WM_CTLCOLORxxx messages.
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// Command notification codes routed through OnCmdMsg.
#define CN_COMMAND 0
// As a UINT this is 0xFFFFFFFF. The ON_CONTROL macros cut their codes to 16 bits, at most 0xFFFF,
// so codes like this one can share WM_COMMAND entries without ever matching a control's
// notification.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Messages reflected from a parent to the child control that sent them.
#define WM_REFLECT_BASE 0xBC00
#ifndef WM_CTLCOLOR
// Win32 sends a separate WM_CTLCOLORxxx message per control type and not this number. It serves as
// the single key under which a map files its colour handler, and in reflected form becomes 0xBC19.
#define WM_CTLCOLOR 0x0019
#endif

/////////////////////////////////////////////////////////////////////////////
// Declaring and defining message maps

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// For class templates with one type parameter; each instantiation gets its own entry array and
// map. The preprocessor splits arguments at commas, so a base class written with several template
// arguments needs a typedef or similar single name before it can be passed here.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const \
    { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() \
    { \
        typedef theClass<type_name> ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Opens a function body and an array that END_MESSAGE_MAP must close; only entry macros belong
// between the two. ThisClass is what the entry macros use to name handlers, and since they expand
// inside a member function they can reach protected and private ones. The sizeof counts as a use
// of ThisClass even when the map has no entries. The casting helpers are not constexpr, so the
// array may be filled in on the first call to GetThisMessageMap and not at load time.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the AfxSig_end entry that stops a search; without it a walk would run past the array. The
// map and its entries are static, so the returned pointer stays valid after the function returns.
// The base class must have its own accessible GetThisMessageMap, otherwise the lookup would
// silently name an inherited one or fail to compile.
#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 } \
        }; \
        static const AFX_MSGMAP messageMap = \
            { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

/////////////////////////////////////////////////////////////////////////////
// Commands, command UI and control notifications

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v, \
      static_cast<AFX_PMSG>(&ThisClass::memberFxn) },

// One handler serves the whole range, so it receives the id that was chosen. The static_cast makes
// a handler with any other parameter list a compile error.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

// The BOOL result decides routing: in MFC a handler returning FALSE lets the command go on to
// other handlers, while TRUE ends the search.
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_EX, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

// Uses the same tag as ON_COMMAND_EX, since that handler already receives the id; only nLastID
// differs.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_EX, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

// Differs from a command entry in its notification code and tag, so the same id can have both an
// ON_COMMAND and an update handler in one map.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSigCmdUI, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn)) },

// The handler gets no separate id; in MFC it reads the item being updated from the CCmdUI object.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSigCmdUI, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn)) },

// Files the update under 0xBD11, which is WM_COMMAND 0x0111 plus 0xBC00. The WORD cast turns the
// code into 0xFFFF here, whereas ON_UPDATE_COMMAND_UI keeps 0xFFFFFFFF, so a lookup for this entry
// has to use the shortened value.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)CN_UPDATE_COMMAND_UI, 0, 0, AfxSigCmdUI, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn)) },

// Notification codes of common controls are negative numbers stored as unsigned. The casts keep
// the low 16 bits: NM_CLICK, which is -2, is stored as 0xFFFE. The code from an NMHDR must be cut
// the same way before it is compared.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_v, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// The id comes first in the handler's parameters, ahead of the NMHDR, so one function can tell the
// controls of the range apart.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_RANGE, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// As with ON_COMMAND_EX, in MFC a FALSE result means the notification is not yet handled and the
// search continues. The value for the control itself goes through the LRESULT pointer and not
// through this BOOL.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_EX, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_EX, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// For a map in the control's own class. The message is stored as 0xBC4E, WM_NOTIFY 0x004E plus
// 0xBC00, and both ids are zero because the control handles only its own notification.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// In MFC, returning FALSE from this handler lets the parent window handle the notification too,
// while TRUE keeps it in the control.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// Shares WM_COMMAND with ON_COMMAND and is told apart by the code alone. BN_CLICKED is 0, the same
// as CN_COMMAND, so ON_BN_CLICKED and ON_COMMAND with the same id and handler produce identical
// entries; use one or the other.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigCmd_v, \
      static_cast<AFX_PMSG>(&ThisClass::memberFxn) },

// The handler receives the control's id but not the notification code, so handling two codes in
// one function gives it no way to know which one arrived.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
      AfxMsgCast(static_cast<void (AFX_MSG_CALL CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

#define ON_CONTROL_EX(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigCmd_EX, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

// The control's class handles its own WM_COMMAND notification. EN_CHANGE, for instance, is stored
// as message 0xBD11 with code 0x0300 and zero ids.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
      static_cast<AFX_PMSG>(&ThisClass::memberFxn) },

// Takes a BOOL handler without parameters, hence AfxSigCmd_b and not AfxSigCmd_EX. In MFC a FALSE
// result passes the notification on to the parent.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
      AfxMsgCast(static_cast<BOOL (AFX_MSG_CALL CCmdTarget::*)()>(&ThisClass::memberFxn)) },

// Buttons
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Buttons send the focus notifications only when they have the BS_NOTIFY style; without it these
// entries are never reached.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_BN_PAINT(id, memberFxn) ON_CONTROL(BN_PAINT, id, memberFxn)
#define ON_BN_HILITE(id, memberFxn) ON_CONTROL(BN_HILITE, id, memberFxn)
#define ON_BN_UNHILITE(id, memberFxn) ON_CONTROL(BN_UNHILITE, id, memberFxn)
#define ON_BN_DISABLE(id, memberFxn) ON_CONTROL(BN_DISABLE, id, memberFxn)
// Defined without parameters on purpose of use: the name is replaced first, and the argument list
// that follows it is then taken by ON_BN_HILITE. Windows gives the pushed and highlighted codes
// the same value.
#define ON_BN_PUSHED ON_BN_HILITE
#define ON_BN_UNPUSHED ON_BN_UNHILITE
// Edit controls
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the changed text is drawn and EN_CHANGE after it, so resizing the control
// to fit its text belongs in the former.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Combo boxes
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Only combo boxes with an edit field send this and CBN_EDITUPDATE; a CBS_DROPDOWNLIST box reports
// changes through CBN_SELCHANGE.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// List boxes
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
// List boxes send this only with the LBS_NOTIFY style, and not when the selection is changed by
// LB_SETCURSEL.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Static controls (SS_NOTIFY)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)
// Scroll bars and list views sending WM_COMMAND are rare; list views notify through ON_NOTIFY.

/////////////////////////////////////////////////////////////////////////////
// User-defined, registered and thread messages

#define ON_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, AfxSig_l_wl, \
      AfxWndMsgCast(static_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)) },

// RegisterWindowMessage gives out its number at run time, so the entry stores the variable's
// address and the number is read through it later. The variable must outlive the map, which in
// practice means static storage. The C-style cast hides a wrong type, so it must really be a UINT.
// With nSig used up, the handler's signature is fixed as LRESULT (WPARAM, LPARAM).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
      AfxWndMsgCast(static_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)) },

// The handler must belong to CWinThread or a class derived from it. It returns nothing, since a
// message posted to a thread has no sender waiting for a result.
#define ON_THREAD_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, AfxSig_vwl_thread, \
      AfxThreadMsgCast(static_cast<void (AFX_MSG_CALL CWinThread::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)) },

// The entry's nCode 1 marks a thread message (its handler returns nothing).
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 1, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
      AfxThreadMsgCast(static_cast<void (AFX_MSG_CALL CWinThread::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)) },

/////////////////////////////////////////////////////////////////////////////
// Window messages with MFC's handler names and parameters

#define AFX_WM_ENTRY(msg, sig, type, fn) \
    { (UINT)(msg), 0, 0, 0, sig, AfxWndMsgCast(static_cast<type>(&ThisClass::fn)) },

// The static_cast checks the handler against the type argument only. Nothing checks that type
// against the tag, and a wrong tag would make the handler be called with the wrong parameters, so
// compare both when adding an entry. Commas within the type do no harm because they sit inside
// parentheses. In this message a result of -1 makes window creation fail.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_i_s, int (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, AfxSig_b_s, BOOL (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnDestroy)
// The last message a window receives, after its children are gone, which makes it the place for
// final cleanup tied to the handle.
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnNcDestroy)
// The UINT is the kind of resize, such as SIZE_MINIMIZED, and the two ints are the new client
// width and height. Both are zero when the window is minimised, so divisions by them need a check.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_v_wii, void (AFX_MSG_CALL CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, AfxSig_v_ii, void (AFX_MSG_CALL CWnd::*)(int, int), OnMove)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_b_D, BOOL (AFX_MSG_CALL CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_v_t, void (AFX_MSG_CALL CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnClose)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM_ENTRY(WM_RBUTTONDBLCLK, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM_ENTRY(WM_MBUTTONDOWN, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_ENTRY(WM_MBUTTONUP, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_WM_ENTRY(WM_MBUTTONDBLCLK, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMButtonDblClk)
// Windows packs the key flags and the button number into the two halves of wParam, which accounts
// for the second UINT compared with the other button handlers.
#define ON_WM_XBUTTONDOWN() AFX_WM_ENTRY(WM_XBUTTONDOWN, AfxSig_v_wwp, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CPoint), OnXButtonDown)
#define ON_WM_XBUTTONUP() AFX_WM_ENTRY(WM_XBUTTONUP, AfxSig_v_wwp, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CPoint), OnXButtonUp)
#define ON_WM_XBUTTONDBLCLK() AFX_WM_ENTRY(WM_XBUTTONDBLCLK, AfxSig_v_wwp, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CPoint), OnXButtonDblClk)
// The distance must stay signed: one notch towards the user is -120, which would read as 65416 in
// an unsigned 16-bit value. Unlike in the button messages, the point is in screen coordinates.
#define ON_WM_MOUSEWHEEL() AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_b_wsp, BOOL (AFX_MSG_CALL CWnd::*)(UINT, short, CPoint), OnMouseWheel)
// Windows sends hover and leave messages only after TrackMouseEvent has asked for them, and the
// request has to be repeated after each one arrives.
#define ON_WM_MOUSEHOVER() AFX_WM_ENTRY(WM_MOUSEHOVER, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnMouseLeave)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_DEADCHAR() AFX_WM_ENTRY(WM_DEADCHAR, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnDeadChar)
#define ON_WM_SYSKEYDOWN() AFX_WM_ENTRY(WM_SYSKEYDOWN, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_WM_ENTRY(WM_SYSKEYUP, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_WM_ENTRY(WM_SYSCHAR, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_SYSDEADCHAR() AFX_WM_ENTRY(WM_SYSDEADCHAR, AfxSig_v_www, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnSysDeadChar)
// Windows uses the low four bits of the command for itself, so mask the UINT with 0xFFF0 before
// comparing it with an SC_ value.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_v_wl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), OnSysCommand)
// For the window's own scroll bars the message carries no control, so in MFC the CScrollBar
// pointer is null. The position travels in 16 bits; for larger ranges the full value comes from
// GetScrollInfo.
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, AfxSig_v_wwx, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, AfxSig_v_wwx, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_b_Www, BOOL (AFX_MSG_CALL CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
// When the menu is opened from the keyboard the point is (-1, -1), so the handler has to choose a
// position itself. Otherwise it is in screen coordinates.
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_v_Wp, void (AFX_MSG_CALL CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_h_DWw, HBRUSH (AFX_MSG_CALL CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// The int is the control's id, and is 0 when the item to draw belongs to a menu.
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_v_is, void (AFX_MSG_CALL CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, AfxSig_v_is, void (AFX_MSG_CALL CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_DELETEITEM() AFX_WM_ENTRY(WM_DELETEITEM, AfxSig_v_is, void (AFX_MSG_CALL CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_COMPAREITEM() AFX_WM_ENTRY(WM_COMPAREITEM, AfxSig_i_is, int (AFX_MSG_CALL CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
// The result has three meanings: -1 asks for the default action, -2 says the key was dealt with,
// and zero or more names the item on which to perform the default action.
#define ON_WM_CHARTOITEM() AFX_WM_ENTRY(WM_CHARTOITEM, AfxSig_i_wWw, int (AFX_MSG_CALL CWnd::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_VKEYTOITEM() AFX_WM_ENTRY(WM_VKEYTOITEM, AfxSig_i_wWw, int (AFX_MSG_CALL CWnd::*)(UINT, CListBox*, UINT), OnVKeyToItem)
// Overlapped windows get this message even before WM_NCCREATE, so the handler must not count on
// anything set up in OnNcCreate or OnCreate.
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_v_bw, void (AFX_MSG_CALL CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_v_wWb, void (AFX_MSG_CALL CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
// Sent to MDI children: wParam the child losing activation, lParam the one gaining it.
#define ON_WM_MDIACTIVATE() AFX_WM_ENTRY(WM_MDIACTIVATE, AfxSig_v_bWW, void (AFX_MSG_CALL CWnd::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
// The handler takes a DWORD where the tag names a UINT. Both are 32-bit unsigned values on
// Windows, so one tag covers this and OnShowWindow.
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_v_bw, void (AFX_MSG_CALL CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_MOUSEACTIVATE() AFX_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_i_Www, int (AFX_MSG_CALL CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (AFX_MSG_CALL CWnd::*)(CPoint), OnNcHitTest)
// When the BOOL is FALSE, lParam really points to a single RECT, so only the first rectangle of
// the structure may be touched in that case.
#define ON_WM_NCCALCSIZE() AFX_WM_ENTRY(WM_NCCALCSIZE, AfxSig_v_bs, void (AFX_MSG_CALL CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnNcPaint)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AfxSig_b_b, BOOL (AFX_MSG_CALL CWnd::*)(BOOL), OnNcActivate)
// For this and the other non-client mouse messages the UINT is a hit-test code such as HTCAPTION,
// not key flags, and the point is in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() AFX_WM_ENTRY(WM_NCLBUTTONDOWN, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_WM_ENTRY(WM_NCLBUTTONUP, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_WM_ENTRY(WM_NCRBUTTONDOWN, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_WM_ENTRY(WM_NCRBUTTONUP, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_WM_ENTRY(WM_NCMOUSEMOVE, AfxSig_v_wp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnCancelMode)
#define ON_WM_CHILDACTIVATE() AFX_WM_ENTRY(WM_CHILDACTIVATE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnChildActivate)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, AfxSig_v_M, void (AFX_MSG_CALL CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP() AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_v_Mwb, void (AFX_MSG_CALL CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
// Flags of 0xFFFF together with a null menu handle mean that the menu has closed.
#define ON_WM_MENUSELECT() AFX_WM_ENTRY(WM_MENUSELECT, AfxSig_v_wwh, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_MENUCHAR() AFX_WM_ENTRY(WM_MENUCHAR, AfxSig_l_wwM, LRESULT (AFX_MSG_CALL CWnd::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_ENTERMENULOOP() AFX_WM_ENTRY(WM_ENTERMENULOOP, AfxSig_v_b, void (AFX_MSG_CALL CWnd::*)(BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() AFX_WM_ENTRY(WM_EXITMENULOOP, AfxSig_v_b, void (AFX_MSG_CALL CWnd::*)(BOOL), OnExitMenuLoop)
// DefWindowProc sends WM_SIZE and WM_MOVE while handling this message. A handler that does not
// pass it on to the default processing stops OnSize and OnMove from being called.
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
// Arrives before the change takes effect, so the handler may edit the WINDOWPOS to alter or limit
// the new position and size.
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_STYLECHANGED() AFX_WM_ENTRY(WM_STYLECHANGED, AfxSig_v_is, void (AFX_MSG_CALL CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanged)
#define ON_WM_STYLECHANGING() AFX_WM_ENTRY(WM_STYLECHANGING, AfxSig_v_is, void (AFX_MSG_CALL CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_v_ws, void (AFX_MSG_CALL CWnd::*)(UINT, LPCTSTR), OnSettingChange)
// Windows gives WM_WININICHANGE and WM_SETTINGCHANGE the same number. This entry and the one from
// ON_WM_SETTINGCHANGE therefore compete for one message, with different signatures; a map should
// hold only one of them.
#define ON_WM_WININICHANGE() AFX_WM_ENTRY(WM_WININICHANGE, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(LPCTSTR), OnWinIniChange)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnSysColorChange)
// Reuses the tag of OnSize, but here the values are the colour depth in bits per pixel and the new
// screen width and height.
#define ON_WM_DISPLAYCHANGE() AFX_WM_ENTRY(WM_DISPLAYCHANGE, AfxSig_v_wii, void (AFX_MSG_CALL CWnd::*)(UINT, int, int), OnDisplayChange)
#define ON_WM_FONTCHANGE() AFX_WM_ENTRY(WM_FONTCHANGE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnFontChange)
#define ON_WM_TIMECHANGE() AFX_WM_ENTRY(WM_TIMECHANGE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnTimeChange)
// The data behind the structure is valid only during the call, so a handler that needs it later
// must copy it.
#define ON_WM_COPYDATA() AFX_WM_ENTRY(WM_COPYDATA, AfxSig_b_Ws, BOOL (AFX_MSG_CALL CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData)
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AfxSig_v_h, void (AFX_MSG_CALL CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, AfxSig_b_v, BOOL (AFX_MSG_CALL CWnd::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, AfxSig_v_b, void (AFX_MSG_CALL CWnd::*)(BOOL), OnEndSession)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_v_b, void (AFX_MSG_CALL CWnd::*)(BOOL), OnEnable)
// The rectangle is in screen coordinates and may be changed in place to limit or snap the drag;
// the same holds for OnMoving.
#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, AfxSig_v_ws, void (AFX_MSG_CALL CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVING() AFX_WM_ENTRY(WM_MOVING, AfxSig_v_ws, void (AFX_MSG_CALL CWnd::*)(UINT, LPRECT), OnMoving)
#define ON_WM_ENTERSIZEMOVE() AFX_WM_ENTRY(WM_ENTERSIZEMOVE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFX_WM_ENTRY(WM_EXITSIZEMOVE, AfxSig_v_v, void (AFX_MSG_CALL CWnd::*)(), OnExitSizeMove)
#define ON_WM_ENTERIDLE() AFX_WM_ENTRY(WM_ENTERIDLE, AfxSig_v_wW, void (AFX_MSG_CALL CWnd::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_w_v, UINT (AFX_MSG_CALL CWnd::*)(), OnGetDlgCode)
// The LPARAM is passed on undivided because its meaning depends on the event: a child's window
// handle for creation and destruction, a cursor position for a button press.
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, AfxSig_v_wl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, AfxSig_b_s, BOOL (AFX_MSG_CALL CWnd::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_QUERYDRAGICON() AFX_WM_ENTRY(WM_QUERYDRAGICON, AfxSig_h_v, HCURSOR (AFX_MSG_CALL CWnd::*)(), OnQueryDragIcon)
// The window passed in is the one that changed the palette. A handler should not realise its
// palette again when that window is itself, or the message would go round in a loop.
#define ON_WM_PALETTECHANGED() AFX_WM_ENTRY(WM_PALETTECHANGED, AfxSig_v_W, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, AfxSig_b_v, BOOL (AFX_MSG_CALL CWnd::*)(), OnQueryNewPalette)
#define ON_WM_THEMECHANGED() AFX_WM_ENTRY(WM_THEMECHANGED, AfxSig_l_v, LRESULT (AFX_MSG_CALL CWnd::*)(), OnThemeChanged)

// Messages reflected to the control that caused them.
#define ON_WM_CTLCOLOR_REFLECT() AFX_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_h_Dw, HBRUSH (AFX_MSG_CALL CWnd::*)(CDC*, UINT), CtlColor)
// Reflected draw, measure and delete handlers get just the structure, without the id that the
// parent's version receives, since the control knows which one it is. The message is stored as
// 0xBC2B, WM_DRAWITEM 0x002B plus 0xBC00.
#define ON_WM_DRAWITEM_REFLECT() AFX_WM_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_WM_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_DELETEITEM_REFLECT() AFX_WM_ENTRY(WM_DELETEITEM + WM_REFLECT_BASE, AfxSig_v_s, void (AFX_MSG_CALL CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
#define ON_WM_COMPAREITEM_REFLECT() AFX_WM_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, AfxSig_i_s, int (AFX_MSG_CALL CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
// Drops the CListBox pointer that the parent's handler gets, as the list box is the object itself.
// The two UINTs that remain need their own tag, AfxSig_i_ww.
#define ON_WM_CHARTOITEM_REFLECT() AFX_WM_ENTRY(WM_CHARTOITEM + WM_REFLECT_BASE, AfxSig_i_ww, int (AFX_MSG_CALL CWnd::*)(UINT, UINT), CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() AFX_WM_ENTRY(WM_VKEYTOITEM + WM_REFLECT_BASE, AfxSig_i_ww, int (AFX_MSG_CALL CWnd::*)(UINT, UINT), VKeyToItem)
// Likewise without the CScrollBar pointer, because the handler runs in the scroll bar's own class.
#define ON_WM_HSCROLL_REFLECT() AFX_WM_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_v_ww, void (AFX_MSG_CALL CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_WM_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_v_ww, void (AFX_MSG_CALL CWnd::*)(UINT, UINT), VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_WM_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE, AfxSig_v_wl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), ParentNotify)
