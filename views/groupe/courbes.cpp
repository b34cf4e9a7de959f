/*
 * Keeps, for each network, a history of curve points per group and turns it into pixel segments
 * for the graph. Alloue_Historique fills Historique_Courbes and Nb_Reseaux_Courbes, and every
 * other entry point returns early through Reseau_Valide until that has run. On each acquisition
 * tick, Ajoute_Point writes the newest point, Defile_Courbes moves every bound curve one point,
 * and Marque_Trou puts a gap at index 0. Segments_Groupe walks adjacent point pairs through
 * Segment_Entre and Ligne_Valeur and hands each drawable segment to a callback. Slot bindings and
 * counts are read from Table_Groupes and Nombre_Courbes_Type, which are kept elsewhere.
 */
#include "views/groupe/courbes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sensors/types_capteurs.h"

// Null entries mean a network has no history; the count stays -1 while none is allocated, so loops
// bounded by it run zero times.
Groupe_Courbes* Historique_Courbes[TAILLE_TAB_RESEAUX] = {};
int Nb_Reseaux_Courbes = -1;

namespace {

// Groups appended to (VUE_AJOUT), marked and scrolled (VUE_DEFILE), in
// increasing order: the group of a type is numbered by its code.  The drawing
// shows only the family groups, but the other types keep their history too.
template <class F>
void Pour_Groupes(unsigned propriete, F f) {
    for (const TypeCapteur& t : Types_Capteurs()) {
        if ((t.vue.proprietes & propriete) != 0) f(static_cast<int>(t.code));
    }
}

// Bounds are inclusive because networks are numbered 0..count, and both the curve store and the
// group table must exist for the network.
bool Reseau_Valide(int reseau) {
    return reseau >= 0 && reseau <= Nb_Reseaux_Courbes && reseau <= Nb_Reseaux_Groupes &&
           Historique_Courbes[reseau] != nullptr && Table_Groupes[reseau] != nullptr;
}

// The caller must have checked the network with Reseau_Valide, because Nombre_Courbes_Type is
// indexed without a check; a group code at or past NB_TYPES_GROUPES counts as having no sensor.
bool Groupe_Avec_Capteur(int reseau, int g) {
    return g < NB_TYPES_GROUPES && Nombre_Courbes_Type[reseau][g] != 0;
}

// Positions are set to POINT_VIDE too, so an emptied point also fails Drawable (10000 is past 360)
// and is never drawn.
void Vide_Bloc(Bloc_Courbe& b) {
    for (Point_Courbe& p : b.point) p = {POINT_VIDE, POINT_VIDE, POINT_VIDE, POINT_VIDE};
}

// Label of a curve slot against the name of a sensor, prefixed or not.  The
// sensor name field holds 15 characters without a guaranteed terminator.
bool Nom_Egal(const char* etiquette, const char* prefixe, const char* nom) {
    // Example: label "X_P12", prefix "X_" and name "P12" match. An empty prefix reduces this to
    // plain equality. "P123" would not match "P12", because the remaining length must equal the
    // bounded name length.
    const std::size_t lp = std::strlen(prefixe);
    if (std::strncmp(etiquette, prefixe, lp) != 0) return false;
    const char* reste = etiquette + lp;
    const std::size_t ln = strnlen(nom, sizeof(SensorRecord::nom));
    return std::strlen(reste) == ln && std::memcmp(reste, nom, ln) == 0;
}

// Mode 0 copies from the top down so no point is overwritten before it moves: point[360] takes the
// old point[359], and index 0 keeps a duplicate until Ajoute_Point or Marque_Trou rewrites it.
// Mode 1 drops the old point[0] and leaves a duplicate at 359.
void Defile(Bloc_Courbe& b, int sens) {
    if (sens == 0) {
        for (int i = NB_POINTS_COURBE; i >= 1; --i) {
            b.point[i] = b.point[i - 1];
            b.point[i].t1 += 1.0;
            b.point[i].t2 += 1.0;
        }
    } else {
        for (int i = 1; i < NB_POINTS_COURBE; ++i) {
            b.point[i - 1] = b.point[i];
            b.point[i - 1].t1 -= 1.0;
            b.point[i - 1].t2 -= 1.0;
        }
    }
}

// The strict bounds exclude 0, so in mode 0 a point just written at index 0 (t = 0) is drawn only
// after the next scroll gives it t = 1.
bool Drawable(double t) { return t > 0.0 && t < NB_POINTS_COURBE; }

}  // namespace

