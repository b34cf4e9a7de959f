/*
 * Builds and holds, for each network, the curve slots of each sensor group and the per-type sensor
 * counts that the group view draws from. Alloue_Tables_Groupes must run first: the builders bound
 * their loops by Nb_Reseaux_Groupes, which stays -1 until then, so with no tables they do nothing.
 * Construit_Groupes fills Table_Groupes and Nombre_Courbes_Type from the sensor records of
 * Tab_Reseaux. Compte_Capteurs fills Nombre_Capteurs_Type and Premier_Capteur_Type, and Choix_HLS
 * then reads those counts. Reseau_Saisi turns the text of the network box into a network choice
 * without touching the tables.
 */
#include "views/groupe/familles.h"

#include <cstdlib>
#include <cstring>

#include "core/nombres.h"
#include "sensors/types_capteurs.h"

Groupe_Capteurs* Table_Groupes[TAILLE_TAB_RESEAUX] = {};
int32_t* Nombre_Capteurs_Type[TAILLE_TAB_RESEAUX] = {};
int32_t* Premier_Capteur_Type[TAILLE_TAB_RESEAUX] = {};
int32_t* Premier_Capteur_Tableau[TAILLE_TAB_RESEAUX] = {};
int32_t* Nombre_Courbes_Type[TAILLE_TAB_RESEAUX] = {};
// -1 means no network has tables, and every loop bounded by it then runs zero times.
int Nb_Reseaux_Groupes = -1;

namespace {

template <class T>
bool Alloue(T*& place, std::size_t nombre) {
    // The earlier block is freed first, so a second call on a filled slot replaces it rather than
    // keeping both. calloc leaves the new block zeroed, and on failure the slot holds null.
    std::free(place);
    place = static_cast<T*>(std::calloc(nombre, sizeof(T)));
    return place != nullptr;
}

// Networks the tables hold, bounded by what was allocated.
int Borne_Reseaux(int nb_reseaux) {
    // Example: with tables allocated for networks 0..3, a request for 5 gives 3. Before any
    // allocation it gives -1, so the callers' loops do not run.
    if (nb_reseaux > Nb_Reseaux_Groupes) nb_reseaux = Nb_Reseaux_Groupes;
    return nb_reseaux;
}

int Nb_Capteurs(const NetworkRecord* r) {
    if (r == nullptr) return 0;
    int n = r->nb_capteurs;
    if (n < 0) n = 0;
    // Clamped to 0..MAX_CAPTEURS_RECORDS so that a count out of range never indexes past the
    // sensor array.
    if (n > MAX_CAPTEURS_RECORDS) n = MAX_CAPTEURS_RECORDS;
    return n;
}

void Copie_Nom(char* dest, const char* prefixe, const char* nom) {
    // The result is assembled in a zeroed buffer and copied whole, so dest ends with a terminator
    // and zeros after it. Example: prefix "X1_" and a 15-character name give 18 characters, then
    // zeros. The prefix alone is capped at 27 characters, and the name takes whatever room is
    // left.
    char tampon[TAILLE_NOM_VOIE] = "";
    std::size_t lp = prefixe ? std::strlen(prefixe) : 0;
    if (lp > TAILLE_NOM_VOIE - 1) lp = TAILLE_NOM_VOIE - 1;
    if (lp) std::memcpy(tampon, prefixe, lp);
    // SensorRecord.nom holds 15 characters without a guaranteed terminator.
    std::size_t ln = strnlen(nom, sizeof(SensorRecord::nom));
    if (ln > TAILLE_NOM_VOIE - 1 - lp) ln = TAILLE_NOM_VOIE - 1 - lp;
    std::memcpy(tampon + lp, nom, ln);
    tampon[lp + ln] = '\0';
    std::memcpy(dest, tampon, TAILLE_NOM_VOIE);
}

bool Type_Compte(int t) {
    const TypeCapteur* type = Type_Capteur(t);
    return type != nullptr && (type->vue.proprietes & VUE_COMPTE) != 0;
}

}  // namespace

