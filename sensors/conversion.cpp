/*
 * Turns each rack's raw channel readings into calibrated values, by the conversion its sensor type
 * names, and adds them to the rack's sums. It also decodes module states, drives and reads valve
 * groups through rack outputs, and computes the RINKA sensors' values from their tables. Racks and
 * networks come from the shared Tab_Racks and Tab_Reseaux, bounded by Config_Inst's counts. Each
 * void* overload finds its rack by number and calls the RackRecord one. The WPS computation and
 * the rack writer are hooks installed from outside.
 */
#include "sensors/conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/param.h"
#include "sensors/tables_etalonnage.h"
#include "sensors/types_capteurs.h"

namespace {

// With no WPS hook a WPS channel converts to 0; with no rack writer, valve commands change only
// the rack records.
FonctionWPS calcul_wps = nullptr;
FonctionEcritureRack ecriture_rack = nullptr;

// Absent sensors read as a constant raw 5.0, which the frozen-value watch
// sees as steady.
constexpr double BRUT_ABSENT = 5.0;
// Limit of the RINKA voltages, volts.
constexpr int LIMITE_TENSION_RINKA = 10;

// With no configuration there are no racks or networks, so Rack and Reseau give null for any
// number, including numbers out of the 1-based range.
int Nb_Racks() { return Config_Inst ? std::clamp(Config_Inst->Nb_Racks, 0, MAX_RACKS) : 0; }
int Nb_Reseaux() { return Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX) : 0; }

RackRecord* Rack(int r) { return (r >= 1 && r <= Nb_Racks()) ? Tab_Racks[r] : nullptr; }
NetworkRecord* Reseau(int n) { return (n >= 1 && n <= Nb_Reseaux()) ? Tab_Reseaux[n] : nullptr; }

double Wps(double a, double b, int nombre, const double* table) {
    if (!calcul_wps) return 0.0;
    // The table length is clamped to 0..36 before the hook sees it.
    return calcul_wps(a, b, std::clamp(nombre, 0, 36), table);
}

// Levelling channel: level corrected for the density of the liquid and the
// expansion of the vessel, from the raw level and temperature.
double Niveau_HLS(const ChannelRecord& v, double A, double B) {
    // This takes the calibrated level a, the height h through the slope and the height offsets,
    // and the temperature t. It then takes the density term between t and the reference
    // temperature, and E, the vessel's expansion relative to that reference. Without density
    // correction only the expansion is taken off.
    const double a = Polynome_Etalonnage(nullptr, v.Degre_A, A, v.Coef_A);
    const double h = v.K_Pente * a + (v.K_Hauteur - v.K_Hauteur_0);
    const double t = Polynome_Etalonnage(nullptr, v.Degre_B, B, v.Coef_B);
    const double rho_t = Polynome_Etalonnage(nullptr, v.Degre_T, t, v.Coef_T);
    const double rho_0 = Polynome_Etalonnage(nullptr, v.Degre_T, v.Temperature_Ref, v.Coef_T);
    const double I = (rho_t - rho_0) * h / (100000.0 - rho_t);
    const double E = (t - v.Temperature_Ref) * (v.K_Dilatation * v.K_Hauteur / 1000000.0);
    return v.Correction_Densite != 0.0 ? a + I - E : a - E;
}

// The type-70 sensors whose values come from rack `rack`, with their tables.
template <class F>
void Pour_Capteurs_Type70(int rack, F f) {
    RackRecord* r = Rack(rack);
    // Only a rack whose first channel is of the RINKA type carries these sensors; the sensors of
    // each network that read from this rack and have tables are visited.
    if (!r || r->Voie[1].Type != TYPE_RINKA) return;
    for (int n = 1; n <= Nb_Reseaux(); ++n) {
        NetworkRecord* res = Reseau(n);
        if (!res) continue;
        const int nb = std::clamp(res->nb_capteurs, 0, MAX_CAPTEURS_RECORDS);
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = res->capteur[s];
            if (c.type != TYPE_RINKA || c.rack_valeurs != rack) continue;
            const TablesEtalonnage* t = Reference_Vers<TablesEtalonnage>(c.tables_etalonnage);
            if (!t) continue;
            f(c, *t, *r);
        }
    }
}

}  // namespace

void Installe_Calcul_WPS(FonctionWPS f) { calcul_wps = f; }
void Installe_Ecriture_Rack(FonctionEcritureRack f) { ecriture_rack = f; }

