// Calibration tables of the twenty-channel RINKA sensors (type 70).  Each
// sensor has eight tables, one per section and head, read from eight text
// files; the object turns the nine raw voltages of the sensor into four
// sections of X, Y, Z (mm) and the two angles A, T (mrad).
//
// Everything but the message-box flavour of Charge_Tables is free of Win32 so
// the numerics build and run natively.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/faute_lecture.h"

struct HWND__;

// One node of a calibration table: the counts the sensor reads at a known
// target position.  Treated as unsigned by the computation.
struct NoeudTable {
    uint32_t Point_B;
    uint32_t Point_A;
    uint32_t Point_C;
    uint32_t Position_X;  // micrometres, varies along the columns
    uint32_t Position_Y;  // micrometres, varies along the rows
    uint32_t Position_Z;  // micrometres, one value per layer
};

class TablesEtalonnage {
public:
    // Tables sized for this many layers of lignes x colonnes nodes.
    static constexpr int NB_COUCHES_MAX = 10;
    // Layers the computation needs: a file with fewer is refused.
    static constexpr int NB_COUCHES_UTILES = 3;
    // Longest number text accepted in a table file.
    static constexpr int LONGUEUR_NOMBRE_MAX = 19;
    // Base between the two heads, micrometres.
    static constexpr double BASE_TETES = 75000.0;

    // Outcome of reading one table file.
    enum class Lecture { Lue, Absente, Incomplete, Invalide };
    // Told of every file that could not be loaded; its table stays zero.
    using Rapport = std::function<void(Lecture, const std::string& nom)>;

    TablesEtalonnage(int colonnes, int lignes, int paires, int plans);
    ~TablesEtalonnage();
    TablesEtalonnage(const TablesEtalonnage&) = delete;
    TablesEtalonnage& operator=(const TablesEtalonnage&) = delete;

    // Loads files prefixe1..prefixe8 ".TXT" in the order 1, 5, 2, 6, 3, 7, 4, 8.
    // Returns the number of tables loaded (8 when all went well).
    int Charge_Tables(const char* prefixe, const Rapport& rapport);
    // The same, each failure shown in a message box owned by `proprietaire`
    // (defined with the Win32 part of the program).
    int Charge_Tables(HWND__* proprietaire, const char* prefixe);
    // Same reading from repertoire + "RINKA_ETA_" + number + ".TXT".
    int Charge_Tables_RINKA(const char* repertoire, const Rapport& rapport);

    // Reads one file into table `indice` (0..7).  On any failure the table is
    // left all zero.
    Lecture Lecture_Table(const char* nom, int indice);
    // Parses the text of one table file into `table` (zero-filled first).
    Lecture Lecture_Texte(const char* texte, std::size_t taille, NoeudTable* table) const;
    // What the last refused reading found wrong, with its line, or how many
    // records it had; no fault after a reading that went well or a file that
    // could not be opened.
    const FauteLecture& Derniere_Faute() const { return faute_; }

    // Twelve voltages to counts: clamped to +-limite, then x 3276.7 (>= 0) or
    // x 3276.8 (< 0) truncated toward zero.
    static void Volts_Vers_Points(const float tension_f[12], int tension[12], int limite);

    // The twenty results from the counts (elements 3..11 are e1..e9).  A
    // rejected section gives five zeros.  Returns `code`.
    int Calcul_Paires(int code, const int tension[12], double donnee[20]) const;

    // Inverts one table for first count a, second count b and common count c.
    // Returns false when no node lies within the search radius (sortie is
    // then -1, -1, -1).
    bool Interpolation_Grille(const NoeudTable* table, uint32_t a, uint32_t b, uint32_t c,
                              double sortie[3]) const;

    NoeudTable* Table(int indice) { return tables[indice]; }
    const NoeudTable* Table(int indice) const { return tables[indice]; }
    int Colonnes() const { return colonnes; }
    int Lignes() const { return lignes; }
    std::size_t Noeuds_Par_Table() const;

    int nb_paires;
    int nb_plans;

private:
    int colonnes;
    int lignes;
    NoeudTable** tables;
    mutable FauteLecture faute_;
};
