// Forced ahead of every file in the POSIX-only check. libc++'s own headers,
// on glibc, call these functions, which glibc declares only with its GNU
// extensions on; macOS's libc has them (all but the last, which libc++ uses
// there in no form). Declaring them here lets the check judge the program
// code alone.
#pragma once

#include <locale.h>
#include <pthread.h>
#include <stdarg.h>
#include <time.h>

extern "C" {
int isascii(int);
double strtod_l(const char*, char**, locale_t);
float strtof_l(const char*, char**, locale_t);
long double strtold_l(const char*, char**, locale_t);
long long strtoll_l(const char*, char**, int, locale_t);
unsigned long long strtoull_l(const char*, char**, int, locale_t);
int vasprintf(char**, const char*, va_list);
int pthread_cond_clockwait(pthread_cond_t*, pthread_mutex_t*, clockid_t, const struct timespec*);
}
