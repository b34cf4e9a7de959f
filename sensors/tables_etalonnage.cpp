/*
 * Loads the calibration tables of the type-70 sensors from tab-separated text files and inverts
 * them to turn a sensor's counts into positions. A Lecteur, fed byte by byte, fills six fields per
 * node record. Lecture_Table and Lecture_Texte wrap it, zero the table on any refusal and leave
 * the fault in faute_ for Derniere_Faute. Charge_Tables runs Lecture_Table over the numbered
 * files. For each of the four sections, Calcul_Paires picks both heads' counts, places each head
 * with Interpolation_Grille on its table, checks the section's bounds and derives X, Y, Z and two
 * angles.
 */
#include "sensors/tables_etalonnage.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr uint32_t COMPTE_UTILISABLE_MAX = 32000;  // a count must stay below
// Upper bound on the weighted squared distance used by Interpolation_Grille: a node is taken only
// when its metric is below it.
constexpr double RAYON_RECHERCHE = 10000000.0;
// Weight of the squared A difference against the squared B difference in that metric.
constexpr double POIDS_A = 0.344;

// Usable counts are 0..31999; a negative count read as unsigned becomes huge and is refused, e.g.
// -1 becomes 4294967295.
bool Utilisable(int compte) { return static_cast<uint32_t>(compte) < COMPTE_UTILISABLE_MAX; }

// Turns the bytes of a table file into records: TAB and CR end a number, LF
// is ignored, everything else belongs to the number being read.
class Lecteur {
public:
    Lecteur(NoeudTable* table, std::size_t capacite) : table_(table), capacite_(capacite) {}

    // Takes one byte and returns false to stop the reading with faute_ set. Only a TAB or CR
    // commits a field, so bytes after a file's last separator give no value.
    bool Octet(char o) {
        if (o == '\n') {
            ++ligne_;
            return true;
        }
        if (o == '\t' || o == '\r') {
            if (Fin_Nombre()) return true;
            faute_ = Faute(MSG_TABLE_NOMBRE_INVALIDE);
            faute_.ligne = ligne_;
            faute_.texte.assign(tampon_, longueur_);
            return false;
        }
        // A twentieth character in one field is refused before it can reach past tampon_.
        if (longueur_ >= TablesEtalonnage::LONGUEUR_NOMBRE_MAX) {
            faute_ = Faute(MSG_TABLE_NOMBRE_TROP_LONG);
            faute_.ligne = ligne_;
            faute_.nombre = TablesEtalonnage::LONGUEUR_NOMBRE_MAX;
            return false;
        }
        tampon_[longueur_++] = o;
        return true;
    }
    std::size_t Enregistrements() const { return n_; }
    // What the reading found wrong, with its line (from 1).
    const FauteLecture& Faute_Lue() const { return faute_; }
    // A file with fewer records than the computation needs.
    FauteLecture Faute_Incomplet(std::size_t attendus) const {
        FauteLecture f = Faute(MSG_TABLE_INCOMPLETE);
        f.ligne = ligne_;
        f.nombre = static_cast<long long>(n_);
        f.attendu = static_cast<long long>(attendus);
        return f;
    }

private:
    bool Fin_Nombre() {
        int64_t valeur = 0;
        if (!Convertit(valeur)) return false;
        longueur_ = 0;
        // Records beyond the tables' layers are not kept.
        if (n_ < capacite_) {
            // The six uint32_t fields of NoeudTable are filled in declaration order through this
            // pointer, Point_B first; j_ (0..5) picks the field.
            uint32_t* champs = &table_[n_].Point_B;
            champs[j_] = static_cast<uint32_t>(valeur);
        }
        // The sixth field completes a record, so twelve fields give two records. n_ keeps counting
        // past capacite_, so the completeness check sees every record in the file.
        if (++j_ > 5) {
            j_ = 0;
            ++n_;
        }
        return true;
    }
    // Read like atoi: leading blanks, an optional sign, the decimal digits,
    // and whatever follows them is not part of the number ("12.5" is 12,
    // "7 mm" is 7).  An empty field is 0 (two separators in a row).  Refused:
    // a field with no digit where its number should start ("abc", "-", "x12")
    // and a number beyond 32 bits, which atoi itself could not give.
    bool Convertit(int64_t& valeur) const {
        std::size_t i = 0;
        while (i < longueur_ && Blanc(tampon_[i])) ++i;
        if (i == longueur_) {
            valeur = 0;
            return true;
        }
        bool negatif = false;
        if (tampon_[i] == '+' || tampon_[i] == '-') negatif = tampon_[i++] == '-';
        std::size_t chiffres = 0;
        int64_t v = 0;
        while (i < longueur_ && tampon_[i] >= '0' && tampon_[i] <= '9') {
            v = v * 10 + (tampon_[i++] - '0');
            // Checked at each digit so v cannot overflow; 4294967295 is the largest value that
            // passes.
            if (v > 0xFFFFFFFFLL) return false;
            ++chiffres;
        }
        if (chiffres == 0) return false;
        // -2147483648 is the lowest negative accepted; -2147483649 is refused.
        if (negatif && v > 0x80000000LL) return false;
        valeur = negatif ? -v : v;
        return true;
    }
    // The blanks atoi skips; TAB and CR never get here, they end a field.
    static bool Blanc(char c) { return c == ' ' || c == '\v' || c == '\f'; }

