// A library that counts the threads the loader tells it of: each thread made
// in the process arrives, and departs when it ends through the loader.  A
// thread that ends without the loader hearing of it stays in the loader's
// list of threads; the test of the serial line checks that its life leaves
// none such behind.
#include <windows.h>

namespace {
volatile LONG arrivees = 0;
volatile LONG departs = 0;
}  // namespace

extern "C" __declspec(dllexport) void Fils_Suivis(LONG* arrives, LONG* partis) {
    *arrives = InterlockedCompareExchange(&arrivees, 0, 0);
    *partis = InterlockedCompareExchange(&departs, 0, 0);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD raison, LPVOID) {
    if (raison == DLL_THREAD_ATTACH) InterlockedIncrement(&arrivees);
    if (raison == DLL_THREAD_DETACH) InterlockedIncrement(&departs);
    return TRUE;
}