bool Alloue_Tables_Groupes(int nb_reseaux) {
    if (nb_reseaux < 0 || nb_reseaux > MAX_RESEAUX) return false;
    Libere_Tables_Groupes();
    for (int n = 0; n <= nb_reseaux; ++n) {
        if (!Alloue(Table_Groupes[n], NB_GROUPES) ||
            !Alloue(Nombre_Capteurs_Type[n], NB_TYPES_COMPTES) ||
            !Alloue(Premier_Capteur_Type[n], NB_TYPES_GROUPES) ||
            !Alloue(Premier_Capteur_Tableau[n], NB_TYPES_GROUPES) ||
            !Alloue(Nombre_Courbes_Type[n], NB_TYPES_GROUPES)) {
            // Networks before the failing one keep their full tables and stay usable. The failing
            // network's blocks that were already allocated stay until the next
            // Libere_Tables_Groupes. Example: a failure at network 3 leaves Nb_Reseaux_Groupes at
            // 2.
            Nb_Reseaux_Groupes = n - 1;
            return false;
        }
        Nb_Reseaux_Groupes = n;
    }
    return true;
}

void Libere_Tables_Groupes() {
    // Every slot is freed, not only the allocated ones, since free on null does nothing.
    for (int n = 0; n < TAILLE_TAB_RESEAUX; ++n) {
        std::free(Table_Groupes[n]);
        std::free(Nombre_Capteurs_Type[n]);
        std::free(Premier_Capteur_Type[n]);
        std::free(Premier_Capteur_Tableau[n]);
        std::free(Nombre_Courbes_Type[n]);
        Table_Groupes[n] = nullptr;
        Nombre_Capteurs_Type[n] = nullptr;
        Premier_Capteur_Type[n] = nullptr;
        Premier_Capteur_Tableau[n] = nullptr;
        Nombre_Courbes_Type[n] = nullptr;
    }
    Nb_Reseaux_Groupes = -1;
}

int Groupe_Du_Type(int type) {
    const TypeCapteur* t = Type_Capteur(type);
    return t ? t->vue.groupe : -1;
}

bool Type_Famille(int type) {
    return Groupe_Du_Type(type) > 0;
}

bool Groupe_Trace(int g) {
    return Type_Famille(g) && Famille_Du_Type(g) != Famille::RINKA;
}

bool Rack_Desactive(const SensorRecord& c) {
    const int r = c.rack_valeurs;
    // A rack number out of range, or one with no record, counts as active.
    if (r < 0 || r >= TAILLE_TAB_RACKS || Tab_Racks[r] == nullptr) return false;
    return Tab_Racks[r]->Etat_Rack == ETAT_RACK_DESACTIVE;
}

int Nombre_Capteurs_Reseau(int reseau) {
    if (reseau < 0 || reseau >= TAILLE_TAB_RESEAUX) return 0;
    return Nb_Capteurs(Tab_Reseaux[reseau]);
}

void Construit_Groupes(int nb_reseaux, const char* const prefixes_rinka[NB_CANAUX_RINKA],
                       bool demarrage) {
    nb_reseaux = Borne_Reseaux(nb_reseaux);
    // The start-up build clears groups 0..70 only; any other build clears all 95.
    const int dernier_groupe = demarrage ? 70 : NB_GROUPES - 1;
    for (int n = 0; n <= nb_reseaux; ++n) {
        for (int g = 0; g <= dernier_groupe; ++g) {
            Voie_Groupe* groupe = Table_Groupes[n][g];
            // Slots 0..8 lose their sensor, drawn flag and name. Slots 10..59 lose sensor and name
            // but keep actif, and slot 9 is not touched.
            for (int k = 0; k <= NB_COURBES_MAX; ++k) {
                groupe[k].capteur = 0;
                groupe[k].actif = 0;
                groupe[k].nom[0] = '\0';
            }
            for (int k = 10; k < NB_VOIES_GROUPE; ++k) {
                groupe[k].capteur = 0;
                groupe[k].nom[0] = '\0';
            }
        }
        std::memset(Nombre_Courbes_Type[n], 0, NB_TYPES_GROUPES * sizeof(int32_t));
    }
    // Network 0 gets cleared tables but is never filled: sensors are read from network 1 on, and
    // from sensor slot 1 on.
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* reseau = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(reseau);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = reseau->capteur[s];
            const int t = c.type;
            if (t < 1) continue;
            if (!demarrage && Rack_Desactive(c)) continue;
            const int g = Groupe_Du_Type(t);
            if (g < 0) continue;
            // The count goes on past eight, so Nombre_Courbes_Type counts every sensor met while
            // only the first eight get a curve slot. Example: ten sensors of one group give a
            // count of 10, slot 0 of their group stays at 8, and slots 1..8 hold the first eight
            // sensors.
            const int k = ++Nombre_Courbes_Type[n][g];
            if (k > NB_COURBES_MAX) continue;  // only eight curves per group
            if (g == GROUPE_RINKA) {
                // A RINKA sensor takes the same slot k in each of the twenty channel groups
                // 70..89, named with that channel's prefix. Slot 0 of these groups is set to 1
                // rather than to k.
                for (int canal = 0; canal < NB_CANAUX_RINKA; ++canal) {
                    Voie_Groupe* groupe = Table_Groupes[n][GROUPE_RINKA + canal];
                    groupe[0].capteur = 1;
                    groupe[k].capteur = s;
                    groupe[k].actif = 1;
                    Copie_Nom(groupe[k].nom, prefixes_rinka ? prefixes_rinka[canal] : "", c.nom);
                }
            } else {
                Voie_Groupe* groupe = Table_Groupes[n][g];
                groupe[0].capteur = k;
                groupe[k].capteur = s;
                groupe[k].actif = 1;
                Copie_Nom(groupe[k].nom, "", c.nom);
            }
        }
    }
}