    NoeudTable* table_;
    std::size_t capacite_;
    char tampon_[TablesEtalonnage::LONGUEUR_NOMBRE_MAX + 1] = {};
    std::size_t longueur_ = 0;
    // Field index 0..5 within the record being read.
    int j_ = 0;
    // Completed records, including those beyond capacite_.
    std::size_t n_ = 0;
    long ligne_ = 1;
    FauteLecture faute_;
};

// One section's choice for head 0 and head 1: the e-numbers of each head's first and second
// counts, and the table each head is inverted on.
struct Section {
    int tete0_a, tete0_b, tete1_a, tete1_b;  // e1..e9 numbers
    int table0, table1;                      // 0..7
    bool x_max, y_max;                       // bounds: true X <= 17000, false X >= 13000 ...
};

// Bounds of each section on both heads' positions (micrometres).
constexpr Section SECTIONS[4] = {
    {1, 2, 5, 6, 0, 4, true, true},
    {3, 2, 7, 6, 1, 5, true, false},
    {3, 4, 7, 8, 2, 6, false, false},
    {1, 4, 5, 8, 3, 7, false, true},
};

// The negated comparisons let NaN through, hence the isfinite checks. A value equal to a limit,
// e.g. x = 17000 with x_max, is inside.
bool Dans_Bornes(const Section& s, double x, double y) {
    const bool x_ok = s.x_max ? !(x > 17000.0) : !(x < 13000.0);
    const bool y_ok = s.y_max ? !(y > 3000.0) : !(y < 1000.0);
    return x_ok && y_ok && std::isfinite(x) && std::isfinite(y);
}

}  // namespace

// Negative sizes become 0. One table more than nb_paires x nb_plans is allocated; Lecture_Table
// never fills that last one.
TablesEtalonnage::TablesEtalonnage(int colonnes_, int lignes_, int paires, int plans)
    : nb_paires(paires > 0 ? paires : 0),
      nb_plans(plans > 0 ? plans : 0),
      colonnes(colonnes_ > 0 ? colonnes_ : 0),
      lignes(lignes_ > 0 ? lignes_ : 0),
      tables(nullptr) {
    const int nb = nb_paires * nb_plans + 1;
    tables = new NoeudTable*[nb];
    // Zero-filled: a table whose file is missing gives zeros, not leftovers.
    for (int t = 0; t < nb; ++t) tables[t] = new NoeudTable[Noeuds_Par_Table() * NB_COUCHES_MAX]();
}

TablesEtalonnage::~TablesEtalonnage() {
    const int nb = nb_paires * nb_plans + 1;
    for (int t = 0; t < nb; ++t) delete[] tables[t];
    delete[] tables;
}

std::size_t TablesEtalonnage::Noeuds_Par_Table() const {
    return static_cast<std::size_t>(colonnes) * static_cast<std::size_t>(lignes);
}