// The double modulo also maps negative indices: c = -1 gives ((-1 % 8) + 8) % 8 = 7, and c = 9
// gives 1.
uint32_t Couleur_Courbe(int c) {
    static const uint32_t couleurs[NB_COURBES_MAX] = {
        Couleur_RGB(255, 0, 0),     Couleur_RGB(0, 0, 255),   Couleur_RGB(0, 255, 0),
        Couleur_RGB(255, 255, 255), Couleur_RGB(255, 0, 255), Couleur_RGB(0, 255, 255),
        Couleur_RGB(255, 192, 32),  Couleur_RGB(255, 255, 128)};
    return couleurs[((c % NB_COURBES_MAX) + NB_COURBES_MAX) % NB_COURBES_MAX];
}

// Only the first five colours are used, repeating per section of five channels: channel 7 gives 2
// (green), channel 5 gives red again.
uint32_t Couleur_Canal_RINKA(int canal) {
    // X red, Y blue, Z green, A white, T magenta.
    return Couleur_Courbe(((canal % 5) + 5) % 5);
}

// Nb_Reseaux_Courbes advances after each successful calloc, so if allocation fails partway the
// networks already allocated stay counted and usable while false is returned. Every curve of a
// RINKA channel group gets that channel's colour; other groups are coloured by curve index.
bool Alloue_Historique(int nb_reseaux) {
    if (nb_reseaux < 0 || nb_reseaux > MAX_RESEAUX) return false;
    Libere_Historique();
    for (int n = 0; n <= nb_reseaux; ++n) {
        Historique_Courbes[n] =
            static_cast<Groupe_Courbes*>(std::calloc(NB_GROUPES, sizeof(Groupe_Courbes)));
        if (Historique_Courbes[n] == nullptr) return false;
        Nb_Reseaux_Courbes = n;
        for (int g = 0; g < NB_GROUPES; ++g) {
            for (int c = 0; c < NB_COURBES_MAX; ++c) {
                Bloc_Courbe& b = Historique_Courbes[n][g][c];
                Vide_Bloc(b);
                b.couleur = (g >= GROUPE_RINKA && g < GROUPE_RINKA + NB_CANAUX_RINKA)
                                ? Couleur_Canal_RINKA(g - GROUPE_RINKA)
                                : Couleur_Courbe(c);
                b.texte_heure[0] = '\0';
            }
        }
    }
    return true;
}

// Every slot is walked, not only the counted ones; free on a null entry does nothing.
void Libere_Historique() {
    for (Groupe_Courbes*& h : Historique_Courbes) {
        std::free(h);
        h = nullptr;
    }
    Nb_Reseaux_Courbes = -1;
}

// Groups past the store are clamped to the last one; a negative dernier_groupe empties nothing.
void Vide_Courbes(int dernier_groupe) {
    if (dernier_groupe >= NB_GROUPES) dernier_groupe = NB_GROUPES - 1;
    for (int n = 0; n <= Nb_Reseaux_Courbes; ++n) {
        if (Historique_Courbes[n] == nullptr) continue;
        for (int g = 0; g <= dernier_groupe; ++g) {
            for (Bloc_Courbe& b : Historique_Courbes[n][g]) Vide_Bloc(b);
        }
    }
}

// The newest point goes to index 0 (mode 0) or 359 (mode 1), and its position equals that index.
// Curve c reads its label from slot c + 1 of the group table. When several sensors carry the
// slot's name, the last one written wins. Both quantities subtract the zero reference at index 1.
void Ajoute_Point(int reseau, int sens, const char* const prefixes_rinka[NB_CANAUX_RINKA]) {
    if (!Reseau_Valide(reseau) || Tab_Reseaux[reseau] == nullptr) return;
    const NetworkRecord& r = *Tab_Reseaux[reseau];
    const int nb = Nombre_Capteurs_Reseau(reseau);
    const int j = sens == 0 ? 0 : NB_POINTS_COURBE - 1;
    const double t = j;

    Pour_Groupes(VUE_AJOUT, [&](int g) {
        if (!Groupe_Avec_Capteur(reseau, g)) return;
        for (int c = 0; c < NB_COURBES_MAX; ++c) {
            const char* etiquette = Table_Groupes[reseau][g][c + 1].nom;
            if (etiquette[0] == '\0') continue;
            for (int s = 1; s <= nb; ++s) {
                const SensorRecord& capteur = r.capteur[s];
                if (!Nom_Egal(etiquette, "", capteur.nom)) continue;
                Historique_Courbes[reseau][g][c].point[j] = {
                    t, capteur.valeur[1] - capteur.ref_topzero_1[1], t,
                    capteur.valeur[2] - capteur.ref_topzero_2[1]};
            }
        }
    });

    // Only the RINKA group's own sensor count is checked. Each channel k then fills group
    // GROUPE_RINKA + k from valeurs_type70[k], matching labels with that channel's prefix, or by
    // plain name when no prefix is given. The colour is reset to the channel colour on each hit.
    if (!Groupe_Avec_Capteur(reseau, GROUPE_RINKA)) return;
    for (int k = 0; k < NB_CANAUX_RINKA; ++k) {
        const int g = GROUPE_RINKA + k;
        const char* prefixe = prefixes_rinka && prefixes_rinka[k] ? prefixes_rinka[k] : "";
        for (int rang = 1; rang <= NB_COURBES_MAX; ++rang) {
            const char* etiquette = Table_Groupes[reseau][g][rang].nom;
            if (etiquette[0] == '\0') continue;
            for (int s = 1; s <= nb; ++s) {
                const SensorRecord& capteur = r.capteur[s];
                if (!Nom_Egal(etiquette, prefixe, capteur.nom)) continue;
                Bloc_Courbe& b = Historique_Courbes[reseau][g][rang - 1];
                b.couleur = Couleur_Canal_RINKA(k);
                b.point[j] = {t, capteur.valeurs_type70[k] - capteur.ref_topzero_1[k], t,
                              capteur.valeurs_type70[k] - capteur.ref_topzero_2[k]};
            }
        }
    }
}

