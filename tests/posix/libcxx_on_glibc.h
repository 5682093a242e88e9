// Forced ahead of every file in the POSIX-only check. libc++'s own headers,
// on glibc, call these functions, which glibc declares only with its GNU
// extensions on. Declaring them here lets the check judge the program code
// alone. No system header may be included here: that would settle the
// feature macros before a file can ask for more itself.
#pragma once

struct __locale_struct;

extern "C" {
int isascii(int) noexcept;
double strtod_l(const char*, char**, __locale_struct*) noexcept;
float strtof_l(const char*, char**, __locale_struct*) noexcept;
long double strtold_l(const char*, char**, __locale_struct*) noexcept;
long long strtoll_l(const char*, char**, int, __locale_struct*) noexcept;
unsigned long long strtoull_l(const char*, char**, int, __locale_struct*) noexcept;
int vasprintf(char**, const char*, __builtin_va_list) noexcept;
}

// Its argument types cannot be named without <pthread.h>; under a name of
// its own it cannot clash with glibc's declaration where a file has the GNU
// extensions on.
#define pthread_cond_clockwait tolvane_posix_check_cond_clockwait
int tolvane_posix_check_cond_clockwait(...);
