// The steps for a record's fields must melt into one function per operation, with tags, offsets and
// presence bits as constants. Compilers give up on that for long field lists unless told.

#pragma once

#define KELM_INLINE __attribute__((always_inline)) inline
#define KELM_INLINE_LAMBDA __attribute__((always_inline))
