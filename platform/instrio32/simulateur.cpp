/*
 * Simulates the racks, valves and sensors of an installation for a program that reads and writes
 * records through the library. Charge copies the description and sets up per-rack state. Lit_Rack
 * builds the record: it advances the level and pressure models, then draws each input from a
 * hashed seed, the caller's time and a per-rack read count. Ecrit_Rack stores the program's output
 * word, whose two-bit fields become valve targets reached after a delay. Entree and Etat_Groupe
 * report those arrivals, and they in turn drive the models and Lit_Vanne. Faults come from the
 * description's schedule or from Injecte.
 */
#include "platform/instrio32/simulateur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double PI = 3.14159265358979323846;

uint64_t Melange(uint64_t x) {
    // splitmix64: a good spread from consecutive keys.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Chains the mix over seed, rack, input and draw number, so a change in any of them gives an
// unrelated key. Signal uses ~0 and ~1 for the fixed period and phase of an input, and 2n and 2n+1
// for the noise of read n.
uint64_t Cle(unsigned graine, int rack, int entree, uint64_t numero) {
    uint64_t k = Melange(graine);
    k = Melange(k ^ static_cast<uint64_t>(rack) * 0x100000001B3ull);
    k = Melange(k ^ static_cast<uint64_t>(entree));
    return Melange(k ^ numero);
}

// Uniform in (0, 1).
double Uniforme(uint64_t k) { return (static_cast<double>(k >> 11) + 0.5) / 9007199254740992.0; }

// Maps a decoded field state to the weight Lit_Vanne adds up; 0 and any other value count as
// themselves. Example: two valves reading state 2 sum to 24.
int Poids_Etat_Vanne(int s) {
    switch (s) {
        case 1: return 9;
        case 2: return 12;
        case 3: return 15;
        default: return s;
    }
}

// Voltages of the sixteen positions of the level selectors (VR1, VR2) and the
// positions a tank goes through from empty to full.
constexpr double CENTRES_VR1[17] = {0,     6.292, 6.160, 6.014, 5.854, 5.693, 5.495, 5.271, 5.018,
                                    4.619, 4.266, 3.850, 3.357, 2.822, 2.100, 1.187, 0.000};
// Index 0 of both tables is never reached through NIVEAUX; positions run 1..16.
constexpr double CENTRES_VR2[17] = {0,     6.301, 5.701, 4.624, 2.825, 6.169, 5.503, 4.272, 2.103,
                                    6.024, 5.280, 3.856, 1.188, 5.863, 5.027, 3.362, 0.000};
// NB_NIVEAUX is 7, so a tank level runs from 0 to 6 and indexes this array.
constexpr int NIVEAUX[] = {14, 13, 8, 6, 5, 4, 2};
constexpr int NB_NIVEAUX = static_cast<int>(sizeof NIVEAUX / sizeof NIVEAUX[0]);

// Returns the lowest two-bit field the mask touches, or -1 for a zero mask. Example: mask 0x30
// gives field 2.
int Champ_Du_Masque(uint32_t masque) {
    for (int i = 0; i < 16; ++i)
        if (masque & (3u << (2 * i))) return i;
    return -1;
}

}  // namespace

// Replaces all previous rack state. racks_ gets nb_racks + 1 entries so racks are indexed by their
// number, 1..nb_racks.
void Simulateur::Charge(const Installation& inst) {
    installation_ = inst;
    ferme_ = false;
    premiere_lecture_ = -1.0;
    racks_.assign(inst.nb_racks + 1, Rack{});
    for (int r = 1; r <= inst.nb_racks; ++r) {
        const DescRack& d = inst.racks[r];
        Rack& k = racks_[r];
        k.erreur = d.erreur;
        k.declenche = d.declenche;
        k.fige = d.fige;
        // A scheduled fault waits for its time.
        if (d.defaut_apres > 0) k.erreur = 0, k.declenche = k.fige = false;
        for (int c = 1; c <= MAX_VOIES; ++c) k.types[c] = d.voie[c].canal.Type;
        // Immediate apply: every field already stands at the described output word, with no
        // travel, and sortie_lue matches it so the first Ecrit_Rack compares against that word.
        Applique_Sortie(k, d.sortie, 0.0, true);
        k.sortie_lue = d.sortie;
        for (int m = 1; m <= MAX_MODULES; ++m) {
            const int f = Champ_Du_Masque(d.module[m].masque);
            // Stuck flags are set after the immediate apply, so a stuck valve starts at the
            // described word.
            if (d.module[m].bloquee && f >= 0) k.champs[f].bloque = true;
        }
    }
}

