// The parameter record's clock field and the platform's SYSTEMTIME: the
// record keeps a Win32-free twin of the same layout, converted here where the
// platform is known, as are its other platform sizes.
#pragma once
#include <windows.h>

#include <cstddef>

#include "core/chemins.h"
#include "core/param.h"

static_assert(sizeof(HeureSysteme) == sizeof(SYSTEMTIME), "HeureSysteme is a SYSTEMTIME");
static_assert(offsetof(HeureSysteme, wDay) == offsetof(SYSTEMTIME, wDay), "HeureSysteme layout");
static_assert(offsetof(HeureSysteme, wMilliseconds) == offsetof(SYSTEMTIME, wMilliseconds),
              "HeureSysteme layout");
static_assert(sizeof(void*) == sizeof(HINSTANCE), "hInst holds an HINSTANCE");
static_assert(TAILLE_CHEMIN == MAX_PATH, "paths have the width of the ANSI file functions");

inline HeureSysteme Vers_Heure_Systeme(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

inline SYSTEMTIME Vers_Systemtime(const HeureSysteme& h) {
    SYSTEMTIME t;
    t.wYear = h.wYear;
    t.wMonth = h.wMonth;
    t.wDayOfWeek = h.wDayOfWeek;
    t.wDay = h.wDay;
    t.wHour = h.wHour;
    t.wMinute = h.wMinute;
    t.wSecond = h.wSecond;
    t.wMilliseconds = h.wMilliseconds;
    return t;
}

// GetLocalTime into the record's field.
inline void Heure_Locale(HeureSysteme& h) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    h = Vers_Heure_Systeme(t);
}