TablesEtalonnage::Lecture TablesEtalonnage::Lecture_Texte(const char* texte, std::size_t taille,
                                                          NoeudTable* table) const {
    const std::size_t capacite = Noeuds_Par_Table() * NB_COUCHES_MAX;
    std::memset(table, 0, capacite * sizeof(NoeudTable));
    Lecteur l(table, capacite);
    // Cleared first so a successful reading leaves no earlier fault behind; faute_ is mutable, so
    // this const method can set it.
    faute_ = FauteLecture{};
    for (std::size_t i = 0; i < taille; ++i) {
        if (!l.Octet(texte[i])) {
            std::memset(table, 0, capacite * sizeof(NoeudTable));
            faute_ = l.Faute_Lue();
            return Lecture::Invalide;
        }
    }
    // Only the three useful layers are required: with 10 x 10 nodes a file needs 300 records (1800
    // fields). Further layers, up to ten, are kept.
    if (l.Enregistrements() < Noeuds_Par_Table() * NB_COUCHES_UTILES) {
        std::memset(table, 0, capacite * sizeof(NoeudTable));
        faute_ = l.Faute_Incomplet(Noeuds_Par_Table() * NB_COUCHES_UTILES);
        return Lecture::Incomplete;
    }
    return Lecture::Lue;
}

TablesEtalonnage::Lecture TablesEtalonnage::Lecture_Table(const char* nom, int indice) {
    // An out-of-range index returns Invalide without touching any table or faute_.
    if (indice < 0 || indice >= nb_paires * nb_plans) return Lecture::Invalide;
    NoeudTable* table = tables[indice];
    const std::size_t capacite = Noeuds_Par_Table() * NB_COUCHES_MAX;
    std::memset(table, 0, capacite * sizeof(NoeudTable));
    faute_ = FauteLecture{};
    std::FILE* f = std::fopen(nom, "rb");
    if (!f) return Lecture::Absente;
    Lecteur l(table, capacite);
    // A field may span two blocks, since Lecteur keeps its state between bytes.
    char bloc[65536];
    bool valide = true;
    std::size_t lus;
    while (valide && (lus = std::fread(bloc, 1, sizeof bloc, f)) > 0) {
        for (std::size_t i = 0; i < lus; ++i) {
            if (!l.Octet(bloc[i])) {
                valide = false;
                break;
            }
        }
    }
    const bool erreur_lecture = std::ferror(f) != 0;
    std::fclose(f);
    if (!valide || erreur_lecture) {
        std::memset(table, 0, capacite * sizeof(NoeudTable));
        // A disk error is reported in preference to a parse fault when both occur.
        faute_ = erreur_lecture ? Faute(MSG_ERREUR_LECTURE_DISQUE) : l.Faute_Lue();
        return Lecture::Invalide;
    }
    if (l.Enregistrements() < Noeuds_Par_Table() * NB_COUCHES_UTILES) {
        std::memset(table, 0, capacite * sizeof(NoeudTable));
        faute_ = l.Faute_Incomplet(Noeuds_Par_Table() * NB_COUCHES_UTILES);
        return Lecture::Incomplete;
    }
    return Lecture::Lue;
}

int TablesEtalonnage::Charge_Tables(const char* prefixe, const Rapport& rapport) {
    int lues = 0;
    const int demi = nb_paires;  // file t + 1 and file t + 1 + nb_paires in turn
    for (int t = 0; t < demi; ++t) {
        for (int k : {t, t + demi}) {
            // With nb_plans of 1 the second index is out of range and skipped. Indices at or above
            // 2 x nb_paires are never visited.
            if (k >= nb_paires * nb_plans) continue;
            char nom[256];
            // Table k reads file k + 1, so numbering starts at 1; a null prefix counts as empty.
            std::snprintf(nom, sizeof nom, "%s%d.TXT", prefixe ? prefixe : "", k + 1);
            const Lecture r = Lecture_Table(nom, k);
            if (r == Lecture::Lue) {
                ++lues;
            } else if (rapport) {
                rapport(r, nom);
            }
        }
    }
    return lues;
}

int TablesEtalonnage::Charge_Tables_RINKA(const char* repertoire, const Rapport& rapport) {
    std::string prefixe = std::string(repertoire ? repertoire : "") + "RINKA_ETA_";
    return Charge_Tables(prefixe.c_str(), rapport);
}