int Simulateur::Etat_Groupe(int reseau, int groupe, double t) const {
    if (reseau < 1 || reseau > installation_.nb_reseaux || groupe < 1 || groupe > MAX_GROUPES_VANNES)
        return 0;
    int etat = 0;
    for (const DescVanne& v : installation_.reseaux[reseau].groupes[groupe].vannes) {
        // Module p of the valve selects bits 2(p-1) and 2(p-1)+1 of the rack's input word at time
        // t.
        const int s = static_cast<int>((Entree(racks_[v.rack], t) >> (2 * (v.module - 1))) & 3u);
        if (s != 1 && s != 2) return 0;
        if (etat != 0 && s != etat) return 0;
        etat = s;
    }
    return etat;
}

void Simulateur::Avance_Modele(int rack, int c, double t) {
    Rack& k = racks_[rack];
    const DescVoie& v = installation_.racks[rack].voie[c];
    if (v.selecteur == 0 && v.pression_reseau == 0) return;
    // The first call only initialises: level at 3 (NB_NIVEAUX / 2) and pressure at the A base.
    // Nothing moves before a channel's first read.
    if (!k.modele_pret[c]) {
        k.niveau[c] = NB_NIVEAUX / 2;
        k.pression[c] = v.a.base;
        k.t_modele[c] = t;
        k.modele_pret[c] = true;
        return;
    }
    // Small steps, so that a valve arriving between two reads counts from
    // its arrival.
    const double debut = k.t_modele[c];
    k.t_modele[c] = t;
    // A clock that goes back gives zero duration and no step; a gap longer than a day is cut to
    // one day.
    const double duree = std::min(std::max(0.0, t - debut), 86400.0);
    // Steps of at most 0.1 s, each evaluated at its midpoint. Example: 1.0 s gives 10 steps of 0.1
    // s at 0.05, 0.15 and so on. Zero duration gives none.
    const int pas = static_cast<int>(std::ceil(duree / 0.1));
    for (int i = 0; i < pas; ++i) {
        const double tau = debut + (i + 0.5) * duree / pas;
        const double dt = duree / pas;
        if (v.selecteur != 0) {
            const int n = v.selecteur_reseau;
            const int remplissage = Etat_Groupe(n, 3, tau), vidange = Etat_Groupe(n, 4, tau);
            // The fill runs with group 3 closed and group 4 open, the drain
            // the other way round.
            double sens = 0.0;
            if (remplissage == 1 && vidange == 2) sens = 1.0;
            if (remplissage == 2 && vidange == 1) sens = -1.0;
            // selecteur_pas_s is seconds per level. Example: with 30 s and a fill running, the
            // level gains 1 every 30 s, clamped to 0..6.
            k.niveau[c] = std::clamp(k.niveau[c] + sens * dt / v.selecteur_pas_s, 0.0, NB_NIVEAUX - 1.0);
        }
        if (v.pression_reseau != 0) {
            const int n = v.pression_reseau;
            double pente = 0.0;
            // Pump (group 5 open) and drain (group 4 open) add up when both run.
            const bool pompe = Etat_Groupe(n, 5, tau) == 2, vidange = Etat_Groupe(n, 4, tau) == 2;
            if (pompe) pente += v.pression_montee;
            if (vidange) pente -= v.pression_descente;
            if (!pompe && !vidange && v.pression_retour > 0) {
                // Back towards the rest pressure, without overshooting it.
                const double ecart = v.a.base - k.pression[c];
                // This pas is local to the block; the outer step count is unaffected.
                const double pas = std::min(std::abs(ecart), v.pression_retour * dt);
                k.pression[c] += ecart > 0 ? pas : -pas;
            }
            k.pression[c] = std::clamp(k.pression[c] + pente * dt, 0.2, 9.8);
        }
    }
}

