// The interface header as a host written in C reads it. Such a host fills an event sink's table of methods by hand,
// and the adapter calls that table as IDispatch's.
#define CINTERFACE

#include "VantorixAdapter.h"

#include <cstddef>

static_assert(sizeof(_IAdaptorEventsVtbl) == sizeof(IDispatchVtbl));
static_assert(offsetof(_IAdaptorEventsVtbl, Invoke) == offsetof(IDispatchVtbl, Invoke));
