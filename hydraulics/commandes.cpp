/*
 * Drives the hydraulic synoptic's command panel through OrganesHydrauliques and the fields of
 * ChampsCommandes. Polling stores each valve group's summed state in Etat_Groupe, which the
 * circulation interlocks compare with the group codes. A drain (group 4) or fill (group 3) start
 * commands the group on each chosen network and arms its timer. Tic_Operation counts that timer
 * and, at the set duration, posts a pseudo-click that Pseudo_Clic routes back to the same button,
 * so a second pass through Operation clears the flag and kills the timers. The circulation buttons
 * act only while the cycle is halted.
 */
#include "hydraulics/commandes.h"

#include "hydraulics/synoptique.h"

namespace {

struct OperationMinuterie {
    int reseau, groupe, indice, clic;
    bool remplissage;
};

// Slots 0 and 1 are drain on networks 1 and 4, slots 2 and 3 fill, in the order of timers 3600,
// 3700, 3800, 3900; any other id returns false and leaves op untouched.
bool Operation_De(int minuterie, OperationMinuterie& op) {
    switch (minuterie) {
    case TIMER_GROUPE4_VR1:
        op = {1, 4, 0, CV_CLIC_GROUPE4_VR1, false};
        return true;
    case TIMER_GROUPE4_VR2:
        op = {4, 4, 1, CV_CLIC_GROUPE4_VR2, false};
        return true;
    case TIMER_GROUPE3_VR1:
        op = {1, 3, 2, CV_CLIC_GROUPE3_VR1, true};
        return true;
    case TIMER_GROUPE3_VR2:
        op = {4, 3, 3, CV_CLIC_GROUPE3_VR2, true};
        return true;
    default:
        return false;
    }
}

}  // namespace

int PanneauHydraulique::Reseaux_Choisis(int reseaux[2]) const {
    int n = 0;
    // Systeme_VR 0 picks both systems, 1 only VR1 and 2 only VR2; any other value picks none, so n
    // stays 0.
    const bool vr1 = p_.Systeme_VR == 0 || p_.Systeme_VR == 1;
    const bool vr2 = p_.Systeme_VR == 0 || p_.Systeme_VR == 2;
    if (vr1 && Reseau(1)) reseaux[n++] = 1;
    // Without a network 4 there is no VR2: never reach past the networks.
    if (vr2 && Reseau(4)) reseaux[n++] = 4;
    return n;
}

void PanneauHydraulique::Sonde_Groupes_VR() {
    for (int n = 1; n <= nb_reseaux_ && n <= SYN_MAX_RESEAUX; ++n)
        for (int g = 1; g <= MAX_GROUPES_VANNES; ++g) {
            int total = 0, nombre = 0;
            o_.Etat(n, g, total, nombre);
            total = 0;
            nombre = 0;
            o_.Etat(n, g, total, nombre);
            // A group with no valve read stores 0, which matches none of the codes the interlocks
            // test.
            Etat_Groupe(n, g) = nombre != 0 ? total : 0;
        }
}

void PanneauHydraulique::Sonde_Groupes_Circulation() {
    for (int n = 1; n <= nb_reseaux_ && n <= SYN_MAX_RESEAUX; ++n)
        for (int g = 1; g <= MAX_GROUPES_VANNES; ++g) {
            int total = 0, nombre = 0;
            o_.Lecture(n, g, total, nombre);
            Etat_Groupe(n, g) = nombre != 0 ? total : 0;
        }
}

void PanneauHydraulique::Lien(int32_t& bouton, int groupe) {
    if (!Reseau(1)) return;
    // A button at 0 goes to 1 and sends action 0, and a button at 1 goes to 0 and sends action 1,
    // so the button always holds the opposite of the last action.
    if (bouton == 0) {
        bouton = 1;
        o_.Commande(1, groupe, 0);
    } else {
        bouton = 0;
        o_.Commande(1, groupe, 1);
    }
    int total = 0, nombre = 0;
    o_.Lecture(1, groupe, total, nombre);
    Etat_Groupe(1, groupe) = total;
}

