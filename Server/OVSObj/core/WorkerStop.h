#pragma once
// How the login service stops its workers (login session, updater).
#include "PeriodicThread.h"

// Signals the worker and waits the configured stop time; a worker still busy then is logged
// under owner and waited for until it ends (joined, never terminated).
void StopWorker(CPeriodicThread& worker, const char* owner);
