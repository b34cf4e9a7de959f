/*
 * Holds the synoptic layout and turns network state into symbols. Lit_Disposition reads the
 * element positions from an INI file into Table_Positions_Bitmap, one copy per network, binds each
 * symbol to a valve or a sensor of that network, and reports the keys and counts it could not use.
 * Later calls derive each element's state from valve groups, selector voltages or pressure, choose
 * its bitmap, decide which network copy draws a shared valve symbol and find the sensor under the
 * pointer. Copies and entries are numbered from 1. Verifie_BMP checks the layout of a bitmap file
 * held in memory before it is used.
 */
#include "hydraulics/synoptique.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/lecteur_ini.h"
#include "core/reglages.h"

// Indexed [network copy][entry]. Nb_Copies and Nb_Positions bound the part that is in use.
Position_Bitmap Table_Positions_Bitmap[SYN_COPIES][SYN_ENTREES];
int Nb_Positions = 0;
int Nb_Copies = 0;
int32_t Etat_Groupes[SYN_TAILLE_GROUPES];

namespace {

// The centre voltage of each of the 16 selector positions (index 0 unused). Position_Selecteur
// accepts a reading within 0.05 of a centre.
constexpr double CENTRES_VR2[17] = {0,     6.301, 5.701, 4.624, 2.825, 6.169, 5.503, 4.272, 2.103,
                                    6.024, 5.280, 3.856, 1.188, 5.863, 5.027, 3.362, 0.000};
constexpr double CENTRES_VR1[17] = {0,     6.292, 6.160, 6.014, 5.854, 5.693, 5.495, 5.271, 5.018,
                                    4.619, 4.266, 3.850, 3.357, 2.822, 2.100, 1.187, 0.000};

// The same bounded copy as the name copy of the table code: it stops at max, at the first null or
// at 15 characters, and always ends with a terminator.
void Copie(char (&dest)[16], const char* source, size_t max) {
    size_t n = 0;
    while (n < max && n < sizeof dest - 1 && source[n]) ++n;
    std::memcpy(dest, source, n);
    dest[n] = '\0';
}

// Little-endian reads, the byte order of BMP header fields; p needs 4 or 2 readable bytes.
uint32_t Lit32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Lit16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

const char* Couleur_Chiffre(int chiffre, const char* jaune, const char* vert, const char* rouge,
                            const char* bleu) {
    switch (chiffre) {
    case 0:
        return jaune;
    case 1:
        return vert;
    case 2:
        return rouge;
    case 3:
        return bleu;
    default:
        return nullptr;
    }
}

}  // namespace

// Resets every entry of every copy, including those beyond the current counts, to etat 1 and
// etat_affiche 2, and zeroes both counts. Lit_Disposition calls it first, so a shorter layout
// keeps no entries from an earlier one.
void Initialise_Positions() {
    for (auto& copie : Table_Positions_Bitmap)
        for (Position_Bitmap& e : copie) {
            e = Position_Bitmap{};
            e.etat = 1;
            e.etat_affiche = 2;
        }
    Nb_Positions = 0;
    Nb_Copies = 0;
}

FauteLecture Faute_Illisibles_Disposition(const RapportDisposition& r, const std::string& chemin) {
    return Faute_Cles(MSG_VALEURS_REFUSEES, chemin, r.illisibles);
}

FauteLecture Faute_Sans_Elements(const RapportDisposition& r, const std::string& chemin) {
    if (!r.sans_def) return FauteLecture{};
    return Faute_Cles(MSG_CLES_ABSENTES, chemin, {"FIN/DEF"});
}

FauteLecture Faute_Compte_Disposition(const RapportDisposition& r, const std::string& chemin) {
    if (!r.compte_different) return FauteLecture{};
    FauteLecture f = Faute_Cles(MSG_DISPOSITION_COMPTE, chemin, {"FIN/DEF"});
    // The fault carries both numbers: DEF 10 with elements up to section 12 reports 10 and 12.
    f.nombre = r.def_lu;
    f.attendu = r.dernier_element;
    return f;
}