int Nb_Voies_Utilisees(const RackRecord& r) {
    return std::clamp(std::max(r.Nb_Voies_A, r.Nb_Voies_B), 0, MAX_VOIES);
}

double Polynome_Etalonnage(void*, int degre, double x, const double c[10]) {
    // Evaluates c[0] + c[1]x + ... + c[degre]x^degre with the degree capped at 9, so the ten
    // coefficients bound the reading; a degree of 0 or less gives 0, not c[0]. Example: degree 2,
    // x 2 and c 1, 3, 0.5 give 1 + 6 + 2 = 9.
    if (degre <= 0) return 0.0;
    if (degre > 9) degre = 9;
    double resultat = c[1] * x;
    resultat += c[0];
    double puissance = x;
    for (int k = 2; k <= degre; ++k) {
        puissance *= x;
        resultat += c[k] * puissance;
    }
    return resultat;
}

void Conversion_Voies_Rack(void*, int rack) {
    // An unknown rack number does nothing; the first argument is not read.
    if (RackRecord* r = Rack(rack)) Conversion_Voies_Rack(*r);
}

void Conversion_Voies_Rack(RackRecord& r) {
    double* brut = r.Valeur_Brute;
    double* conv = r.Valeur_Convertie;
    // Channels are numbered from 1; channel c uses elements 2(c-1) for A and 2(c-1)+1 for B of the
    // raw and converted arrays, so channel 3 uses 4 and 5.
    const int nb = Nb_Voies_Utilisees(r);
    for (int c = 1; c <= nb; ++c) {
        const ChannelRecord& v = r.Voie[c];
        const int ia = 2 * (c - 1), ib = ia + 1;
        double& A = brut[ia];
        double& B = brut[ib];
        double& CA = conv[ia];
        double& CB = conv[ib];
        auto PA = [&](double x) { return Polynome_Etalonnage(nullptr, v.Degre_A, x, v.Coef_A); };
        auto PB = [&](double x) { return Polynome_Etalonnage(nullptr, v.Degre_B, x, v.Coef_B); };
        auto PT = [&](double x) { return Polynome_Etalonnage(nullptr, v.Degre_T, x, v.Coef_T); };
        // Absent-sensor rule: the raw value becomes a steady 5.0 and the
        // converted value `absent`.
        auto A_ou_absent = [&](int degre, double absent) {
            // A degree of -1 marks the input absent: the raw element itself is overwritten, which
            // keeps it steady for Valeurs_Identiques.
            if (degre == -1) {
                A = BRUT_ABSENT;
                CA = absent;
            } else {
                CA = PA(A);
            }
        };
        auto B_ou_absent = [&](int degre, double absent, bool par_T) {
            if (degre == -1) {
                B = BRUT_ABSENT;
                CB = absent;
            } else {
                CB = par_T ? PT(B) : PB(B);
            }
        };
        const TypeCapteur* type = Type_Capteur(v.Type);
        // Kinds that set only one of CA and CB leave the other element untouched; an unknown type
        // converts nothing.
        switch (type ? type->conversion : Conversion::Aucune) {
        case Conversion::Niveau_HLS:
            CA = Niveau_HLS(v, A, B);
            CB = PB(B);
            break;
        case Conversion::Polynomes_A_B:
            CA = PA(A);
            CB = PB(B);
            break;
        case Conversion::Polynome_A_B_Nul:
            CA = PA(A);
            CB = 0.0;
            break;
        case Conversion::Absents_A_B:
            A_ou_absent(v.Degre_A, 0.0);
            B_ou_absent(v.Degre_B, 0.0, false);
            break;
        case Conversion::Polynome_A:
            CA = PA(A);
            break;
        case Conversion::Polynome_T_B:
            CB = PT(B);
            break;
        case Conversion::Absents_A_T:
            A_ou_absent(v.Degre_A, 0.0);
            B_ou_absent(v.Degre_T, 0.0, true);
            break;
        case Conversion::Absents_A_T_Brut:
            A_ou_absent(v.Degre_A, BRUT_ABSENT);
            B_ou_absent(v.Degre_T, BRUT_ABSENT, true);
            break;
        case Conversion::Brut_A:
            CA = A;
            break;
        case Conversion::Brut_B:
            CB = B;
            break;
        case Conversion::Brut_AB:
            CA = A;
            CB = B;
            break;
        case Conversion::WPS:
            CA = Wps(A, B, v.Nb_WPS_A, v.Table_WPS_A);
            CB = Wps(A, B, v.Nb_WPS_B, v.Table_WPS_B);
            break;
        case Conversion::Trois_Axes:
            if (c <= 4) {
                // The three axes of a three-axis sensor are spread over the
                // A of channel c, the B of channel 2c-1 and the A of c+4.
                conv[2 * (c - 1)] = brut[2 * (c - 1)];
                conv[4 * c - 3] = brut[4 * c - 3];
                conv[2 * (c + 3)] = brut[2 * (c + 3)];
            } else {
                CA = 0.0;
                CB = 0.0;
            }
            break;
        case Conversion::Aucune:  // RINKA (through its tables), disabled and unknown channels
            break;
        }
    }
}

