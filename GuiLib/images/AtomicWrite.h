#pragma once

#include "platform/AtomicWrite.h"

namespace morvel_gui {
using platform::WriteFileAtomically;
} // namespace morvel_gui
