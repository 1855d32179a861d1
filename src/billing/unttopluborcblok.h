#pragma once
// Bulk charging by block (Tfrmtopluborclanmablok): the bulk charging screen
// with the by-block distribution dialog and the block's floor-area total.
// See unttopluborc.h.

#include "billing/unttopluborc.h"