RapportDisposition Lit_Disposition(const LecteurIni& lire, NetworkRecord* const* reseaux,
                                   int nb_reseaux) {
    RapportDisposition rapport;
    Initialise_Positions();
    LectureValeurs valeurs(lire, "", true);
    // A count: negative is no count; above the table's room, the surplus is
    // told apart (the first 59 are shown).
    rapport.sans_def = !valeurs.Presente("FIN", "DEF");
    const int def = valeurs.Entier("FIN", "DEF", 0, 0, INT_MAX);
    rapport.def_lu = def;
    // The count is clamped: a DEF above the table keeps only the first SYN_MAX_POSITIONS entries
    // and sets def_trop_grand. Networks beyond SYN_MAX_RESEAUX get no copy.
    if (def > SYN_MAX_POSITIONS) rapport.def_trop_grand = true;
    Nb_Positions = std::clamp(def, 0, SYN_MAX_POSITIONS);
    if (nb_reseaux > SYN_MAX_RESEAUX) rapport.trop_de_reseaux = true;
    Nb_Copies = std::clamp(nb_reseaux, 0, SYN_MAX_RESEAUX);

    // Each entry is its own INI section named by its number, "1" to DEF. Its type and place go
    // into every network copy, while the binding to a valve or a sensor is made per network.
    for (int e = 1; e <= Nb_Positions; ++e) {
        const std::string section = std::to_string(e);
        const char* s = section.c_str();
        // Any type: one the table does not know draws nothing.
        const int type = valeurs.Entier(s, "BITMAP_TYPE", 0);
        // A place no screen has is a fault of the file: refused, the symbol's
        // zone and hover square stay within an int.
        const int x = valeurs.Entier(s, "X", 0, -SYN_MAX_COORDONNEE, SYN_MAX_COORDONNEE);
        const int y = valeurs.Entier(s, "Y", 0, -SYN_MAX_COORDONNEE, SYN_MAX_COORDONNEE);
        // Only type 0 symbols are sensors, so only they read a name.
        const std::string nom = type == 0 ? lire(section.c_str(), "NOM") : std::string();
        for (int n = 1; n <= Nb_Copies; ++n) {
            Position_Bitmap& p = Table_Positions_Bitmap[n][e];
            p.type = type;
            p.x = x;
            p.y = y;
            const NetworkRecord* r = reseaux ? reseaux[n] : nullptr;
            // A network without a record keeps the type and place but no binding: its valve
            // symbols stay in the start state and its sensors have no name.
            if (!r) continue;
            if (type != 0) {
                const int nb_groupes = std::clamp(r->nb_groupes_vannes, 0, MAX_GROUPES_VANNES);
                // Every valve whose bitmap type matches binds the symbol, so with several matches
                // the last one, by group and then by valve, is kept.
                for (int g = 1; g <= nb_groupes; ++g) {
                    const int nb_vannes = std::clamp(r->nb_vannes[g], 0, MAX_VANNES_GROUPE);
                    for (int v = 1; v <= nb_vannes; ++v) {
                        if (r->groupe_vannes[g].vanne[v].type_bitmap != type) continue;
                        p.groupe = g;
                        p.vanne = v;
                        p.etat = 2;
                        p.etat_affiche = 2;
                    }
                }
            } else if (!nom.empty()) {
                const int nb = std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS);
                for (int s = 1; s <= nb; ++s) {
                    const SensorRecord& c = r->capteur[s];
                    // A name too long to fit the record's field with its terminator is refused
                    // even when the compared characters agree. Otherwise the first sensor with
                    // that name is taken.
                    if (std::strncmp(c.nom, nom.c_str(), sizeof c.nom) != 0 ||
                        nom.size() >= sizeof c.nom)
                        continue;
                    Copie(p.nom, c.nom, sizeof c.nom);
                    Copie(p.libelle, c.libelle, sizeof c.libelle);
                    break;
                }
            }
        }
    }
    rapport.illisibles = valeurs.Refusees();
    // A count that is not the elements' own: those it names that the file
    // lacks are drawn as nothing, those beyond it are left out, unsaid.  (A
    // count beyond the table has its own word.)
    if (!rapport.sans_def && !rapport.def_trop_grand) {
        // Scans every section the table could hold, not only DEF of them, for the highest number
        // that has any of the four keys. DEF 8 with sections up to 10 sets compte_different.
        for (int e = 1; e <= SYN_MAX_POSITIONS; ++e) {
            const std::string section = std::to_string(e);
            for (const char* cle : {"BITMAP_TYPE", "X", "Y", "NOM"})
                if (valeurs.Presente(section.c_str(), cle)) rapport.dernier_element = e;
        }
        rapport.compte_different = rapport.dernier_element != def;
    }
    return rapport;
}