ResultatClic PanneauHydraulique::Clic_Lien1() {
    Lien(Bouton_Lien1, 7);
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_Lien2() {
    Lien(Bouton_Lien2, 6);
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_VR_Auto() {
    Bouton_VR_Auto = Bouton_VR_Auto == 0 ? 1 : 0;
    for (int n : {1, 4})
        if (NetworkRecord* r = Reseau(n)) r->selection_vidange = Bouton_VR_Auto;
    p_.Mode_Auto_Vannes = Bouton_VR_Auto;
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Operation(int32_t& en_cours, int groupe, int indice_vr1,
                                           int minuterie_vr1) {
    int reseaux[2];
    const int nb = Reseaux_Choisis(reseaux);
    const bool depart = en_cours == 0;
    if (depart) {
        if (nb == 0) return CLIC_SANS_EFFET;  // no system of the choice exists
        // A duration that is not positive would never end: refuse the start.
        for (int i = 0; i < nb; ++i) {
            const NetworkRecord* r = Reseau(reseaux[i]);
            const int duree = groupe == 3 ? r->duree_groupe_3 : r->duree_groupe_4;
            if (duree <= 0) return CLIC_REFUS_DUREE;
        }
    }
    // Every chosen network's duration has passed the check before anything changes, so a refused
    // start leaves flags, valves and timers as they were.
    en_cours = depart ? 1 : 0;
    for (int i = 0; i < nb; ++i) {
        const int n = reseaux[i];
        // For network 4 the slot is one past the VR1 slot and the timer 100 past the VR1 timer:
        // drain with slot 0 and timer 3600 gives slot 1 and timer 3700.
        const int indice = indice_vr1 + (n == 4 ? 1 : 0);
        // Timers of network 4 follow those of network 1 by 100.
        const int minuterie = minuterie_vr1 + (n == 4 ? 100 : 0);
        o_.Commande(n, groupe, depart ? 0 : 1);
        int total = 0, nombre = 0;
        o_.Lecture(n, groupe, total, nombre);
        p_.Duree_Operation[indice] = 0.0;
        if (depart)
            o_.Arme_Minuterie(minuterie);
        else
            o_.Tue_Minuterie(minuterie);
    }
    if (!depart) {
        // Both systems' timers, whatever the choice is now.
        o_.Tue_Minuterie(minuterie_vr1);
        o_.Tue_Minuterie(minuterie_vr1 + 100);
    }
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_Remplissage() {
    // Fill and drain exclude each other: a fill click does nothing while a drain runs, and
    // Clic_Vidange does the reverse.
    if (Vidange_En_Cours == 1) return CLIC_SANS_EFFET;
    return Operation(Remplissage_En_Cours, 3, 2, TIMER_GROUPE3_VR1);
}

ResultatClic PanneauHydraulique::Clic_Vidange() {
    if (Remplissage_En_Cours == 1) return CLIC_SANS_EFFET;
    return Operation(Vidange_En_Cours, 4, 0, TIMER_GROUPE4_VR1);
}

void PanneauHydraulique::Tic_Operation(int minuterie) {
    OperationMinuterie op;
    if (!Operation_De(minuterie, op)) return;
    const NetworkRecord* r = Reseau(op.reseau);
    if (!r) {
        o_.Tue_Minuterie(minuterie);
        return;
    }
    double& ecoule = p_.Duree_Operation[op.indice];
    // One is added per tick: with duree_groupe_4 = 3, the third tick of timer 3600 reaches 3 and
    // ends the drain, and a duration at 0 or below ends at the first tick.
    ecoule += 1.0;
    const int duree = op.remplissage ? r->duree_groupe_3 : r->duree_groupe_4;
    if (ecoule >= static_cast<double>(duree)) {
        o_.Commande(op.reseau, op.groupe, 1);
        int total = 0, nombre = 0;
        o_.Etat(op.reseau, op.groupe, total, nombre);
        // The click comes back through Pseudo_Clic to Clic_Vidange or Clic_Remplissage, which
        // finds the flag at 1 and takes the stop path of Operation.
        o_.Poste_Clic(op.clic);
        ecoule = 0.0;
        o_.Tue_Minuterie(minuterie);
    }
}

ResultatClic PanneauHydraulique::Pseudo_Clic(int code) {
    // With Systeme_VR 2 only the VR2 clicks act, otherwise only the VR1 ones. With choice 0 both
    // drain timers run: the click from 3700 is ignored, and the one from 3600 stops both networks,
    // since Operation walks every chosen network.
    const bool vr2 = p_.Systeme_VR == 2;
    switch (code) {
    case CV_CLIC_GROUPE4_VR1:
        return vr2 ? CLIC_SANS_EFFET : Clic_Vidange();
    case CV_CLIC_GROUPE3_VR1:
        return vr2 ? CLIC_SANS_EFFET : Clic_Remplissage();
    case CV_CLIC_GROUPE4_VR2:
        return vr2 ? Clic_Vidange() : CLIC_SANS_EFFET;
    case CV_CLIC_GROUPE3_VR2:
        return vr2 ? Clic_Remplissage() : CLIC_SANS_EFFET;
    case CV_CLIC_CIRCULATION:
        return Clic_Circulation();
    default:
        return CLIC_SANS_EFFET;
    }
}

ResultatClic PanneauHydraulique::Clic_Circulation() {
    // A start needs a halted cycle and every circulation group at its closed code (V1 72, V3 30,
    // V4 9, V5 9); the cycle itself is launched through Depart_Sequence.
    if (p_.Circulation_En_Cours == 0 && Etat_Groupe(1, 1) == 72 && Etat_Groupe(1, 3) == 30 &&
        Etat_Groupe(1, 4) == 9 && Etat_Groupe(1, 5) == 9) {
        p_.Circulation_En_Cours = 1;
        p_.Arret_Circulation = 0;
        o_.Depart_Sequence();
        return CLIC_FAIT;
    }
    // A stop only sets the flags; no valve is commanded here.
    if (p_.Circulation_En_Cours == 1) {
        p_.Circulation_En_Cours = 0;
        p_.Arret_Circulation = 1;
        return CLIC_FAIT;
    }
    return CLIC_SANS_EFFET;
}

void PanneauHydraulique::Bascule_Circulation(int indice, int groupe, int action) {
    p_.Commande_Vannes[indice] = action;
    o_.Commande(1, groupe, action);
    int total = 0, nombre = 0;
    o_.Lecture(1, groupe, total, nombre);
    Etat_Groupe(1, groupe) = total;
}

ResultatClic PanneauHydraulique::Clic_V1() {
    if (p_.Circulation_En_Cours != 0 || !Reseau(1)) return CLIC_SANS_EFFET;
    // V1 toggles only with V3 read closed (30) and the pump read stopped (9).
    if (Etat_Groupe(1, 3) != 30 || Etat_Groupe(1, 5) != 9) return CLIC_SANS_EFFET;
    Bascule_Circulation(CMD_V1, 1, p_.Commande_Vannes[CMD_V1] == 0 ? 1 : 0);
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_V5() {
    if (p_.Circulation_En_Cours != 0 || !Reseau(1)) return CLIC_SANS_EFFET;
    if (Etat_Groupe(1, 1) != 72) return CLIC_SANS_EFFET;
    int32_t* v = p_.Commande_Vannes;
    // The pump starts only with V3 commanded open and read open (33), and stops whenever it is
    // commanded on; otherwise the click has no effect.
    if (v[CMD_V5] == 0 && v[CMD_V3] == 1 && Etat_Groupe(1, 3) == 33)
        Bascule_Circulation(CMD_V5, 5, 1);
    else if (v[CMD_V5] == 1)
        Bascule_Circulation(CMD_V5, 5, 0);
    else
        return CLIC_SANS_EFFET;
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_V4() {
    if (p_.Circulation_En_Cours != 0 || !Reseau(1)) return CLIC_SANS_EFFET;
    // The negated comparison also refuses the click when the pressure or the limit is NaN.
    if (!(p_.Pression_Circuit < p_.Circulant_pression_maxi)) return CLIC_SANS_EFFET;
    Bascule_Circulation(CMD_V4, 4, p_.Commande_Vannes[CMD_V4] == 0 ? 1 : 0);
    return CLIC_FAIT;
}

ResultatClic PanneauHydraulique::Clic_V3() {
    if (p_.Circulation_En_Cours != 0 || !Reseau(1)) return CLIC_SANS_EFFET;
    if (Etat_Groupe(1, 1) != 72) return CLIC_SANS_EFFET;
    int32_t* v = p_.Commande_Vannes;
    // V3 opens from commanded closed at any time, but closes only while the pump is commanded off.
    if (v[CMD_V3] == 0)
        Bascule_Circulation(CMD_V3, 3, 1);
    else if (v[CMD_V5] == 0)
        Bascule_Circulation(CMD_V3, 3, 0);
    else
        return CLIC_SANS_EFFET;
    return CLIC_FAIT;
}