double Simulateur::Valeur_Modele(int rack, int c) const {
    const Rack& k = racks_[rack];
    const DescVoie& v = installation_.racks[rack].voie[c];
    if (v.selecteur != 0) {
        // Rounds the level to the nearest whole step. Example: 3.4 rounds to 3, giving NIVEAUX[3]
        // = 6 and entry 6 of the table. Any selector other than 1 uses the VR2 table.
        const int position = NIVEAUX[static_cast<int>(std::floor(k.niveau[c] + 0.5))];
        return (v.selecteur == 1 ? CENTRES_VR1 : CENTRES_VR2)[position];
    }
    return k.pression[c];
}

// Fills only speed and the two counts; the caller's other fields are left as they were.
void Simulateur::Config(InstallConfig* c) const {
    if (c == nullptr) return;
    c->Vitesse = installation_.vitesse;
    c->Nb_Racks = installation_.nb_racks;
    c->Nb_Reseaux = installation_.nb_reseaux;
}

double Simulateur::Signal_Rampe(int rack, int voie, bool entree_b, double t, uint64_t lecture,
                                double ecoule) const {
    const double v = Signal(rack, voie, entree_b, t, lecture);
    const DescVoie& d = installation_.racks[rack].voie[voie];
    const RampeEntree& r = entree_b ? d.rampe_b : d.rampe_a;
    if (!r.active || ecoule <= r.debut) return v;
    // The drift is pente per hour after debut. Example: pente 0.5, debut 600, ecoule 4200 adds 0.5
    // V before the ±10 V clamp.
    return std::clamp(v + r.pente * (ecoule - r.debut) / 3600.0, -10.0, 10.0);
}

double Simulateur::Signal(int rack, int voie, bool entree_b, double t, uint64_t lecture) const {
    const DescVoie& v = installation_.racks[rack].voie[voie];
    const SignalEntree& s = entree_b ? v.b : v.a;
    // Inputs are numbered 0..17, A even and B odd, the same layout as Valeur_Brute.
    const int entree = 2 * (voie - 1) + (entree_b ? 1 : 0);
    const unsigned g = installation_.graine;

    // Slow drift: a sine of 5 to 10 days with a phase of its own per input.
    const double periode = 86400.0 * (5.0 + 5.0 * Uniforme(Cle(g, rack, entree, ~0ull)));
    const double phase = 2.0 * PI * Uniforme(Cle(g, rack, entree, ~1ull));
    const double derive = s.derive * std::sin(2.0 * PI * t / periode + phase);

    // Daily cycle peaking at heure_max (t is local time).
    const double heure = (t - 86400.0 * std::floor(t / 86400.0)) / 3600.0;
    const double jour = s.jour * std::cos(2.0 * PI * (heure - v.heure_max) / 24.0);

    // Gaussian noise (Box-Muller) drawn from the read number.
    const double u1 = Uniforme(Cle(g, rack, entree, 2 * lecture));
    const double u2 = Uniforme(Cle(g, rack, entree, 2 * lecture + 1));
    const double bruit = s.bruit * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * PI * u2);

    return std::clamp(s.base + derive + jour + bruit, -10.0, 10.0);
}

uint32_t Simulateur::Entree(const Rack& r, double t) const {
    uint32_t mot = 0;
    for (int i = 0; i < 16; ++i) {
        // A valve on its way touches neither end switch: the field reads 00.
        // Arrived, it reports where it is: driven open (01) it touches the
        // open switch (10, state 2), driven closed (10) the closed one (01,
        // state 1).
        if (t >= r.champs[i].echeance) {
            const uint32_t c = r.champs[i].cible & 3u;
            // Swaps the two bits: 01 becomes 10, 10 becomes 01, while 00 and 11 stay. Example:
            // target 01 in field 3 sets 0x80 once its deadline passes.
            mot |= (((c & 1u) << 1) | (c >> 1)) << (2 * i);
        }
    }
    return mot;
}

