// The format check of our printf-style functions. MinGW's C++ library
// prints with its own C99 printf (the one that knows %zu and %lld), whose
// checking GCC calls gnu_printf; elsewhere it is the system's printf.
#pragma once

#ifdef __MINGW32__
#define MORV_PRINTF_FORMAT(format_index, first_argument) \
    __attribute__((format(gnu_printf, format_index, first_argument)))
#else
#define MORV_PRINTF_FORMAT(format_index, first_argument) __attribute__((format(printf, format_index, first_argument)))
#endif
