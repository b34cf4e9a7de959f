// What the native tests of the two site procedures share: the journal of a
// window's actions, the check that expected actions come in order, and the
// operator's gestures as data.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The actions `attendues` appear in `journal` in this order (others may come
// between them).
inline ::testing::AssertionResult Dans_L_Ordre(const std::vector<std::string>& journal,
                                               const std::vector<std::string>& attendues) {
    std::size_t i = 0;
    for (const std::string& ligne : journal)
        if (i < attendues.size() && ligne == attendues[i]) ++i;
    if (i == attendues.size()) return ::testing::AssertionSuccess();
    std::string texte = "missing \"" + attendues[i] + "\" (and after) in:\n";
    for (const std::string& ligne : journal) texte += "  " + ligne + "\n";
    return ::testing::AssertionFailure() << texte;
}

// Whether the action appears at all.
inline bool Present(const std::vector<std::string>& journal, const std::string& action) {
    for (const std::string& ligne : journal)
        if (ligne == action) return true;
    return false;
}

// One gesture of the operator, or the tick.
template <typename Zone>
struct Geste {
    enum Genre { Tic, Appui, Relache, Clic, Pseudo_Clic } genre;
    std::vector<Zone> zones;  // where the cursor is (a pseudo-click: nowhere)
    int code = 0;             // a pseudo-click's code
};
