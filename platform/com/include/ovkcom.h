#pragma once
// The COM layer: objects, class objects, module, registration scripts, IDispatch from the type
// library, the Global Interface Table and BSTR/VARIANT ownership.
#include "ComRef.h"
#include "ComText.h"
#include "ComVariant.h"
#include "ComObject.h"
#include "ComClassFactory.h"
#include "ComModule.h"
#include "ComDispatch.h"
#include "ComGit.h"
#include "ComRegistrar.h"
#include "ComServerHost.h"
#include "ComThread.h"