void Simulateur::Applique_Sortie(Rack& r, uint32_t mot, double t, bool immediat) {
    // The word in force changes even where fields are stuck; a stuck field keeps its target and
    // deadline.
    r.sortie = mot;
    for (int i = 0; i < 16; ++i) {
        const uint32_t bits = (mot >> (2 * i)) & 3u;
        if (r.champs[i].bloque) continue;
        if (immediat) {
            r.champs[i].cible = bits;
            r.champs[i].echeance = -std::numeric_limits<double>::infinity();
        } else if (bits != r.champs[i].cible) {
            r.champs[i].cible = bits;
            r.champs[i].echeance = t + installation_.delai_vannes_ms / 1000.0;
        }
    }
}

int Simulateur::Lit_Reseau(int reseau, NetworkRecord* r) const {
    if (r == nullptr || reseau < 1 || reseau > installation_.nb_reseaux) return ERREUR_RACK_INCONNU;
    const DescReseau& d = installation_.reseaux[reseau];
    r->nb_capteurs = d.nb_capteurs;
    r->indicateur_synoptique = d.indicateur_synoptique;
    r->vidange_remplissage = d.vidange_remplissage;
    r->duree_groupe_3 = d.duree_groupe_3;
    r->duree_groupe_4 = d.duree_groupe_4;
    // Only types 1..199 are flagged; the flags are cleared first, so they reflect this network
    // alone.
    std::memset(r->type_present, 0, sizeof r->type_present);
    for (int s = 1; s <= d.nb_capteurs; ++s) {
        const SensorRecord& c = d.capteurs[s];
        SensorRecord& o = r->capteur[s];
        o.rack = c.rack;
        o.voie = c.voie;
        o.rack_valeurs = c.rack_valeurs;
        o.type = c.type;
        std::memcpy(o.nom, c.nom, sizeof o.nom);
        std::memcpy(o.libelle, c.libelle, sizeof o.libelle);
        o.ref_config_1 = c.ref_config_1;
        o.ref_config_2 = c.ref_config_2;
        o.course_1 = c.course_1;
        o.course_2 = c.course_2;
        o.position_x = c.position_x;
        o.position_y = c.position_y;
        o.altitude = c.altitude;
        std::memcpy(o.etat_affichage, c.etat_affichage, sizeof o.etat_affichage);
        std::memcpy(o.prefixe_etalonnage, c.prefixe_etalonnage, sizeof o.prefixe_etalonnage);
        if (c.type > 0 && c.type < 200) r->type_present[c.type] = 1;
    }
    r->nb_groupes_vannes = d.nb_groupes_vannes;
    // Every group 1..MAX is cleared and rebuilt. Valve entries are 1-based in description order,
    // and nb_vannes counts them, empty groups included.
    for (int g = 1; g <= MAX_GROUPES_VANNES; ++g) {
        ValveGroup& vg = r->groupe_vannes[g];
        std::memset(static_cast<void*>(&vg), 0, sizeof vg);
        const std::vector<DescVanne>& vannes = d.groupes[g].vannes;
        r->nb_vannes[g] = static_cast<int32_t>(vannes.size());
        int sorties = 0;
        for (size_t j = 0; j < vannes.size(); ++j) {
            const DescVanne& v = vannes[j];
            ValveEntry& e = vg.vanne[j + 1];
            e.numero_rack = installation_.racks[v.rack].numero;
            e.module = v.module;
            // Module p's field mask. Example: module 3 gives 0x30.
            e.masque = 3u << (2 * (v.module - 1));
            e.type_bitmap = v.type_bitmap;
            // One output entry per rack, carrying the fields of all the
            // group's valves on it: the group's valves are then counted once.
            int k = 1;
            while (k <= sorties && vg.sortie[k].rack != v.rack) ++k;
            // A rack not yet seen gets the next output entry. Example: valves on racks 2, 5, 2
            // with modules 1, 1, 3 give entry 1 rack 2 mask 0x33 and entry 2 rack 5 mask 0x3.
            if (k > sorties) {
                sorties = k;
                vg.sortie[k].actif = 1;
                vg.sortie[k].rack = v.rack;
            }
            vg.sortie[k].masque |= e.masque;
        }
    }
    return 0;
}

