/*
 * Turns one snapshot of the two drain/fill systems' selector positions into four alarm flags and a
 * list of pump valve-group commands. Constate_Vidange returns a fresh ConstatVidange. Its flags
 * keep DRAPEAU_NON_LU unless a drain/fill network is present, and it runs Pompe for each existing
 * system. Pompe keeps the open/closed state in PompesAuto across calls, so an open or close is
 * issued only when that state changes. Sources_Vidange builds the alarm table, whose readers
 * dereference the given ConstatVidange each time they are read.
 */
#include "hydraulics/alarmes_vidange.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int GROUPE_POMPE = 5;

bool Parmi(int v, std::initializer_list<int> valeurs) {
    return std::find(valeurs.begin(), valeurs.end(), v) != valeurs.end();
}

// Automatic pump of one drain/fill system: the pump valve group is opened
// when both selectors stand at an even position up to 8 and closed when both
// stand anywhere else; a system no longer selected for draining gives its
// group back.
void Pompe(const SystemeVR& vr, int reseau, int& drapeau, std::vector<CommandePompe>& commandes) {
    // A drapeau of 1 means the group was opened here. For example, positions 2 and 4 with drapeau
    // 0 push {reseau, 5, 1} and set drapeau to 1, and the same positions on the next call add
    // nothing. Mixed positions such as 2 and 3 match neither branch, so the group keeps its state.
    if (vr.selection_vidange == 1) {
        // The system is selected but not in drain/fill mode: nothing is sent and drapeau is left
        // as it is.
        if (vr.vidange_remplissage != 1) return;
        auto pair = [](int p) { return Parmi(p, {2, 4, 6, 8}); };
        auto autre = [](int p) { return Parmi(p, {1, 3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16}); };
        const int a = vr.position[0], b = vr.position[1];
        if (pair(a) && pair(b)) {
            if (drapeau == 0) {
                commandes.push_back({reseau, GROUPE_POMPE, 1});
                drapeau = 1;
            }
        } else if (autre(a) && autre(b) && drapeau == 1) {
            commandes.push_back({reseau, GROUPE_POMPE, 0});
            drapeau = 0;
        }
    } else if (drapeau == 1) {
        commandes.push_back({reseau, GROUPE_POMPE, 0});
        drapeau = 0;
    }
}

// Selector positions counted as a sensor anomaly for the capteurs flags.
bool Anomalie_Capteur(int p) {
    return Parmi(p, {3, 7, 9, 10, 11, 12, 15});
}

}  // namespace

ConstatVidange Constate_Vidange(const InstantaneVidange& s, PompesAuto& pompes) {
    ConstatVidange c;
    if (!s.partie_vr) return c;
    if (s.reseau_vr_present) {
        const int a = s.vr1.position[0], b = s.vr1.position[1];
        const int cc = s.vr2.position[0], d = s.vr2.position[1];
        // The level alarm is raised when both selectors stand at 1 or both at 16. For VR1 it is
        // also raised whenever its first selector stands at 3.
        c.niveaux_vr2 = (cc == 1 && d == 1) || (cc == 16 && d == 16) ? 1 : 0;
        c.niveaux_vr1 = (a == 1 && b == 1) || a == 3 || (a == 16 && b == 16) ? 1 : 0;
        c.capteurs_vr2 = Anomalie_Capteur(cc) || Anomalie_Capteur(d) ? 1 : 0;
        c.capteurs_vr1 = Anomalie_Capteur(a) || Anomalie_Capteur(b) ? 1 : 0;
    }
    if (s.vr1.existe) Pompe(s.vr1, 1, pompes.pompe_vr1_auto, c.pompes);
    if (s.vr2.existe) Pompe(s.vr2, 4, pompes.pompe_vr2_auto, c.pompes);
    return c;
}

std::vector<SourceAlarme> Sources_Vidange(const ConstatVidange* c) {
    using P = const ParamBlock&;
    return {
        {ERR_NIVEAUX_VR1, 7, {3, 28}, [c](P) { return c->niveaux_vr1; }},
        {ERR_NIVEAUX_VR2, 8, {3, 29}, [c](P) { return c->niveaux_vr2; }},
        {ERR_CAPTEURS_VR2, 9, {3, 31}, [c](P) { return c->capteurs_vr2; }},
        {ERR_CAPTEURS_VR1, 10, {3, 30}, [c](P) { return c->capteurs_vr1; }},
    };
}
