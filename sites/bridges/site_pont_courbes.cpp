/*
 * Keeps the time-series curves of a bridge-site window in one fixed-size block. Construit_Listes
 * picks the curves of display kinds 1 to 4 from the network's sensors. At each display period,
 * Ajoute_Point writes one value per listed curve at the feed end, which is point 0 in direction 0
 * or the last point in direction 1. After each drawing, Deplace_Courbes shifts every listed curve
 * one place. Lists are 1-based (entry n) while curves are 0-based (curve n-1), and `sens` and
 * `defilement` are shared by the feed and the shift.
 */
#include "sites/bridges/site_pont_courbes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t COULEURS[COURBES_PAR_GENRE] = {
    0x0000FF, 0xFF0000, 0x00FF00, 0xFFFFFF, 0xFF00FF, 0xFFFF00, 0x2080FF,
    0xC0FFFF, 0x00FFFF, 0x0000A4, 0xC0FF80, 0xA40000, 0x00A400, 0xC0C0C0,
};

// A null network counts as no sensors, and a stored count outside 0..MAX_CAPTEURS_RECORDS is
// clamped so slot loops stay inside the record.
int Nb_Capteurs(const NetworkRecord* r) {
    return r ? std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS) : 0;
}

// Gives null for a missing rack table, a rack outside 1..nb_racks or at 64 and above, an absent
// rack, or a channel outside 1..MAX_VOIES.
const ChannelRecord* Voie(const EntreesSite& in, int rack, int voie) {
    if (!in.racks || rack < 1 || rack > in.nb_racks || rack >= 64 || !in.racks[rack]) return nullptr;
    if (voie < 1 || voie > MAX_VOIES) return nullptr;
    return &in.racks[rack]->Voie[voie];
}

// strnlen bounds each name by its field size, so a name that fills its array without a terminator
// still compares correctly.
bool Meme_Nom(const char* a, std::size_t ta, const char* b, std::size_t tb) {
    return std::string(a, strnlen(a, ta)) == std::string(b, strnlen(b, tb));
}

}  // namespace

uint32_t Couleur_Courbe_Site(int c) { return (c >= 0 && c < COURBES_PAR_GENRE) ? COULEURS[c] : 0; }

// The memset zeroes every count and list before Vide_Courbes empties the points. The colour loop
// covers all 20 places of kinds 0 to 4, and places 14 and above get colour 0.
std::unique_ptr<CourbesSite> Alloue_Courbes(int32_t sens) {
    std::unique_ptr<CourbesSite> c(new (std::nothrow) CourbesSite);
    if (!c) return c;
    std::memset(c.get(), 0, sizeof *c);
    Vide_Courbes(*c, sens);
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < COURBES_PLACES; ++k) c->genre[g][k].couleur = Couleur_Courbe_Site(k);
    }
    return c;
}

void Vide_Courbes(CourbesSite& c, int32_t sens) {
    for (auto& genre : c.genre) {
        for (CourbeSite& courbe : genre) {
            for (PointCourbeSite& p : courbe.points) p = {GRAPHE_POINT_VIDE, GRAPHE_POINT_VIDE};
        }
    }
    c.sens = sens;
    // Direction 1 starts already full, so Deplace_Courbes shifts from the first drawing.
    c.defilement = sens == 1 ? GRAPHE_NB_POINTS : 0;
}

// All three tables are cleared before the early return, so a site without a profile shows no
// curve.
void Construit_Listes(CourbesSite& c, const SitePont& e, const EntreesSite& in) {
    std::memset(c.liste, 0, sizeof c.liste);
    std::memset(c.nombre, 0, sizeof c.nombre);
    std::memset(c.candidats, 0, sizeof c.candidats);
    if (!e.profil) return;
    const bool mortan = e.profil->entrees_tr;
    const NetworkRecord* r = in.reseau;
    for (int k = 1; k <= 4; ++k) {
        for (int s = 1; s <= Nb_Capteurs(r); ++s) {
            const SensorRecord& capteur = r->capteur[s];
            auto candidat = [&](const char* canal) {
                // candidats keeps counting past 14, but nombre only records stored entries, so it
                // never exceeds COURBES_PAR_GENRE.
                const int n = ++c.candidats[k];
                if (n > COURBES_PAR_GENRE) return;
                EntreeListeCourbe& l = c.liste[k][n];
                l.capteur = s;
                l.actif = 1;
                std::snprintf(l.nom, sizeof l.nom, "%.*s", static_cast<int>(sizeof capteur.nom),
                              capteur.nom);
                l.type = capteur.type;
                if (canal) std::snprintf(l.canal, sizeof l.canal, "%s", canal);
                c.nombre[k] = n;
            };
            if (capteur.type == TYPE_HLS1) {
                candidat(nullptr);
            } else if (capteur.type == TYPE_DT && k == 4) {
                // With on-off inputs, a two-temperature sensor's channel is looked up in its
                // values rack rather than its own rack.
                const int rack = mortan ? capteur.rack_valeurs : capteur.rack;
                const ChannelRecord* v = Voie(in, rack, capteur.voie);
                if (v && v->Degre_A != -1) candidat("A");
                if (v && v->Degre_T != -1) candidat("B");
            } else if (capteur.type == TYPE_DOUBLE_ZORT && k <= 3) {
                if (mortan) {
                    bool entree = false;
                    // Indice_TR holds 0-based slot indexes, hence s - 1. A crack meter used as an
                    // on-off input is skipped for this kind.
                    for (int i = 0; i < 3; ++i) entree = entree || e.Indice_TR[i] == s - 1;
                    if (entree) continue;
                    candidat("A");
                    candidat("B");
                } else {
                    const ChannelRecord* v = Voie(in, capteur.rack, capteur.voie);
                    if (v && v->Degre_A != -1) candidat("A");
                    if (v && v->Degre_T != -1) candidat("B");
                }
            }
        }
    }
}