// The fault of the description, when it is scheduled, comes and goes with
// the time since the first read (so a demonstration raises it on its own).
void Simulateur::Defaut_Programme(Rack& k, const DescRack& d, double t) {
    if (d.defaut_apres <= 0) return;
    const double e = t - premiere_lecture_;
    int phase = 1;
    // Phase 0 before defaut_apres, 1 during the fault (for good when defaut_duree is 0 or less), 2
    // after it. Example: after 60 s for 30 s, the fault is on for e in [60, 90).
    if (e < d.defaut_apres) phase = 0;
    else if (d.defaut_duree > 0 && e >= d.defaut_apres + d.defaut_duree) phase = 2;
    // Acts only on a change of phase, so Injecte changes made between two changes stay in force
    // until the next one.
    if (phase == k.phase_defaut) return;
    k.phase_defaut = phase;
    const bool actif = phase == 1;
    if (d.declenche) k.declenche = actif;
    if (d.erreur != 0) k.erreur = actif ? d.erreur : 0;
    if (d.fige) k.fige = actif;
}

int Simulateur::Lit_Rack(int rack, RackRecord* r, double t) {
    // Slot 0 of the table holds no rack: leave it alone.
    if (r == nullptr || rack == 0) return ERREUR_RACK_INCONNU;
    if (!Rack_Valide(rack)) {
        r->Erreur = ERREUR_RACK_INCONNU;
        return r->Erreur;
    }
    if (ferme_) {
        r->Erreur = ERREUR_RACK_SANS_REPONSE;
        return r->Erreur;
    }
    Rack& k = racks_[rack];
    // Set before the schedule is checked, so the first read of any rack happens at e = 0.
    if (premiere_lecture_ < 0) premiere_lecture_ = t;
    Defaut_Programme(k, installation_.racks[rack], t);
    // An erroring rack returns before any field is filled, and its values and read count do not
    // advance.
    if (k.erreur != 0) {
        r->Erreur = k.erreur;
        return k.erreur;
    }
    const DescRack& d = installation_.racks[rack];
    r->Numero_Rack = d.numero;
    r->Nb_Voies_A = d.nb_voies_a;
    r->Nb_Voies_B = d.nb_voies_b;
    r->Nb_Modules = d.nb_modules;
    r->Modules_Valides = d.nb_modules > 0 ? d.modules_valides : 0;
    for (int c = 1; c <= MAX_VOIES; ++c) {
        ChannelRecord& o = r->Voie[c];
        // The program keeps Type_Sauve and Code_Voie; the rest describes the
        // channel.
        const int32_t type_sauve = o.Type_Sauve;
        const int32_t code_voie = o.Code_Voie;
        // Copies the described channel whole, then restores the type the program last wrote and
        // the two fields it keeps.
        std::memcpy(static_cast<void*>(&o), &d.voie[c].canal, sizeof o);
        o.Type = k.types[c];
        o.Type_Sauve = type_sauve;
        o.Code_Voie = code_voie;
    }
    for (int m = 1; m <= MAX_MODULES; ++m) {
        std::memcpy(r->Module[m].Nom, d.module[m].nom, sizeof r->Module[m].Nom);
        r->Module[m].Masque = d.module[m].masque;
    }
    r->Etat_Input = static_cast<int32_t>(Entree(k, t));
    r->Etat_Output = static_cast<int32_t>(k.sortie);
    r->Sortie_Courante = static_cast<int32_t>(k.sortie);
    // Recorded for Ecrit_Rack, which compares the words written back against this one.
    k.sortie_lue = k.sortie;
    r->Etat_Rack = k.desactive ? ETAT_RACK_DESACTIVE : k.declenche ? ETAT_RACK_DECLENCHE
                                                                   : ETAT_RACK_ACTIF;
    // A frozen rack keeps the values of its last read; the first read always fills them. lectures
    // stays put, so the noise does not advance while frozen.
    if (!(k.fige && k.lu_une_fois)) {
        if (!k.lu_une_fois) k.premiere_lecture = t;
        const double ecoule = t - k.premiere_lecture;
        ++k.lectures;
        for (int c = 1; c <= MAX_VOIES; ++c) {
            const bool actif = k.types[c] != 0;
            const DescVoie& v = d.voie[c];
            const bool modele = v.selecteur != 0 || v.pression_reseau != 0;
            // The model advances on every read of a model channel, even when its type is 0.
            if (modele) Avance_Modele(rack, c, t);
            // Input A is 0 for a disabled channel or one beyond nb_voies_a. Model channels give
            // their level or pressure on A only, while B always comes from the signal.
            k.dernieres[2 * (c - 1)] =
                !actif || c > d.nb_voies_a ? 0.0
                : modele                   ? Valeur_Modele(rack, c)
                                           : Signal_Rampe(rack, c, false, t, k.lectures, ecoule);
            k.dernieres[2 * (c - 1) + 1] =
                actif && c <= d.nb_voies_b ? Signal_Rampe(rack, c, true, t, k.lectures, ecoule) : 0.0;
        }
        k.lu_une_fois = true;
    }
    std::memcpy(r->Valeur_Brute, k.dernieres, sizeof r->Valeur_Brute);
    r->Erreur = 0;
    return 0;
}

