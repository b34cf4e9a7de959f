/*
 * Allocates the installation's global tables with their start values, checks the counts and
 * references the library reported against the sizes of those tables, and maps 32-bit handles to
 * objects. Each allocation goes through Alloue_Zero, so a second start-up keeps the same pointers
 * and only clears them. Both checks return "" when the data fits, or a single message built by
 * Refus that names the first limit passed. Handles are 1-based positions in one static vector
 * whose freed slots are filled again before it grows.
 */
#include "core/records.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Null and zero until the allocations below fill them.
InstallConfig* Config_Inst = nullptr;
RackRecord* Tab_Racks[TAILLE_TAB_RACKS] = {};
NetworkRecord* Tab_Reseaux[TAILLE_TAB_RESEAUX] = {};
TopZeroTable* Table_TopZero = nullptr;
SensorDisplayTable* Table_Affichage_Capteurs = nullptr;
int32_t Voies_Masquees[TAILLE_TAB_RACKS][20] = {};
int32_t Activation_Rack[TAILLE_TAB_RACKS][2] = {};
void* hInstrio = nullptr;
int32_t Instrio_Pret = 0;

namespace {

// The records are allocated once; a second allocation (tests, or a start-up
// run twice) reuses the same memory instead of leaking it.
template <class T>
T* Alloue_Zero(T*& place) {
    if (place == nullptr) {
        place = static_cast<T*>(std::calloc(1, sizeof(T)));
    } else {
        // The record keeps its address, so pointers taken from the first allocation stay valid and
        // see zeros.
        std::memset(static_cast<void*>(place), 0, sizeof(T));
    }
    return place;
}

}  // namespace

bool Alloue_Config_Inst() { return Alloue_Zero(Config_Inst) != nullptr; }

void Initialise_Rack(RackRecord* r) {
    std::memset(static_cast<void*>(r), 0, sizeof(*r));
    // After the zero fill, only Code_Voie of each channel gets a non-zero start value.
    for (ChannelRecord& v : r->Voie) v.Code_Voie = 1016;
}

void Initialise_Reseau(NetworkRecord* n) { std::memset(static_cast<void*>(n), 0, sizeof(*n)); }

bool Alloue_Racks(int nb_racks) {
    if (nb_racks < 0 || nb_racks > MAX_RACKS) return false;
    // Inclusive bound: nb_racks 3 fills entries 0..3. MAX_RACKS 59 keeps the highest index inside
    // the 64 entries.
    for (int r = 0; r <= nb_racks; ++r) {
        if (Alloue_Zero(Tab_Racks[r]) == nullptr) return false;
        Initialise_Rack(Tab_Racks[r]);
        Activation_Rack[r][0] = 7;
        Activation_Rack[r][1] = 0;
        // Cleared on every allocation, so a second start-up does not keep the previous run's
        // masks.
        std::memset(Voies_Masquees[r], 0, sizeof(Voies_Masquees[r]));
    }
    return true;
}

bool Alloue_Reseaux(int nb_reseaux) {
    if (nb_reseaux < 0 || nb_reseaux > MAX_RESEAUX) return false;
    // Inclusive as for the racks; MAX_RESEAUX 9 stays inside the 28 entries.
    for (int n = 0; n <= nb_reseaux; ++n) {
        if (Alloue_Zero(Tab_Reseaux[n]) == nullptr) return false;
    }
    return true;
}

bool Alloue_TopZero() { return Alloue_Zero(Table_TopZero) != nullptr; }

bool Alloue_Affichage_Capteurs(int nombre_capteurs, int nb_racks) {
    if (nombre_capteurs < 0 || nombre_capteurs > AFFICHAGE_LIGNES) return false;
    if (nb_racks < 0 || nb_racks > MAX_RACKS) return false;
    SensorDisplayTable* t = Alloue_Zero(Table_Affichage_Capteurs);
    if (t == nullptr) return false;
    for (int i = 0; i < nombre_capteurs; ++i) {
        // Only rows 0..nombre_capteurs-1 get 20 in all six columns; later rows keep zeros.
        for (int32_t& c : t->ligne[i].niveau_affiche) c = 20;
    }
    // Rack rows 0..nb_racks inclusive, so 59 still fits AFFICHAGE_RACKS 60.
    for (int r = 0; r <= nb_racks; ++r) t->rack[r] = EtatRack{0, 0, 10, 0, 10};
    t->nb_lignes = 0;
    t->nb_racks_affiches = nb_racks;
    return true;
}