// The caller must pass a non-null in.reseau and a valid slot s, because the record is read without
// checks. Channel B is chosen by the first character of l.canal only.
double Valeur_Point(SitePont& e, const EntreesSite& in, int genre, const EntreeListeCourbe& l,
                    int s, int32_t sens) {
    const SensorRecord& c = in.reseau->capteur[s];
    const double Q1 = c.valeur[1], Q2 = c.valeur[2];
    const double Z1 = c.ref_topzero_1[1], Z1b = c.ref_topzero_1[2], Z2 = c.ref_topzero_2[1];
    const bool mortan = e.profil && e.profil->entrees_tr;
    const bool canal_b = l.canal[0] == 'B';
    switch (genre) {
    case 1:
        if (l.type == TYPE_DOUBLE_ZORT) {
            if (mortan && sens == 1) return canal_b ? Q2 - Z1b : Q1 - Z1;
            Selection_Offset_Capteur(e, in.reseau, s);
            const double off = canal_b ? e.site.offsets_choisis[1] : e.site.offsets_choisis[0];
            return canal_b ? Q2 + off - Z1b : Q1 + off - Z1;
        }
        if (mortan) return Q1 - Z1;
        Selection_Offset_Capteur(e, in.reseau, s);
        // Direction 1 takes the distance against the zero reference, direction
        // 0 against the reference sensor.
        if (sens == 1) return Q1 + e.site.offsets_choisis[2] - Z1;
        return Niveau_Relatif(e, in.reseau, s, e.site.offsets_choisis[2]);
    case 2:
    case 3:
        if (l.type == TYPE_HLS1 && !mortan) {
            // The last argument selects between kinds 2 and 3 of the speed read from the slot.
            return Vitesse_Du_Slot(e, TYPE_HLS1, s, 0, genre == 2);
        }
        if (l.type == TYPE_DOUBLE_ZORT) {
            return Vitesse_Du_Slot(e, TYPE_DOUBLE_ZORT, s, canal_b ? 1 : 0, genre == 2);
        }
        return Q1 - Z1;
    default:
        if (l.type == TYPE_HLS1) return Q2 - Z2;
        return canal_b ? Q2 - Z1b : Q1 - Z1;
    }
}

void Ajoute_Point(CourbesSite& c, SitePont& e, const EntreesSite& in) {
    if (!e.profil || e.site.ACTIVATE != 1 || !in.reseau) return;
    // The feed end follows the scroll direction, matching where Deplace_Courbes makes room.
    const int point = c.sens == 1 ? GRAPHE_NB_POINTS - 1 : 0;
    for (int k = 1; k <= 4; ++k) {
        if (c.candidats[k] == 0) continue;
        for (int n = 1; n <= std::min(c.nombre[k], COURBES_PAR_GENRE); ++n) {
            const EntreeListeCourbe& l = c.liste[k][n];
            if (l.capteur == 0) continue;
            // Kind 4 holds only levelling and two-temperature sensors.
            if (k == 4 && l.type != TYPE_HLS1 && l.type != TYPE_DT) continue;
            // Every sensor bearing the curve's name writes the point; the
            // last one in slot order stays.
            for (int s = 1; s <= Nb_Capteurs(in.reseau); ++s) {
                const SensorRecord& capteur = in.reseau->capteur[s];
                if (!Meme_Nom(capteur.nom, sizeof capteur.nom, l.nom, sizeof l.nom)) continue;
                // The point's position is its own index, and Deplace_Courbes adjusts it as the
                // point moves.
                c.genre[k][n - 1].points[point] = {static_cast<double>(point),
                                                   Valeur_Point(e, in, k, l, s, c.sens)};
            }
        }
    }
    // The count saturates at GRAPHE_NB_POINTS. Once it reaches that value, the shift in direction
    // 1 is enabled.
    if (c.sens == 1) c.defilement = std::min(c.defilement + 1, GRAPHE_NB_POINTS);
}

// Rack 0 marks nothing. Point 0 is emptied in both directions, and entries with slot 0 are
// skipped.
void Marque_Premier_Point(CourbesSite& c, int rack) {
    if (rack == 0) return;
    for (int k = 1; k <= 4; ++k) {
        if (c.candidats[k] == 0) continue;
        for (int n = 1; n <= COURBES_PAR_GENRE; ++n) {
            if (c.liste[k][n].capteur != 0) c.genre[k][n - 1].points[0] = {0.0, GRAPHE_POINT_VIDE};
        }
    }
}

void Deplace_Courbes(CourbesSite& c) {
    for (int k = 1; k <= 4; ++k) {
        for (int n = 1; n <= COURBES_PAR_GENRE; ++n) {
            if (c.liste[k][n].capteur == 0) continue;
            PointCourbeSite* p = c.genre[k][n - 1].points;
            if (c.sens == 0) {
                // In direction 0, points move toward higher indexes with position plus one, so a
                // point written at index 0 with position 0 ends at index 1 with position 1. The
                // loop writes up to index GRAPHE_NB_POINTS, within the COURBES_POINTS slots.
                for (int i = GRAPHE_NB_POINTS; i >= 1; --i) {
                    p[i] = {p[i - 1].position + 1.0, p[i - 1].valeur};
                }
            } else if (c.defilement >= GRAPHE_NB_POINTS) {
                // In direction 1, point 0 is dropped and every other point moves down one place
                // with position minus one. The last point keeps its old copy until Ajoute_Point
                // overwrites it.
                for (int i = 1; i < GRAPHE_NB_POINTS; ++i) {
                    p[i - 1] = {p[i].position - 1.0, p[i].valeur};
                }
            }
        }
    }
}
