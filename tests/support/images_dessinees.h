// The pictures a window drew, as the test hooks of the views report them
// (resource name and top-left point), for the tests that check which picture
// stands where.
#pragma once
#include <string>
#include <vector>

struct ImageDessinee {
    std::string nom;
    int x, y;
};
inline std::vector<ImageDessinee> Images_Dessinees;
inline void __cdecl Note_Image_Dessinee(const char* nom, int x, int y) {
    Images_Dessinees.push_back({nom, x, y});
}
