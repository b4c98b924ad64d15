#pragma once
// Core of the MFC-compatible layer: objects, strings, exceptions, files, archives, time,
// geometry and collections.
#include "afxbase.h"
#include "afxstr.h"
#include "afxobj.h"
#include "afxexcept.h"
#include "afxfile.h"
#include "afxarch.h"
#include "afxtime.h"
#include "afxtypes.h"
#include "afxcoll.h"