int Simulateur::Ecrit_Rack(int rack, const RackRecord* r, double t) {
    if (r == nullptr || !Rack_Valide(rack)) return ERREUR_RACK_INCONNU;
    if (ferme_) return ERREUR_RACK_SANS_REPONSE;
    Rack& k = racks_[rack];
    // A rack that does not answer takes nothing.
    if (k.erreur != 0) return k.erreur;
    const int commande = r->Commande;
    k.derniere_commande = commande;
    // Only commands 0..3 are counted; any command still updates the rack state and types below.
    if (commande >= 0 && commande <= 3) ++k.nb_commandes[commande];
    if (commande == COMMANDE_SORTIES) {
        // The views change Sortie_Courante; the state-file restore puts the
        // saved word in Etat_Output.  Both were read as the word in force,
        // so the one that differs from it is the program's order.
        // Compared with what the program last read, not with the word in
        // force: two writes in a row without a read between them (a valve
        // group commanded twice) keep the program's word.
        uint32_t mot = static_cast<uint32_t>(r->Sortie_Courante);
        if (mot == k.sortie_lue && static_cast<uint32_t>(r->Etat_Output) != k.sortie_lue) {
            mot = static_cast<uint32_t>(r->Etat_Output);
        }
        if (mot != k.sortie) {
            // The journal keeps only words that change the word in force, dropping the oldest once
            // JOURNAL_MAX is reached.
            if (k.journal.size() >= JOURNAL_MAX) k.journal.erase(k.journal.begin());
            k.journal.push_back(mot);
        }
        Applique_Sortie(k, mot, t, false);
    } else if (commande == COMMANDE_ACQUITTE) {
        k.declenche = false;
    }
    // A record read as tripped (1) and written back changes nothing.
    if (r->Etat_Rack == ETAT_RACK_DESACTIVE) {
        k.desactive = true;
    } else if (r->Etat_Rack == ETAT_RACK_ACTIF) {
        k.desactive = false;
    }
    const DescRack& d = installation_.racks[rack];
    const int n = std::max(d.nb_voies_a, d.nb_voies_b);
    // Types are taken for channels 1..max(nb_voies_a, nb_voies_b); higher channels keep theirs.
    for (int c = 1; c <= n; ++c) k.types[c] = r->Voie[c].Type;
    return 0;
}