// ---------------------------------------------------------------------------
namespace {

// The attribute lets the compiler check each call's arguments against its format.
std::string Refus(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Refus(const char* format, ...) {
    char detail[200];
    va_list args;
    va_start(args, format);
    // A detail longer than 199 characters is cut; vsnprintf still ends it with NUL.
    std::vsnprintf(detail, sizeof detail, format, args);
    va_end(args);
    return std::string("Configuration de l'installation refusée : ") + detail;
}

std::string Nom_Capteur(const SensorRecord& c) {
    // The library's text is not trusted to be terminated.
    return std::string(c.nom, strnlen(c.nom, sizeof c.nom));
}

}  // namespace

std::string Valide_Configuration(const InstallConfig* config, NetworkRecord* const* reseaux,
                                 bool references) {
    if (config == nullptr) return Refus("configuration absente.");
    const int N = config->Nb_Racks;
    const int M = config->Nb_Reseaux;
    if (N < 0 || N > MAX_RACKS) return Refus("%d racks (au plus %d).", N, MAX_RACKS);
    if (M < 0 || M > MAX_RESEAUX) return Refus("%d réseaux (au plus %d).", M, MAX_RESEAUX);
    // With no networks, only the two counts above are judged.
    if (reseaux == nullptr) return "";

    int total = 0;
    // Networks are numbered from 1; entry 0 is never looked at.
    for (int n = 1; n <= M; ++n) {
        const NetworkRecord* r = reseaux[n];
        if (r == nullptr) return Refus("réseau %d non alloué.", n);
        const int nb = r->nb_capteurs;
        if (nb < 0 || nb > MAX_CAPTEURS_RESEAU) {
            return Refus("réseau %d : %d capteurs (au plus %d).", n, nb, MAX_CAPTEURS_RESEAU);
        }
        total += nb;
        // The total is checked after each network, so the message gives the sum reached so far:
        // four networks of 59 fail at the fourth, with 236.
        if (total > MAX_CAPTEURS_TOTAL) {
            return Refus("%d capteurs au moins (au plus %d en tout).", total, MAX_CAPTEURS_TOTAL);
        }
        for (int s = 1; references && s <= nb; ++s) {
            const SensorRecord& c = r->capteur[s];
            // A sensor of type 0 is unused; its rack and channel are not checked.
            if (c.type == 0) continue;
            if (c.rack < 1 || c.rack > N) {
                return Refus("réseau %d, capteur %d (%s) : rack %d hors de 1..%d.", n, s,
                             Nom_Capteur(c).c_str(), c.rack, N);
            }
            if (c.rack_valeurs < 1 || c.rack_valeurs > N) {
                return Refus("réseau %d, capteur %d (%s) : rack des valeurs %d hors de 1..%d.", n,
                             s, Nom_Capteur(c).c_str(), c.rack_valeurs, N);
            }
            if (c.voie < 1 || c.voie > MAX_VOIES) {
                return Refus("réseau %d, capteur %d (%s) : voie %d hors de 1..%d.", n, s,
                             Nom_Capteur(c).c_str(), c.voie, MAX_VOIES);
            }
        }
        const int ng = r->nb_groupes_vannes;
        if (ng < 0 || ng > MAX_GROUPES_VANNES) {
            return Refus("réseau %d : %d groupes de vannes (au plus %d).", n, ng,
                         MAX_GROUPES_VANNES);
        }
        // Groups 1..9 are polled whatever nb_groupes_vannes says.
        for (int g = 1; g <= MAX_GROUPES_VANNES; ++g) {
            const int nv = r->nb_vannes[g];
            if (nv < 0 || nv > MAX_VANNES_GROUPE) {
                return Refus("réseau %d, groupe de vannes %d : %d vannes (au plus %d).", n, g, nv,
                             MAX_VANNES_GROUPE);
            }
            for (int k = 1; k <= MAX_SORTIES_GROUPE; ++k) {
                const ValveOutput& o = r->groupe_vannes[g].sortie[k];
                // Only an active output (actif 1) must name an existing rack, and only when
                // references are checked.
                if (references && o.actif == 1 && (o.rack < 1 || o.rack > N)) {
                    return Refus("réseau %d, groupe de vannes %d : sortie %d sur le rack %d hors "
                                 "de 1..%d.",
                                 n, g, k, o.rack, N);
                }
            }
        }
    }
    return "";
}

std::string Valide_Rack(const RackRecord* r, int rack) {
    if (r == nullptr) return Refus("rack %d non alloué.", rack);
    if (r->Nb_Voies_A < 0 || r->Nb_Voies_A > MAX_VOIES || r->Nb_Voies_B < 0 ||
        r->Nb_Voies_B > MAX_VOIES) {
        return Refus("rack %d : %d voies A et %d voies B (au plus %d).", rack, r->Nb_Voies_A,
                     r->Nb_Voies_B, MAX_VOIES);
    }
    if (r->Nb_Modules < 0 || r->Nb_Modules > MAX_MODULES) {
        return Refus("rack %d : %d modules de vannes (au plus %d).", rack, r->Nb_Modules,
                     MAX_MODULES);
    }
    return "";
}

// ---------------------------------------------------------------------------
namespace {
std::vector<void*>& Objets() {
    static std::vector<void*> objets;
    return objets;
}
}  // namespace

uint32_t Reference_Enregistre(void* objet) {
    // Null never takes a slot, so handle 0 keeps meaning "no object".
    if (objet == nullptr) return 0;
    std::vector<void*>& t = Objets();
    // The first freed slot is taken again: with slots {A, null, B} a new object gets handle 2.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == nullptr) {
            t[i] = objet;
            return static_cast<uint32_t>(i + 1);
        }
    }
    t.push_back(objet);
    return static_cast<uint32_t>(t.size());
}

void* Reference_Objet(uint32_t reference) {
    std::vector<void*>& t = Objets();
    // Both 0 and an unknown handle give nullptr, and so does a freed slot.
    if (reference == 0 || reference > t.size()) return nullptr;
    return t[reference - 1];
}

void Reference_Libere(uint32_t reference) {
    std::vector<void*>& t = Objets();
    if (reference == 0 || reference > t.size()) return;
    // The vector never shrinks; the emptied slot is filled by the next Reference_Enregistre.
    t[reference - 1] = nullptr;
}