// Selector symbols are types 31 to 34; an index out of range counts as absent.
bool Selecteur_Present(int n, int e) {
    if (n < 1 || n > Nb_Copies || e < 1 || e > Nb_Positions) return false;
    const int32_t type = Table_Positions_Bitmap[n][e].type;
    return type >= 31 && type <= 34;
}

std::vector<FauteLecture> Fautes_Selecteurs(NetworkRecord* const* reseaux, int nb_reseaux,
                                            const std::string& chemin) {
    std::vector<FauteLecture> fautes;
    // One fault for each configured selector pair whose network exists and has vidange_remplissage
    // 1 but lacks either selector entry in its layout. The key lists both entry numbers, as in "12
    // 13".
    for (const SelecteursVR& s : SELECTEURS_VR) {
        if (!reseaux || s.reseau > nb_reseaux || !reseaux[s.reseau]) continue;
        if (reseaux[s.reseau]->vidange_remplissage != 1) continue;
        if (Selecteur_Present(s.reseau, s.entree[0]) && Selecteur_Present(s.reseau, s.entree[1]))
            continue;
        FauteLecture f = Faute(MSG_SYNOPTIQUE_SANS_SELECTEUR);
        f.fichier = chemin;
        f.nombre = s.reseau;
        f.cle = std::to_string(s.entree[0]) + " " + std::to_string(s.entree[1]);
        fautes.push_back(f);
    }
    return fautes;
}

// Positions 1 to 16 are tried in order against open windows. With the VR1 centres, 6.20 lies
// within 0.05 of 6.160 and gives position 2. A reading between windows, or exactly 0.05 from a
// centre, gives 0.
int Position_Selecteur(double tension, bool vr1) {
    const double* centres = vr1 ? CENTRES_VR1 : CENTRES_VR2;
    for (int k = 1; k <= 16; ++k) {
        const double bas = centres[k] - 0.05;
        const double haut = centres[k] + 0.05;
        if (bas < tension && tension < haut) return k;
    }
    return 0;
}

// Two valves in state 2 give 24; a state other than 1, 2 or 3 adds nothing.
int32_t Code_Groupe(const int32_t* etats, int nombre) {
    int32_t code = 0;
    for (int i = 0; i < nombre; ++i)
        code += etats[i] == 1 ? 9 : etats[i] == 2 ? 12 : etats[i] == 3 ? 15 : 0;
    return code;
}

// The valve group a symbol type shows. Types tied to no group give 0, and the circulation valve
// (type 1) is one of them.
int Groupe_Vannes_Element(int32_t type) {
    switch (type) {
    case 7:
    case 8:
        return 6;
    case 9:
    case 10:
        return 7;
    case 15:
    case 17:
        return 3;
    case 16:
    case 18:
        return 4;
    case 41:
    case 42:
        return 5;
    default:
        return 0;
    }
}

int32_t Etat_Element_VR(const Position_Bitmap& e, int n, const NetworkRecord& reseau,
                        double tension_vr1, double tension_vr2) {
    // A group symbol's state is Etat_Groupe(n, g) divided by the group's valve count; an empty
    // group keeps the element's state rather than dividing by zero. Selectors 31 and 32 read the
    // second voltage against the VR2 centres, 33 and 34 the first against VR1, and a voltage
    // between windows keeps the last state.
    if (const int g = Groupe_Vannes_Element(e.type)) {
        const int nb = reseau.nb_vannes[g];
        if (nb == 0) return e.etat;
        return Etat_Groupe(n, g) / nb;
    }
    if (e.type == 31 || e.type == 32) {
        const int k = Position_Selecteur(tension_vr2, false);
        return k ? k : e.etat;
    }
    if (e.type == 33 || e.type == 34) {
        const int k = Position_Selecteur(tension_vr1, true);
        return k ? k : e.etat;
    }
    return e.etat;
}

// With mini 2 and maxi 5: 2 and 4.9 give 2, 1.9 gives 1 and 5.1 gives 3. A pressure of exactly 5
// meets no case and keeps the current state, as do an unread pressure and an invalid band.
int32_t Etat_Pression(double pression, double mini, double maxi, int32_t actuel) {
    if (!std::isfinite(pression) || !Bande_Pression_Valide(mini, maxi)) return actuel;
    if (mini <= pression && pression < maxi) return 2;
    if (pression < mini) return 1;
    if (pression > maxi) return 3;
    return actuel;
}

bool Symbole_De_Vanne(int32_t type) {
    return type == 1 || Groupe_Vannes_Element(type) != 0;
}