void TablesEtalonnage::Volts_Vers_Points(const float tension_f[12], int tension[12], int limite) {
    for (int i = 0; i < 12; ++i) {
        double v = tension_f[i];
        if (std::isnan(v)) v = limite;  // unusable either way: counts as saturated
        if (std::fabs(v) > limite) v = v >= 0 ? limite : -limite;
        // The two scales map full scale onto the 16-bit range. With limite 10, 10 V gives 32767,
        // -12 V clamps to -10 and gives -32768, and 2.5 V gives 8191.
        tension[i] = v >= 0 ? static_cast<int>(v * 3276.7) : static_cast<int>(v * 3276.8);
    }
}

// Finds the layer-0 node closest to (a, b), solves the local linear relation between counts and
// position from central differences around it, then interpolates Z over three layers at that node
// from c.
bool TablesEtalonnage::Interpolation_Grille(const NoeudTable* table, uint32_t a, uint32_t b,
                                            uint32_t c, double sortie[3]) const {
    sortie[0] = sortie[1] = sortie[2] = -1.0;
    if (colonnes <= 0 || lignes <= 0) return false;
    const double da = a, db = b, dc = c;
    double meilleur = RAYON_RECHERCHE;
    int bi = -1, bj = -1;
    for (int i = 0; i < lignes; ++i) {
        // Reset for each row. A row's scan stops as soon as the metric rises, which takes the
        // metric along a row to fall and then rise.
        double precedent = 1e21;
        const NoeudTable* ligne = table + static_cast<std::size_t>(i) * colonnes;
        for (int j = 0; j < colonnes; ++j) {
            const double eb = db - ligne[j].Point_B;
            const double ea = da - ligne[j].Point_A;
            const double m = eb * eb + POIDS_A * ea * ea;
            if (m < meilleur) {
                meilleur = m;
                bi = i;
                bj = j;
            }
            if (m > precedent) break;
            precedent = m;
        }
    }
    // No node had a metric below RAYON_RECHERCHE.
    if (bi < 0) return false;

    // Node (i, j) of a layer; each layer starts Noeuds_Par_Table() nodes after the previous one.
    auto noeud = [&](int couche, int i, int j) -> const NoeudTable& {
        return table[static_cast<std::size_t>(couche) * Noeuds_Par_Table() +
                     static_cast<std::size_t>(i) * colonnes + j];
    };
    const NoeudTable& N = noeud(0, bi, bj);
    // Neighbours are clamped at the grid edge, so an edge node is differenced with itself on that
    // side.
    const NoeudTable& Rp = noeud(0, bi, bj + 1 < colonnes ? bj + 1 : colonnes - 1);
    const NoeudTable& Rm = noeud(0, bi, bj > 0 ? bj - 1 : 0);
    const NoeudTable& Cp = noeud(0, bi + 1 < lignes ? bi + 1 : lignes - 1, bj);
    const NoeudTable& Cm = noeud(0, bi > 0 ? bi - 1 : 0, bj);

    auto d = [](uint32_t p, uint32_t m) { return static_cast<double>(p) - static_cast<double>(m); };
    const double rB = d(Rp.Point_B, Rm.Point_B), rA = d(Rp.Point_A, Rm.Point_A);
    const double cB = d(Cp.Point_B, Cm.Point_B), cA = d(Cp.Point_A, Cm.Point_A);
    const double rX = d(Rp.Position_X, Rm.Position_X);
    const double cY = d(Cp.Position_Y, Cm.Position_Y);

    // Cramer's rule for db - B = (rB/rX) dx + (cB/cY) dy and da - A = (rA/rX) dx + (cA/cY) dy; the
    // division by D is skipped when it is zero. A zero rX or cY, as with a single column or row,
    // makes x and y non-finite, which Dans_Bornes refuses.
    const double D = (rB * cA - cB * rA) / (rX * cY);
    double x = (cA * (db - N.Point_B) - cB * (da - N.Point_A)) / cY;
    if (D != 0.0) x /= D;
    x += N.Position_X;
    double y = (rB * (da - N.Point_A) - rA * (db - N.Point_B)) / rX;
    if (D != 0.0) y /= D;
    y += N.Position_Y;

    double z = 0.0;
    {
        const double M0 = noeud(0, bi, bj).Point_C, M1 = noeud(1, bi, bj).Point_C,
                     M2 = noeud(2, bi, bj).Point_C;
        const double H0 = noeud(0, bi, bj).Position_Z, H1 = noeud(1, bi, bj).Position_Z,
                     H2 = noeud(2, bi, bj).Position_Z;
        // Neville's quadratic interpolation of height against C over layers 0..2: t1 works on
        // layers 0-1, t2 on layers 1-2, and the two are combined. E.g. C values 0, 10, 20 at
        // heights 0, 100, 200 with c = 5 give t1 = t2 = 50 and z = 50. When M0 equals M2, z stays
        // 0.
        if (M0 != M2) {
            const double t1 = ((dc - M1) * H0 - (dc - M0) * H1) / (M0 - M1);
            const double t2 = ((dc - M2) * H1 - (dc - M1) * H2) / (M1 - M2);
            z = ((M0 - dc) * t2 - (M2 - dc) * t1) / (M0 - M2);
        }
    }
    sortie[0] = x;
    sortie[1] = y;
    sortie[2] = z;
    return true;
}