const std::vector<uint32_t>* Simulateur::Journal_Sorties(int rack) const {
    if (!Rack_Valide(rack) || static_cast<size_t>(rack) >= racks_.size()) return nullptr;
    // Points into the simulator's own state, so it follows later writes, and Charge resets it.
    return &racks_[rack].journal;
}

int Simulateur::Lit_Vanne(int reseau, int groupe, int* etat_total, int* nombre, double t) const {
    int somme = 0, compte = 0;
    int resultat = 0;
    if (reseau < 1 || reseau > installation_.nb_reseaux || groupe < 1 ||
        groupe > MAX_GROUPES_VANNES) {
        resultat = ERREUR_RACK_INCONNU;
    } else if (ferme_) {
        resultat = ERREUR_RACK_SANS_REPONSE;
    } else {
        for (const DescVanne& v : installation_.reseaux[reseau].groupes[groupe].vannes) {
            const Rack& k = racks_[v.rack];
            // A rack in error is skipped but the scan goes on: the answering valves are still
            // summed and the last error found is returned.
            if (k.erreur != 0) {
                resultat = k.erreur;
                continue;
            }
            const int s = static_cast<int>((Entree(k, t) >> (2 * (v.module - 1))) & 3u);
            somme += Poids_Etat_Vanne(s);
            ++compte;
        }
    }
    // The outputs are always written, as 0 and 0 on a bad group or closed racks.
    if (etat_total != nullptr) *etat_total = somme;
    if (nombre != nullptr) *nombre = compte;
    return resultat;
}

int Simulateur::Injecte(int rack, int genre, int valeur) {
    if (!Rack_Valide(rack)) return -1;
    Rack& k = racks_[rack];
    switch (genre) {
        case 0:
            k.erreur = 0;
            k.declenche = false;
            k.fige = false;
            return 0;
        // valeur 0 clears the error without touching trip or freeze.
        case 1: k.erreur = valeur; return 0;
        case 2: k.declenche = valeur != 0; return 0;
        case 3:
            k.fige = valeur != 0;
            return 0;
        case 4: {
            // valeur m > 0: module m's valve sticks where it is; -m frees it
            // (it then stands where its output drives it); 0 frees them all.
            const DescRack& d = installation_.racks[rack];
            const int m = valeur < 0 ? -valeur : valeur;
            if (m > MAX_MODULES) return -1;
            for (int i = 1; i <= MAX_MODULES; ++i) {
                if (m != 0 && i != m) continue;
                const int f = Champ_Du_Masque(d.module[i].masque);
                if (f < 0) continue;
                Champ& champ = k.champs[f];
                // A freed field goes straight to its output bits; deadline 0 is already passed for
                // any time from 0 on. Modules with a zero mask are skipped.
                champ.bloque = valeur > 0;
                if (!champ.bloque) {
                    champ.cible = (k.sortie >> (2 * f)) & 3u;
                    champ.echeance = 0.0;
                }
            }
            return 0;
        }
        default: return -1;
    }
}

bool Simulateur::Etat(int rack, EtatSimule& e, double t) const {
    if (!Rack_Valide(rack)) return false;
    const Rack& k = racks_[rack];
    // Cleared first, so the padding and unset members read 0.
    std::memset(&e, 0, sizeof e);
    e.etat_rack = k.desactive ? ETAT_RACK_DESACTIVE : k.declenche ? ETAT_RACK_DECLENCHE
                                                                  : ETAT_RACK_ACTIF;
    e.sortie = static_cast<int>(k.sortie);
    e.entree = static_cast<int>(Entree(k, t));
    e.derniere_commande = k.derniere_commande;
    std::memcpy(e.nb_commandes, k.nb_commandes, sizeof e.nb_commandes);
    std::memcpy(e.types, k.types, sizeof e.types);
    e.erreur = k.erreur;
    e.fige = k.fige ? 1 : 0;
    return true;
}