// The point gets position 0 and the POINT_VIDE value, so any segment touching it fails
// Segment_Entre. Only bound slots of groups flagged VUE_DEFILE are marked.
void Marque_Trou(int reseau, int rack) {
    if (rack == 0 || !Reseau_Valide(reseau)) return;
    Pour_Groupes(VUE_DEFILE, [&](int g) {
        if (!Groupe_Avec_Capteur(reseau, g)) return;
        for (int c = 0; c < NB_COURBES_MAX; ++c) {
            if (Table_Groupes[reseau][g][c + 1].capteur == 0) continue;
            Historique_Courbes[reseau][g][c].point[0] = {0.0, POINT_VIDE, 0.0, POINT_VIDE};
        }
    });
}

// RINKA channel groups are shifted by the RINKA group's own bindings: for each bound slot c among
// its first nb_rinka, curve c of every channel group moves.
void Defile_Courbes(int reseau, int sens) {
    if (!Reseau_Valide(reseau)) return;
    Pour_Groupes(VUE_DEFILE, [&](int g) {
        if (!Groupe_Avec_Capteur(reseau, g)) return;
        for (int c = 0; c < NB_COURBES_MAX; ++c) {
            if (Table_Groupes[reseau][g][c + 1].capteur == 0) continue;
            Defile(Historique_Courbes[reseau][g][c], sens);
        }
    });
    const int nb_rinka = Nombre_Courbes_Type[reseau][GROUPE_RINKA];
    for (int c = 0; c < nb_rinka && c < NB_COURBES_MAX; ++c) {
        if (Table_Groupes[reseau][GROUPE_RINKA][c + 1].capteur == 0) continue;
        for (int k = 0; k < NB_CANAUX_RINKA; ++k) {
            Defile(Historique_Courbes[reseau][GROUPE_RINKA + k][c], sens);
        }
    }
}

// Example: min 0, max 10, echelle 24.9. For v = 5 the offset is 124.5, giving row 329 - 124 = 205.
// For v = 10 the row would be 80, but v == max forces 79. A value below min clamps to 329; one
// above the scale clamps to 78.
int Ligne_Valeur(double v, double min, double max, double echelle) {
    double decalage = (v - min) * echelle;
    // Far off the scale the row is clamped anyway; keep the product in range.
    if (decalage > 1e6) decalage = 1e6;
    if (decalage < -1e6) decalage = -1e6;
    int ligne = ORIGINE_Y_GRAPHE - static_cast<int>(decalage);
    if (v < min) {
        if (ligne < LIGNE_HAUTE) ligne = LIGNE_HAUTE;
        if (ligne > ORIGINE_Y_GRAPHE) ligne = ORIGINE_Y_GRAPHE;
    } else {
        if (ligne >= ORIGINE_Y_GRAPHE) ligne = ORIGINE_Y_GRAPHE - 1;
        if (ligne <= LIGNE_HAUTE) ligne = LIGNE_HAUTE;
    }
    if (v == max) ligne = LIGNE_HAUTE + 1;
    return ligne;
}

