// Main of the test programs under Wine.  Once every test has run and its
// output is out, the program ends at once: Wine's ordinary exit (the detach
// of every DLL, the display driver's teardown, with the other test programs
// and their windows on the same virtual display and Wine server) was seen to
// hang after a test program had passed all its tests, until the time limit.
// Nothing of a test is checked in that exit, so it is skipped rather than
// retried: a test program that hangs or crashes while its tests run still
// fails.
#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(resultat));
    return resultat;
}
