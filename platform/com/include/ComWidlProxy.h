/* Declarations that widl's proxy/stub code (-Oif) uses and mingw's C headers lack.
   Forced into the generated _p.c files by ovk_widl. It must not include rpcproxy.h: the
   generated file defines USE_STUBLESS_PROXY first, which changes that header's structures. */
#pragma once
#include <objbase.h>

#ifndef __cplusplus
HRESULT STDMETHODCALLTYPE IUnknown_QueryInterface_Proxy(IUnknown* This, REFIID riid, void** ppvObject);
ULONG STDMETHODCALLTYPE IUnknown_AddRef_Proxy(IUnknown* This);
ULONG STDMETHODCALLTYPE IUnknown_Release_Proxy(IUnknown* This);
#endif
