// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Handing freed memory back to the system after loading.
#include "platform/platform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    // Loading frees many large buffers (files read whole, decoded pictures handed to the
    // driver); glibc keeps the pages of those that lay in its heap until it is told.
    malloc_trim(0);
#endif
}

}  // namespace platform