namespace {

// Network copies a valve symbol type is drawn for at all.
bool Reseau_Du_Symbole(int32_t type, int n) {
    switch (type) {
    case 17:
    case 18:
    case 41:
        return n == 1;
    case 42:
        return n == 4;
    default:
        return true;
    }
}

// Whether copy n of entry e has a state of its own to show.
bool Copie_A_Un_Etat(int n, int e, NetworkRecord* const* reseaux) {
    // A circulation valve (type 1) has a state only when the layout bound it to a valve. A group
    // symbol needs its network to have at least one valve in that group.
    const Position_Bitmap& el = Table_Positions_Bitmap[n][e];
    if (!Reseau_Du_Symbole(el.type, n)) return false;
    if (el.type == 1) return el.groupe != 0;
    const NetworkRecord* r = reseaux ? reseaux[n] : nullptr;
    return r && r->nb_vannes[Groupe_Vannes_Element(el.type)] != 0;
}

}  // namespace

// Symbols that are not valves are drawn in every copy. In circulation mode a valve symbol is drawn
// only by the lowest-numbered copy that has a state for it: when copies 2 and 3 both have one,
// copy 2 draws it. Outside circulation mode every copy with a state draws it.
bool Copie_Montre_Symbole(int n, int e, NetworkRecord* const* reseaux, bool circulation) {
    if (n < 1 || n > Nb_Copies || e < 1 || e > Nb_Positions) return false;
    if (!Symbole_De_Vanne(Table_Positions_Bitmap[n][e].type)) return true;
    if (!Copie_A_Un_Etat(n, e, reseaux)) return false;
    if (!circulation) return true;
    for (int m = 1; m < n; ++m)
        if (Copie_A_Un_Etat(m, e, reseaux)) return false;
    return true;
}

Symbole Symbole_Element(const Position_Bitmap& e, int n) {
    // Unbound, a circulation valve's start state would show a closed valve
    // that is no valve of its network.
    if (e.type == 1 && e.groupe == 0) return {nullptr, 0};
    // k is the element's state. States 0..3 pick the circulation valve bitmap and 1..3 the
    // pressure bitmap, while group valves and pumps accept only 0, 9, 12 and 15; any other k gives
    // no bitmap.
    const int k = e.etat;
    auto vanne = [&](const char* o, const char* r, const char* v, const char* noir) -> const char* {
        switch (k) {
        case 0:
            return o;
        case 9:
            return r;
        case 12:
            return v;
        case 15:
            return noir;
        default:
            return nullptr;
        }
    };
    switch (e.type) {
    case 1: {
        static const char* const b[] = {"VANNE_INTER_BMP", "VANNE_FERME_BMP", "VANNE_OUVERTE_BMP",
                                        "VANNE_SANS_BMP"};
        return {k >= 0 && k <= 3 ? b[k] : nullptr, 10};
    }
    case 2: {
        static const char* const b[] = {nullptr, "PRESSION_MINI_BMP", "PRESSION_NORMALE_BMP",
                                        "PRESSION_MAXI_BMP"};
        return {k >= 1 && k <= 3 ? b[k] : nullptr, 10};
    }
    case 7:
    case 8:
    case 9:
    case 10:
        return {vanne("VANNE_HG_ORANGE_BMP", "VANNE_HG_ROUGE_BMP", "VANNE_HG_VERT_BMP",
                      "VANNE_HG_NOIR_BMP"),
                11};
    case 15:
    case 16:
        return {vanne("VANNE_HP_ORANGE_BMP", "VANNE_HP_ROUGE_BMP", "VANNE_HP_VERT_BMP",
                      "VANNE_HP_NOIR_BMP"),
                11};
    case 17:
    case 18:
        if (n != 1) return {nullptr, 0};
        return {vanne("VANNE_VP_ORANGE_BMP", "VANNE_VP_ROUGE_BMP", "VANNE_VP_VERT_BMP",
                      "VANNE_VP_NOIR_BMP"),
                11};
    case 31:
    case 32:
    case 33:
    case 34: {
        if (k < 1 || k > 16) return {nullptr, 0};
        // Positions 1..16 split into two base-4 digits: types 31 and 33 show the high digit and 32
        // and 34 the low one. Position 7 gives 6/4 = 1 and 6%4 = 2.
        const int chiffre = (e.type == 31 || e.type == 33) ? (k - 1) / 4 : (k - 1) % 4;
        if (e.type <= 32)
            return {Couleur_Chiffre(chiffre, "VR2_JAUNE_BMP", "VR2_VERT_BMP", "VR2_ROUGE_BMP",
                                    "VR2_BLEU_BMP"),
                    0};
        return {Couleur_Chiffre(chiffre, "VR1_JAUNE_BMP", "VR1_VERT_BMP", "VR1_ROUGE_BMP",
                                "VR1_BLEU_BMP"),
                0};
    }
    case 41:
    case 42:
        // As in Reseau_Du_Symbole, pump 41 is drawn only for network 1 and pump 42 only for
        // network 4.
        if (n != (e.type == 41 ? 1 : 4)) return {nullptr, 0};
        return {vanne("POMPE_NOIRE_BMP", "POMPE_ROUGE_BMP", "POMPE_VERTE_BMP", "POMPE_NOIRE_BMP"),
                10};
    default:
        return {nullptr, 0};
    }
}