int TablesEtalonnage::Calcul_Paires(int code, const int tension[12], double donnee[20]) const {
    // couple and valide persist from one section to the next, so a head whose second count is
    // unusable brings its previous placement into this section's checks.
    double couple[2][3];
    // Whether each head's work values come from a successful interpolation.
    bool valide[2] = {false, false};
    for (auto& t : couple)
        for (double& v : t) v = 100000.0;
    // e(k) is count ek, held in tension[2 + k]; e(9) is the common count c for every inversion.
    auto e = [&](int k) { return tension[2 + k]; };

    for (int s = 0; s < 4; ++s) {
        const Section& sec = SECTIONS[s];
        const int premier[2] = {e(sec.tete0_a), e(sec.tete1_a)};
        const int second[2] = {e(sec.tete0_b), e(sec.tete1_b)};
        const int table[2] = {sec.table0, sec.table1};
        bool rejet = false;
        for (int h = 0; h < 2; ++h) {
            // An unusable first count rejects the whole section.
            if (!Utilisable(premier[h])) {
                rejet = true;
                break;
            }
            if (!Utilisable(second[h])) continue;  // keeps the head's earlier values
            // A table index beyond the tables that can be loaded rejects the section.
            if (table[h] >= nb_paires * nb_plans) {
                rejet = true;
                break;
            }
            valide[h] = Interpolation_Grille(tables[table[h]], static_cast<uint32_t>(premier[h]),
                                             static_cast<uint32_t>(second[h]),
                                             static_cast<uint32_t>(e(9)), couple[h]);
        }
        // Section s owns donnee[5s..5s+4]: X, Y, Z, then the two angles.
        double* r = donnee + 5 * s;
        if (!rejet) {
            for (int h = 0; h < 2; ++h) {
                // A head the search could not place has no position at all.
                if (!valide[h] || !Dans_Bornes(sec, couple[h][0], couple[h][1])) rejet = true;
            }
        }
        if (!rejet) {
            r[0] = couple[0][0];
            r[1] = couple[0][1];
            r[2] = couple[0][2];
            // Angles in mrad come from the difference between the two heads over their base: a 75
            // µm difference gives atan(0.001) x 1000, about 1.0.
            r[3] = std::atan((couple[0][0] - couple[1][0]) / BASE_TETES) * 1000.0;
            r[4] = std::atan((couple[0][1] - couple[1][1]) / BASE_TETES) * 1000.0;
            for (int q = 0; q < 5; ++q) {
                if (!std::isfinite(r[q])) rejet = true;
            }
        }
        if (rejet) {
            for (int q = 0; q < 5; ++q) r[q] = 0.0;
        } else {
            // Positions go from micrometres to millimetres; the angles were taken earlier, on the
            // micrometre values.
            for (int q = 0; q < 3; ++q) r[q] /= 1000.0;
        }
    }
    // The code is passed back unchanged.
    return code;
}