void Compte_Capteurs(int nb_reseaux) {
    nb_reseaux = Borne_Reseaux(nb_reseaux);
    for (int n = 0; n <= nb_reseaux; ++n) {
        // Premier_Capteur_Type is not cleared here: it is written only when a type's count reaches
        // 1, so a type with no sensor keeps its earlier value.
        std::memset(Nombre_Capteurs_Type[n], 0, NB_TYPES_COMPTES * sizeof(int32_t));
    }
    for (int n = 1; n <= nb_reseaux; ++n) {
        NetworkRecord* reseau = Tab_Reseaux[n];
        const int nb = Nb_Capteurs(reseau);
        for (int s = 1; s <= nb; ++s) {
            const SensorRecord& c = reseau->capteur[s];
            const int t = c.type;
            if (t < 1 || !Type_Compte(t) || Rack_Desactive(c)) continue;
            if (++Nombre_Capteurs_Type[n][t] == 1) Premier_Capteur_Type[n][t] = s;
        }
    }
}

void Choix_HLS(int reseau, int32_t& type_hls, int32_t& type_affiche) {
    // The default display type comes from the type_hls passed in, before it is recomputed. It
    // stays when the network is out of range or when no type 1..70 has a counted sensor.
    type_affiche = type_hls + 1;
    if (reseau < 0 || reseau > Nb_Reseaux_Groupes) return;
    NetworkRecord* r = Tab_Reseaux[reseau];
    const int nb = Nb_Capteurs(r);
    // The first HLS2 or HLS3 sensor sets type_hls to its code less one; with neither, type_hls is
    // 0.
    type_hls = 0;
    for (int s = 1; s <= nb; ++s) {
        const int t = r->capteur[s].type;
        if (t == TYPE_HLS2 || t == TYPE_HLS3) {
            type_hls = t - 1;
            break;
        }
    }
    for (int t = 1; t < NB_TYPES_GROUPES; ++t) {
        if (Nombre_Capteurs_Type[reseau][t] != 0) {
            type_affiche = t;
            break;
        }
    }
}

SaisieReseau Reseau_Saisi(const char* texte, int nb_reseaux, int courant) {
    SaisieReseau s;
    s.reseau = courant;
    int32_t n = 0;
    // Example with nb_reseaux 4: "3" gives network 3, and "7" gives 1 with a rewrite. A blank box
    // keeps courant with no rewrite. A refused text keeps courant, rewrites it and flags the
    // refusal.
    switch (Lit_Numero_Tape(texte, n)) {
    case NumeroTape::Vide:
        break;
    case NumeroTape::Refuse:
        s.reecrire = s.refuse = true;
        break;
    case NumeroTape::Nombre:
        if (n >= 1 && n <= nb_reseaux) {
            s.reseau = n;
        } else {
            s.reseau = 1;
            s.reecrire = true;
        }
        break;
    }
    return s;
}