void Cumul_Voies_Rack(void*, int rack) {
    if (RackRecord* r = Rack(rack)) Cumul_Voies_Rack(*r);
}

void Cumul_Voies_Rack(RackRecord& r) {
    // Every element of the channels in use, so a channel with only a B input
    // is recorded too.
    const int n = 2 * Nb_Voies_Utilisees(r);
    for (int k = 0; k < n; ++k) {
        r.Somme[k] += r.Valeur_Convertie[k];
        r.Somme_Carres[k] += r.Valeur_Convertie[k] * r.Valeur_Convertie[k];
    }
    r.NbPt += 1;
}

void Decodage_Etats_Entrees(void*, int rack) {
    if (RackRecord* r = Rack(rack)) Decodage_Etats_Entrees(*r);
}

void Decodage_Etats_Entrees(RackRecord& r) {
    const int nb = std::clamp(r.Nb_Modules, 0, MAX_MODULES);
    for (int i = 1; i <= nb; ++i) {
        const int decalage = 2 * (i - 1);
        // Module i's field starts at bit 2(i-1), and both the input word and the module's mask are
        // shifted down by that much, so the mask picks the bits; module 3 shifts by 4. A field of
        // 0 is stored as state 4.
        const int32_t s = (r.Etat_Input >> decalage) & static_cast<int32_t>(r.Module[i].Masque >> decalage);
        r.Module[i].Etat = s != 0 ? s : 4;
    }
}

// The first argument is the caller's own handle (its window, for most
// callers) and is not a library instance: the racks are always written
// through the program's instance.
void Commande_Groupe_Vannes(void*, int reseau, int groupe, int action, int ecrire) {
    NetworkRecord* n = Reseau(reseau);
    if (!n || groupe < 1 || groupe > MAX_GROUPES_VANNES) return;
    int32_t mot;
    // Action 1 opens, 0 closes, and any other value changes nothing.
    if (action == 1) {
        mot = MOT_VANNE_OUVERTE;
    } else if (action == 0) {
        mot = MOT_VANNE_FERMEE;
    } else {
        return;
    }
    const ValveGroup& g = n->groupe_vannes[groupe];
    for (int k = 1; k <= MAX_SORTIES_GROUPE; ++k) {
        const ValveOutput& o = g.sortie[k];
        if (o.actif != 1) continue;
        RackRecord* r = Rack(o.rack);
        if (!r) continue;
        // Without writing, the whole output word takes the command word, in the records only.
        if (ecrire == 0) {
            r->Sortie_Commande = mot;
            r->Sortie_Courante = mot;
            continue;
        }
        const int32_t m = static_cast<int32_t>(o.masque);
        // Bits under the output's mask take the command word's bits, and the others keep the
        // current output. Because Sortie_Courante is updated each time, several outputs on one
        // rack add up, and the rack is written after each.
        const int32_t w = (m & mot) | (~m & r->Sortie_Courante);
        r->Sortie_Commande = w;
        r->Sortie_Courante = w;
        r->Commande = COMMANDE_SORTIES;
        if (ecriture_rack) ecriture_rack(hInstrio, o.rack, r);
    }
}