bool Segment_Entre(const Point_Courbe& a, const Point_Courbe& b, int grandeur, double min,
                   double max, Segment_Courbe& s) {
    // When max equals min, the division gives an infinite or NaN scale and nothing is drawn.
    const double echelle = HAUTEUR_GRAPHE / (max - min);
    if (!std::isfinite(echelle)) return false;
    const double va = grandeur == 0 ? a.y1 : a.y2;
    const double vb = grandeur == 0 ? b.y1 : b.y2;
    const double ta = grandeur == 0 ? a.t1 : a.t2;
    const double tb = grandeur == 0 ? b.t1 : b.t2;
    // An end exactly at 0.0 is treated like an empty point and is not drawn.
    if (va == POINT_VIDE || vb == POINT_VIDE || va == 0.0 || vb == 0.0) return false;
    if (std::isnan(va) || std::isnan(vb)) return false;
    // Both conditions of the time range use the first position, as the
    // points keep t1 and t2 equal.
    if (!Drawable(a.t1) || !Drawable(b.t1) || !Drawable(ta) || !Drawable(tb)) return false;
    const int la = Ligne_Valeur(va, min, max, echelle);
    const int lb = Ligne_Valeur(vb, min, max, echelle);
    if (la == ORIGINE_Y_GRAPHE && lb == ORIGINE_Y_GRAPHE) return false;
    if (la == LIGNE_HAUTE && lb == LIGNE_HAUTE) return false;
    // Positions are truncated to pixels: t = 12.7 gives x = 276 + 12 = 288.
    s.x1 = ORIGINE_X_GRAPHE + static_cast<int>(ta);
    s.y1 = la;
    s.x2 = ORIGINE_X_GRAPHE + static_cast<int>(tb);
    s.y2 = lb;
    return true;
}

// For RINKA, an out-of-range selection or an inactive slot still returns true with nothing drawn.
// Channels are offset by 5 x (section - 1): section 2, quantity 1 draws groups GROUPE_RINKA + 8
// and + 9. Other groups draw only active slots, once Groupe_Trace accepts the group.
bool Segments_Groupe(int reseau, int g, int grandeur, double min, double max, int capteur_rinka,
                     int section, const std::function<void(const Segment_Courbe&)>& trace) {
    if (!Reseau_Valide(reseau)) return false;
    Segment_Courbe s{};
    if (g == GROUPE_RINKA) {
        const int c = capteur_rinka - 1;
        if (c < 0 || c >= NB_COURBES_MAX || section < 1 || section > 4) return true;
        const int premier = grandeur == 0 ? 0 : 3;
        const int dernier = grandeur == 0 ? 2 : 4;
        const bool actif = Table_Groupes[reseau][GROUPE_RINKA][c + 1].actif != 0;
        if (!actif) return true;
        for (int i = 1; i < NB_POINTS_COURBE; ++i) {
            for (int k = premier; k <= dernier; ++k) {
                const Bloc_Courbe& b = Historique_Courbes[reseau][GROUPE_RINKA + 5 * (section - 1) + k][c];
                if (Segment_Entre(b.point[i - 1], b.point[i], grandeur, min, max, s)) {
                    s.couleur = b.couleur;
                    trace(s);
                }
            }
        }
        return true;
    }
    if (!Groupe_Trace(g)) return false;
    for (int i = 1; i < NB_POINTS_COURBE; ++i) {
        for (int c = 0; c < NB_COURBES_MAX; ++c) {
            if (Table_Groupes[reseau][g][c + 1].actif == 0) continue;
            const Bloc_Courbe& b = Historique_Courbes[reseau][g][c];
            if (Segment_Entre(b.point[i - 1], b.point[i], grandeur, min, max, s)) {
                s.couleur = b.couleur;
                trace(s);
            }
        }
    }
    return true;
}

std::string Etiquette_Axe_Temps(int k, double base_temps, int base_heure, double plage_max) {
    // Example: base 600 with base_heure 0 gives S = 600, suffix of three blanks, and tick 3
    // labelled "300   ". Base 7200 with base_heure 1 gives S = 2, which is below 10, so the label
    // is empty.
    const double S = base_heure == 1 ? base_temps / 3600.0 : base_temps;
    const char* suite;
    if (S >= 10 && S < 100) {
        suite = "    ";
    } else if (S >= 100 && S < 1000) {
        suite = "   ";
    } else if (S >= 1000 && S < plage_max) {
        suite = "";
    } else {
        return std::string();
    }
    // The product is truncated toward zero: S = 50, k = 1 gives 8.
    const long long n = static_cast<long long>(k * S / 6.0);
    return std::to_string(n) + suite;
}

// Example: base 3600, rack period 100 and one active rack give 3600000 / 36000 = 100. A zero or
// negative cycle, or a base that is not positive (NaN included), gives 1; very large results
// saturate at the largest uint32_t.
uint32_t Periode_Affichage(double base_temps, int periode_rack, int nb_racks_actifs) {
    const double cycle = static_cast<double>(periode_rack) * nb_racks_actifs * NB_POINTS_COURBE;
    if (cycle <= 0.0 || !(base_temps > 0.0)) return 1;
    const double p = base_temps * 1000.0 / cycle;
    if (p >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(p);
}
