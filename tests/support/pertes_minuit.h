// What the notices must say of one appended file's losses when midnight
// passes during an outage (a full disk): each day's file names its own lost
// records, told in the order they happened.  The texts are the French
// messages of the program's own table.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// One day's file and the records it lost: the first and the last, on the
// date `date` ("DD/MM/YYYY").
struct PerteJour {
    std::string fichier;  // the file's name (or its full path), as the notices name it
    std::string date;
    std::string premier, dernier;  // "HH:MM:SS"
    unsigned long perdus = 0;
};

// The notices (`dits`, in the order told) that name either day's file must
// be, in this order: the old day's loss from its first record; its gap,
// closed with its file (the message saying `fermeture`: at the change of day
// unless told otherwise) with its own records only; the new day's loss from
// its first record, on the new file; its gap, with its own records only, once
// a record went through.
inline void Verifie_Pertes_Minuit(const std::vector<std::string>& dits, const PerteJour& ancien,
                                  const PerteJour& nouveau,
                                  const std::string& fermeture = "changement de jour") {
    std::vector<std::string> t;
    for (const std::string& d : dits)
        if (d.find(ancien.fichier) != std::string::npos ||
            d.find(nouveau.fichier) != std::string::npos)
            t.push_back(d);
    ASSERT_EQ(t.size(), 4u) << [&] {
        std::string tous;
        for (const std::string& d : t) tous += d + "\n";
        return tous;
    }();
    auto debut = [](const PerteJour& j) {
        return "depuis le " + j.date + " \xe0 " + j.premier + " : ";
    };
    auto lacune = [](const PerteJour& j) {
        return "du " + j.date + " \xe0 " + j.premier + " au " + j.date + " \xe0 " + j.dernier + " (" +
               std::to_string(j.perdus) + " ";
    };
    // The old day's file: its loss, then its gap closed with its own last
    // record with the file.
    EXPECT_NE(t[0].find(debut(ancien)), std::string::npos) << t[0];
    EXPECT_NE(t[0].find(ancien.fichier), std::string::npos) << t[0];
    EXPECT_NE(t[1].find(lacune(ancien)), std::string::npos) << t[1];
    EXPECT_NE(t[1].find(ancien.fichier), std::string::npos) << t[1];
    EXPECT_NE(t[1].find(fermeture), std::string::npos) << t[1];
    EXPECT_EQ(t[1].find(nouveau.date), std::string::npos) << t[1];
    EXPECT_EQ(t[1].find(nouveau.fichier), std::string::npos) << t[1];
    // The new day's file: its own loss from its first record, then its gap.
    EXPECT_NE(t[2].find(debut(nouveau)), std::string::npos) << t[2];
    EXPECT_NE(t[2].find(nouveau.fichier), std::string::npos) << t[2];
    EXPECT_NE(t[3].find(lacune(nouveau)), std::string::npos) << t[3];
    EXPECT_NE(t[3].find(nouveau.fichier), std::string::npos) << t[3];
    EXPECT_EQ(t[3].find(ancien.date), std::string::npos) << t[3];
    EXPECT_EQ(t[3].find(ancien.fichier), std::string::npos) << t[3];
    EXPECT_EQ(t[3].find(fermeture), std::string::npos) << t[3];
}
