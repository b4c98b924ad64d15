/* The Windows headers (winnt.h) include <x86intrin.h> for the few intrinsics their macros and
   inline functions name: the general-purpose ones (__rdtsc, bit scans) and SSE2 (fences, cache
   flush, pause). GCC's own brings every AVX, AVX-512 and AMX header besides, a fifth of each
   precompiled header and of every unit that parses the Windows headers; this one brings only
   those. Code that wants the vector intrinsics includes <immintrin.h>. */
#ifndef _X86INTRIN_H_INCLUDED
#define _X86INTRIN_H_INCLUDED
#include <x86gprintrin.h>
#include <emmintrin.h>
#endif
