#pragma once
// Bulk charging by type (Tfrmtopluborclanmatip): the bulk charging screen
// with the by-type distribution dialog and the type's floor-area total.
// See unttopluborc.h.

#include "billing/unttopluborc.h"