// Hit-tests only sensor symbols (type 0 with a bound name), each within a 30-pixel square centred
// on its point. The first hit, scanning copies and then entries, wins and is returned as n*10000+e
// (copy 2, entry 5 gives 20005); no hit gives 0.
int Element_Sous_Pointeur(int x, int y) {
    for (int n = 1; n <= Nb_Copies; ++n)
        for (int e = 1; e <= Nb_Positions; ++e) {
            const Position_Bitmap& p = Table_Positions_Bitmap[n][e];
            if (p.type != 0 || p.nom[0] == '\0') continue;
            if (x >= p.x - 15 && x < p.x + 15 && y >= p.y - 15 && y < p.y + 15)
                return n * 10000 + e;
        }
    return 0;
}

// The whole file must be in memory. Checks the signature, an info header of at least 40 bytes
// lying inside the file, one plane, a width of 1 to 16384 and a non-zero height of at most 16384
// either way, a negative height meaning rows stored top-down.
bool Verifie_BMP(const uint8_t* o, size_t taille, FormatBMP& f) {
    f = FormatBMP{};
    if (!o || taille < 14 + 40 || o[0] != 'B' || o[1] != 'M') return false;
    const uint32_t debut_pixels = Lit32(o + 10);
    const uint32_t taille_entete = Lit32(o + 14);
    if (taille_entete < 40 || 14 + static_cast<uint64_t>(taille_entete) > taille) return false;
    const int32_t largeur = static_cast<int32_t>(Lit32(o + 18));
    const int32_t hauteur = static_cast<int32_t>(Lit32(o + 22));
    const int plans = Lit16(o + 26);
    const int bits = Lit16(o + 28);
    const uint32_t compression = Lit32(o + 30);
    uint32_t couleurs = Lit32(o + 46);
    if (plans != 1 || largeur <= 0 || largeur > 16384 || hauteur == 0 || hauteur < -16384 ||
        hauteur > 16384)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // Only plain pixels (and the bit masks of 16/32-bit pictures).
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return false;
    // A palette count of 0 means the full palette for 8 bits or fewer: 256 entries at 8 bits.
    if (bits <= 8 && couleurs == 0) couleurs = 1u << bits;
    if (couleurs > 256) return false;
    // Bit-field pictures with a 40-byte header keep three 4-byte masks after it. The pixels must
    // start after the masks and the palette, and inside the file.
    const uint64_t masques = (compression == 3 && taille_entete == 40) ? 12 : 0;
    const uint64_t fin_table = 14 + uint64_t(taille_entete) + masques + uint64_t(couleurs) * 4;
    if (debut_pixels < fin_table || debut_pixels > taille) return false;
    // Rows are padded to 4 bytes: width 10 at 24 bits is 240 bits, rounded up to 256, so 32 bytes
    // per row. The 64-bit arithmetic keeps the width and height products from overflowing.
    const uint64_t ligne = ((uint64_t(largeur) * bits + 31) / 32) * 4;
    const uint64_t besoin = ligne * uint64_t(hauteur < 0 ? -int64_t(hauteur) : hauteur);
    if (besoin > taille - debut_pixels) return false;
    f.debut_info = 14;
    // taille_info covers the info header, the masks and the palette together, everything from
    // offset 14 up to the pixels.
    f.taille_info = debut_pixels - 14;
    f.debut_pixels = debut_pixels;
    f.taille_pixels = static_cast<size_t>(besoin);
    f.largeur = largeur;
    f.hauteur = hauteur;
    f.bits = bits;
    return true;
}