void Etat_Groupe_Vannes(void*, int reseau, int groupe, int* Etat_total, int* Nombre_vanne) {
    NetworkRecord* n = Reseau(reseau);
    if (!n || groupe < 1 || groupe > MAX_GROUPES_VANNES) return;
    ValveGroup& g = n->groupe_vannes[groupe];
    const int nb_vannes = std::clamp(n->nb_vannes[groupe], 0, MAX_VANNES_GROUPE);
    int somme = 0, nombre = 0;
    for (int k = 1; k <= MAX_SORTIES_GROUPE; ++k) {
        const ValveOutput& o = g.sortie[k];
        if (o.actif != 1) continue;
        const RackRecord* r = Rack(o.rack);
        if (!r) continue;
        for (int j = 1; j <= nb_vannes; ++j) {
            ValveEntry& v = g.vanne[j];
            if (v.numero_rack != r->Numero_Rack) continue;
            // Sixteen two-bit fields in a 32-bit word.
            if (v.module < 1 || v.module > 16) continue;
            const int decalage = 2 * (v.module - 1);
            const int32_t s = (r->Etat_Input >> decalage) & static_cast<int32_t>(v.masque >> decalage);
            v.etat = s;
            // States 1, 2 and 3 weigh 9, 12 and 15, and any other value counts as itself; one
            // valve in state 1 and one in state 3 add 24 to the total and 2 to the count.
            somme += s == 1 ? 9 : s == 2 ? 12 : s == 3 ? 15 : s;
            ++nombre;
        }
    }
    // Added to the caller's totals, not stored, so a caller sums several groups by starting both
    // at 0.
    if (Etat_total) *Etat_total += somme;
    if (Nombre_vanne) *Nombre_vanne += nombre;
}

namespace {
const SensorRecord* Capteur_Pression_Circuit() {
    NetworkRecord* n = Reseau(1);
    if (!n || n->nb_capteurs < CAPTEUR_PRESSION_CIRCUIT) return nullptr;
    return &n->capteur[CAPTEUR_PRESSION_CIRCUIT];
}
}  // namespace

void Note_Lecture_Pression_Circuit(ParamBlock& p) {
    const SensorRecord* c = Capteur_Pression_Circuit();
    if (!c) return;
    const RackRecord* r = Rack(c->rack_valeurs);
    // Sets the flag once the sensor's rack answers without error and is not disabled; nothing here
    // clears it.
    if (r && r->Erreur == 0 && r->Etat_Rack != ETAT_RACK_DESACTIVE) p.Pression_Circuit_Lue = 1;
}

double Pression_Circuit_Capteur(const ParamBlock& p) {
    const SensorRecord* c = Capteur_Pression_Circuit();
    // NaN until a reading has been noted, so a value never read stays apart from a real pressure.
    if (!c || p.Pression_Circuit_Lue != 1) return std::numeric_limits<double>::quiet_NaN();
    return c->valeur[1];
}

int Premier_Rack_Actif_Index(int actuel) {
    for (int i = 1; i <= Nb_Racks(); ++i) {
        if (Tab_Racks[i] && Tab_Racks[i]->Etat_Rack != ETAT_RACK_DESACTIVE) return i;
    }
    return actuel;
}

void Calcul_Capteur_Type70(const TablesEtalonnage& t, const RackRecord& r, double donnee[20]) {
    // The first three elements are zero, and the first nine raw values follow at 3 to 11, turned
    // into integer points with a 10 V limit.
    float tension_f[12] = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 9; ++k) tension_f[3 + k] = static_cast<float>(r.Valeur_Brute[k]);
    int tension[12];
    TablesEtalonnage::Volts_Vers_Points(tension_f, tension, LIMITE_TENSION_RINKA);
    t.Calcul_Paires(1, tension, donnee);
}

void Calcul_Voies_Type70(void*, int rack) {
    Pour_Capteurs_Type70(rack, [](SensorRecord& c, const TablesEtalonnage& t, RackRecord& r) {
        Calcul_Capteur_Type70(t, r, c.valeurs_type70);
    });
}

void Cumul_Voies_Type70(void*, int rack) {
    // Each matching sensor adds its twenty values into the rack's first twenty sums; NbPt is left
    // alone.
    Pour_Capteurs_Type70(rack, [](SensorRecord&, const TablesEtalonnage& t, RackRecord& r) {
        double donnee[20];
        Calcul_Capteur_Type70(t, r, donnee);
        for (int k = 0; k < 20; ++k) {
            r.Somme[k] += donnee[k];
            r.Somme_Carres[k] += donnee[k] * donnee[k];
        }
    });
}

bool Valeurs_Identiques(const RackRecord& r) {
    const int n = 2 * Nb_Voies_Utilisees(r);
    for (int k = 0; k < n; ++k) {
        // Written as a negated equality so that a NaN reading counts as a change; a rack with no
        // channels in use counts as unchanged.
        if (!(r.Valeur_Brute[k] == r.Valeur_Precedente[k])) return false;
    }
    return true;
}
