// The two bridge sites as data.
#include "sites/bridges/site_pont.h"
#include "recording/fichiers_programme.h"

namespace {

using C = ChampSite;

// Readers of a site flag for the alarm list: an alarm stands while its flag
// is not 0.
std::function<int32_t(const ParamBlock&)> Drapeau(int32_t ParamBlock::*champ) {
    // The lambda keeps the member pointer and reads that field of whatever ParamBlock the alarm
    // list passes, so one reader serves any block.
    return [champ](const ParamBlock& b) { return b.*champ; };
}
// Same as Drapeau, but for one element of a three-entry array member. MORTAN builds one reader per
// on-off input; VARDELLE, whose drapeaux_tr is null, builds none.
std::function<int32_t(const ParamBlock&)> Drapeau_Tr(int32_t (ParamBlock::*champ)[3], int i) {
    return [champ, i](const ParamBlock& b) { return (b.*champ)[i]; };
}

// Each builder starts from a value-initialised profile and then sets the members the window and
// engine read, so the two sites differ only in the data below.
ProfilSite Construit_Vardelle() {
    ProfilSite p{};
    p.nom = "VARDELLE";
    // The window reads fichier_ini from Repertoire_Application at creation, but writes
    // fichier_ini_ecrit under Repertoire_Ecriture, which may name another directory.
    p.fichier_ini = "QUELM_VARDELLE.INI";
    p.fichier_ini_ecrit = "quelm_vardelle.ini";
    p.suffixe_resultat = SUFFIXE_FICHIER_VARDELLE;
    // Index into Tab_Reseaux. Reseau_Site accepts it only between 1 and Nb_Reseaux and below
    // TAILLE_TAB_RESEAUX; otherwise the site has no network and shows no sensors.
    p.reseau = 1;
    p.racks = {1, 2};
    // Card output channel that Commande_Relais drives when the cycle asks for the relay on or off.
    p.voie_relais = 1;
    p.paires_scannees = 5;
    p.hls = true;
    // Without on-off inputs Dessine_TR draws nothing, the TR captions are not painted, and every
    // column of the table keeps its caption.
    p.entrees_tr = false;
    p.relais_par_vitesses = true;
    p.cycle_inactif_gele = false;
    p.degres_crack_meter = true;
    // With these three false, VARDELLE keeps its stored activation at creation. Closing an
    // inactive site's file does not redraw the counter. Offset, Seuil, HOLD and the kind buttons
    // are refused while the site is inactive.
    p.activation_a_la_creation = false;
    p.ferme_fichier_inactif = false;
    p.reglages_si_inactif = false;
    p.dialogue_seuil_raz = false;

    // Each reading entry gives an INI section and key, the field it fills, and an index: 0 for a
    // single value, 1 to 5 for a sensor.
    p.lecture = {
        {"PARAM", "HLS_REF_0 ", C::HlsRef0, 0},
        {"PARAM", "HLS_REF_1 ", C::HlsRef1, 0},
        {"PARAM", "ACQUISITION_VITESSE", C::AcquisitionVitesse, 0},
        {"PARAM", "INTERVALLE_VITESSE_REELLE", C::IntervalleReelle, 0},
        {"PARAM", "INTERVALLE_VITESSE_EXTRAPOLE", C::IntervalleExtrapole, 0},
        {"DEF", "ACTIVATE", C::Activate, 0},
        {"OFFSET", "Date", C::DateOffset, 0},
        {"OFFSET", "Heure", C::HeureOffset, 0},
        {"OFFSET", "HLS1", C::OffsetHls, 1},
        {"OFFSET", "HLS2", C::OffsetHls, 2},
        {"OFFSET", "HLS3", C::OffsetHls, 3},
        {"OFFSET", "HLS4", C::OffsetHls, 4},
        {"OFFSET", "HLS5", C::OffsetHls, 5},
        {"OFFSET", "HLS1_POS_R", C::PosHls, 1},
        {"OFFSET", "HLS2_POS_R", C::PosHls, 2},
        {"OFFSET", "HLS3_POS_R", C::PosHls, 3},
        {"OFFSET", "HLS4_POS_R", C::PosHls, 4},
        {"OFFSET", "HLS5_POS_R", C::PosHls, 5},
        {"OFFSET", "P1A", C::OffsetA, 1},
        {"OFFSET", "P2A", C::OffsetA, 2},
        {"OFFSET", "P3A", C::OffsetA, 3},
        {"OFFSET", "P4A", C::OffsetA, 4},
        {"OFFSET", "P5A", C::OffsetA, 5},
        {"OFFSET", "P1B", C::OffsetB, 1},
        {"OFFSET", "P2B", C::OffsetB, 2},
        {"OFFSET", "P3B", C::OffsetB, 3},
        {"OFFSET", "P4B", C::OffsetB, 4},
        {"SEUIL", "HLS1", C::SeuilHls, 1},
        {"SEUIL", "HLS2", C::SeuilHls, 2},
        {"SEUIL", "HLS3", C::SeuilHls, 3},
        {"SEUIL", "HLS4", C::SeuilHls, 4},
        {"SEUIL", "HLS5", C::SeuilHls, 5},
        {"SEUIL", "P1A", C::SeuilA, 1},
        {"SEUIL", "P1B", C::SeuilB, 1},
        {"SEUIL", "P2A", C::SeuilA, 2},
        {"SEUIL", "P2B", C::SeuilB, 2},
        {"SEUIL", "P3A", C::SeuilA, 3},
        {"SEUIL", "P3B", C::SeuilB, 3},
        {"SEUIL", "P4A", C::SeuilA, 4},
        {"SEUIL", "P4B", C::SeuilB, 4},
        {"SEUIL", "P5A", C::SeuilA, 5},
        {"SEUIL", "P5B", C::SeuilB, 5},
        {"SEUIL", "P1A_POS_R", C::PosA, 1},
        {"SEUIL", "P2A_POS_R", C::PosA, 2},
        {"SEUIL", "P3A_POS_R", C::PosA, 3},
        {"SEUIL", "P4A_POS_R", C::PosA, 4},
        {"SEUIL", "P5A_POS_R", C::PosA, 5},
        {"SEUIL", "P1B_POS_R", C::PosB, 1},
        {"SEUIL", "P2B_POS_R", C::PosB, 2},
        {"SEUIL", "P3B_POS_R", C::PosB, 3},
        {"SEUIL", "P4B_POS_R", C::PosB, 4},
        {"SEUIL", "P5B_POS_R", C::PosB, 5},
        {"SEUIL", "DATE", C::DateSeuil, 0},
        {"SEUIL", "HEURE", C::HeureSeuil, 0},
    };
    // Keys written back after an offset change: five HLS offsets, side A for P1 to P5, side B for
    // P1 to P4, then DATE and HEURE.
    p.ecriture_offset = {
        {"OFFSET", "HLS1", C::OffsetHls, 1}, {"OFFSET", "HLS2", C::OffsetHls, 2},
        {"OFFSET", "HLS3", C::OffsetHls, 3}, {"OFFSET", "HLS4", C::OffsetHls, 4},
        {"OFFSET", "HLS5", C::OffsetHls, 5}, {"OFFSET", "P1A", C::OffsetA, 1},
        {"OFFSET", "P2A", C::OffsetA, 2},    {"OFFSET", "P3A", C::OffsetA, 3},
        {"OFFSET", "P4A", C::OffsetA, 4},    {"OFFSET", "P5A", C::OffsetA, 5},
        {"OFFSET", "P1B", C::OffsetB, 1},    {"OFFSET", "P2B", C::OffsetB, 2},
        {"OFFSET", "P3B", C::OffsetB, 3},    {"OFFSET", "P4B", C::OffsetB, 4},
        {"OFFSET", "DATE", C::DateOffset, 0}, {"OFFSET", "HEURE", C::HeureOffset, 0},
    };
    // Threshold keys written back: five HLS thresholds, both sides of P1 to P5, then DATE and
    // HEURE.
    p.ecriture_seuil = {
        {"SEUIL", "HLS1", C::SeuilHls, 1}, {"SEUIL", "HLS2", C::SeuilHls, 2},
        {"SEUIL", "HLS3", C::SeuilHls, 3}, {"SEUIL", "HLS4", C::SeuilHls, 4},
        {"SEUIL", "HLS5", C::SeuilHls, 5}, {"SEUIL", "P1A", C::SeuilA, 1},
        {"SEUIL", "P1B", C::SeuilB, 1},    {"SEUIL", "P2A", C::SeuilA, 2},
        {"SEUIL", "P2B", C::SeuilB, 2},    {"SEUIL", "P3A", C::SeuilA, 3},
        {"SEUIL", "P3B", C::SeuilB, 3},    {"SEUIL", "P4A", C::SeuilA, 4},
        {"SEUIL", "P4B", C::SeuilB, 4},    {"SEUIL", "P5A", C::SeuilA, 5},
        {"SEUIL", "P5B", C::SeuilB, 5},    {"SEUIL", "DATE", C::DateSeuil, 0},
        {"SEUIL", "HEURE", C::HeureSeuil, 0},
    };
    // Dialog entries give each field a caption distinct from its file key. For example, F1Y_VD
    // edits OffsetB 1, which the file keeps as P1B, and F1Z_VD edits OffsetA 2, kept as P2A.
    p.dialogue_offset = {
        {1087, "HLS1(Ref0)", C::OffsetHls, 1}, {1088, "HLS2", C::OffsetHls, 2},
        {1089, "HLS3", C::OffsetHls, 3},       {1090, "HLS4(Ref1)", C::OffsetHls, 4},
        {1091, "HLS5", C::OffsetHls, 5},       {1112, "F1X_VD", C::OffsetA, 1},
        {1113, "F1Y_VD", C::OffsetB, 1},       {1114, "F1Z_VD", C::OffsetA, 2},
        {1115, "F2X_VD", C::OffsetB, 2},       {1116, "F2Y_VD", C::OffsetA, 3},
        {1117, "F2Z_VD", C::OffsetB, 3},       {1118, "F3X_VD", C::OffsetA, 4},
        {1119, "F3Y_VD", C::OffsetB, 4},       {1120, "F3Z_VD", C::OffsetA, 5},
    };
    // Only HLS 2, 3 and 5 have threshold entries here, their captions naming Ref0 or Ref1.
    p.dialogue_seuil = {
        {1104, "HLS2/Ref0", C::SeuilHls, 2}, {1105, "HLS3/Ref0", C::SeuilHls, 3},
        {1107, "HLS5/Ref1", C::SeuilHls, 5}, {1094, "F1X_VD", C::SeuilA, 1},
        {1095, "F1Y_VD", C::SeuilB, 1},      {1096, "F1Z_VD", C::SeuilA, 2},
        {1097, "F2X_VD", C::SeuilB, 2},      {1098, "F2Y_VD", C::SeuilA, 3},
        {1099, "F2Z_VD", C::SeuilB, 3},      {1100, "F3X_VD", C::SeuilA, 4},
        {1101, "F3Y_VD", C::SeuilB, 4},      {1102, "F3Z_VD", C::SeuilA, 5},
    };
    // Rate columns of the result file come in pairs, the real rate then the extrapolated one for
    // the same field and index: 28 columns, with the B side stopping at 4.
    p.colonnes_vitesse = {
        {"V24_HL1_REF", C::VitesseReelleHls, 1}, {"V24ex_HL1_REF", C::VitesseExtrapoleHls, 1},
        {"V24_HL2", C::VitesseReelleHls, 2},     {"V24ex_HL2", C::VitesseExtrapoleHls, 2},
        {"V24_HL3", C::VitesseReelleHls, 3},     {"V24ex_HL3", C::VitesseExtrapoleHls, 3},
        {"V24_HL4", C::VitesseReelleHls, 4},     {"V24ex_HL4", C::VitesseExtrapoleHls, 4},
        {"V24_HL5", C::VitesseReelleHls, 5},     {"V24ex_HL5", C::VitesseExtrapoleHls, 5},
        {"V24_F1A", C::VitesseReelleA, 1},       {"V24ex_F1A", C::VitesseExtrapoleA, 1},
        {"V24_F1B", C::VitesseReelleB, 1},       {"V24ex_F1B", C::VitesseExtrapoleB, 1},
        {"V24_F2A", C::VitesseReelleA, 2},       {"V24ex_F2A", C::VitesseExtrapoleA, 2},
        {"V24_F2B", C::VitesseReelleB, 2},       {"V24ex_F2B", C::VitesseExtrapoleB, 2},
        {"V24_F3A", C::VitesseReelleA, 3},       {"V24ex_F3A", C::VitesseExtrapoleA, 3},
        {"V24_F3B", C::VitesseReelleB, 3},       {"V24ex_F3B", C::VitesseExtrapoleB, 3},
        {"V24_F4A", C::VitesseReelleA, 4},       {"V24ex_F4A", C::VitesseExtrapoleA, 4},
        {"V24_F4B", C::VitesseReelleB, 4},       {"V24ex_F4B", C::VitesseExtrapoleB, 4},
        {"V24_F5A", C::VitesseReelleA, 5},       {"V24ex_F5A", C::VitesseExtrapoleA, 5},
    };
    // Offset columns of the result file, in the same order as the rate columns: the HLS first,
    // then A and B of each sensor.
    p.colonnes_offset = {
        {"Offset_HLS1", C::OffsetHls, 1}, {"Offset_HLS2", C::OffsetHls, 2},
        {"Offset_HLS3", C::OffsetHls, 3}, {"Offset_HLS4", C::OffsetHls, 4},
        {"Offset_HLS5", C::OffsetHls, 5}, {"Offset_F1A", C::OffsetA, 1},
        {"Offset_F1B", C::OffsetB, 1},    {"Offset_F2A", C::OffsetA, 2},
        {"Offset_F2B", C::OffsetB, 2},    {"Offset_F3A", C::OffsetA, 3},
        {"Offset_F3B", C::OffsetB, 3},    {"Offset_F4A", C::OffsetA, 4},
        {"Offset_F4B", C::OffsetB, 4},    {"Offset_F5A", C::OffsetA, 5},
    };
    // These are members of the shared ParamBlock: the window reads HOLD through drapeau_hold, and
    // Cycle writes the two rate alarms through drapeau_vr and drapeau_ve.
    p.drapeau_hold = &ParamBlock::Hold_VARDELLE;
    p.drapeau_vr = &ParamBlock::Alarme_VR_VARDELLE;
    p.drapeau_ve = &ParamBlock::Alarme_VE_VARDELLE;
    p.drapeaux_tr = nullptr;
    // Three alarms: the two rate flags and HOLD. Each reader is made from a pointer set just
    // above, so these pointers must be assigned before the list is built.
    p.alarmes = {
        {8100, 14, {4, 87}, Drapeau(p.drapeau_vr)},
        {8200, 15, {4, 88}, Drapeau(p.drapeau_ve)},
        {8601, 21, {4, 96}, Drapeau(p.drapeau_hold)},
    };
    // Command ids of the window. The default branch of Commande acts only on cmd_a_propos, so
    // relay and activation ids arriving as messages change nothing.
    p.cmd_relais_off = 462;
    p.cmd_active_site = 460;
    p.cmd_desactive_site = 459;
    p.cmd_a_propos = 458;
    // Background colour that Peint fills the window with before the panels.
    p.couleur_fond = 0xFFCD99;
    p.rc_hold = {70, 340, 160, 355};
    p.rc_a_propos = {35, 420, 175, 468};
    // A non-empty rack rectangle lets a click there, on an active site, ask the TTY window for its
    // rack view.
    p.rc_rack = {50, 75, 150, 90};
    p.rc_relais = {120, 500, 160, 526};
    // No on-off inputs: the TR rectangles stay empty and their command ids zero.
    for (int i = 0; i < 3; ++i) {
        p.rc_tr[i] = {0, 0, 0, 0};
        p.cmd_tr_vert[i] = p.cmd_tr_rouge[i] = 0;
    }
    p.titre_fenetre = "SITE VARDELLE QUELM";
    p.question_desactive = "Voulez vous  vraiment d\xe9sactiver le site VARDELLE";
    // Shown by Clic_Activation before the activation flips; answering No leaves the site as it is.
    p.question_active = "Voulez vous  vraiment activer le site VARDELLE";
    return p;
}

// MORTAN: network 2, one rack, relay on channel 0, three on-off inputs, and no HLS entries in its
// tables.
ProfilSite Construit_Mortan() {
    ProfilSite p{};
    p.nom = "MORTAN";
    p.fichier_ini = "QUELM_MORTAN.INI";
    p.fichier_ini_ecrit = "quelm_mortan.ini";
    p.suffixe_resultat = SUFFIXE_FICHIER_MORTAN;
    p.reseau = 2;
    p.racks = {3};
    p.voie_relais = 0;
    p.paires_scannees = 9;
    p.hls = false;
    p.entrees_tr = true;
    p.relais_par_vitesses = false;
    p.cycle_inactif_gele = true;
    p.degres_crack_meter = false;
    // The reverse of VARDELLE: Creation applies the activation through the engine, the counter is
    // redrawn when an inactive site's file is closed, and settings stay reachable while the site
    // is inactive.
    p.activation_a_la_creation = true;
    p.ferme_fichier_inactif = true;
    p.reglages_si_inactif = true;
    p.dialogue_seuil_raz = true;

    // Same entry form as VARDELLE, but here the sensor positions are read from the PARAM section
    // rather than from SEUIL.
    p.lecture = {
        {"DEF", "ACTIVATE", C::Activate, 0},
        {"PARAM", "HLS_REF_0 ", C::HlsRef0, 0},
        {"PARAM", "ACQUISITION_VITESSE", C::AcquisitionVitesse, 0},
        {"PARAM", "INTERVALLE_VITESSE_REELLE", C::IntervalleReelle, 0},
        {"PARAM", "P1A_POS_R", C::PosA, 1},
        {"PARAM", "P2A_POS_R", C::PosA, 2},
        {"PARAM", "P3A_POS_R", C::PosA, 3},
        {"PARAM", "P4A_POS_R", C::PosA, 4},
        {"PARAM", "P5A_POS_R", C::PosA, 5},
        {"PARAM", "P1B_POS_R", C::PosB, 1},
        {"PARAM", "P2B_POS_R", C::PosB, 2},
        {"PARAM", "P3B_POS_R", C::PosB, 3},
        {"PARAM", "P4B_POS_R", C::PosB, 4},
        {"PARAM", "P5B_POS_R", C::PosB, 5},
        {"PARAM", "BIN_1A_POS_R ", C::PosBinA, 1},
        {"PARAM", "BIN_2A_POS_R ", C::PosBinA, 2},
        {"PARAM", "BIN_1B_POS_R ", C::PosBinB, 1},
        {"PARAM", "INTERVALLE_VITESSE_EXTRAPOLE", C::IntervalleExtrapole, 0},
        {"SEUIL", "P1A", C::SeuilA, 1},
        {"SEUIL", "P1B", C::SeuilB, 1},
        {"SEUIL", "P2A", C::SeuilA, 2},
        {"SEUIL", "P2B", C::SeuilB, 2},
        {"SEUIL", "DATE", C::DateSeuil, 0},
        {"SEUIL", "HEURE", C::HeureSeuil, 0},
        {"OFFSET", "P1A", C::OffsetA, 1},
        {"OFFSET", "P1B", C::OffsetB, 1},
        {"OFFSET", "P2A", C::OffsetA, 2},
        {"OFFSET", "P2B", C::OffsetB, 2},
    };
    p.ecriture_offset = {
        {"OFFSET", "P1A", C::OffsetA, 1},     {"OFFSET", "P2A", C::OffsetA, 2},
        {"OFFSET", "P1B", C::OffsetB, 1},     {"OFFSET", "P2B", C::OffsetB, 2},
        {"OFFSET", "DATE", C::DateOffset, 0}, {"OFFSET", "HEURE", C::HeureOffset, 0},
    };
    p.ecriture_seuil = {
        {"SEUIL", "P1A", C::SeuilA, 1},     {"SEUIL", "P1B", C::SeuilB, 1},
        {"SEUIL", "P2A", C::SeuilA, 2},     {"SEUIL", "P2B", C::SeuilB, 2},
        {"SEUIL", "DATE", C::DateSeuil, 0}, {"SEUIL", "HEURE", C::HeureSeuil, 0},
    };
    // Four offset fields captioned C1 to C4: side A then side B of P1, then of P2, matching the
    // file keys P1A, P1B, P2A and P2B.
    p.dialogue_offset = {
        {1121, "C1_MN", C::OffsetA, 1}, {1122, "C2_MN", C::OffsetB, 1},
        {1123, "C3_MN", C::OffsetA, 2}, {1124, "C4_MN", C::OffsetB, 2},
    };
    p.dialogue_seuil = {
        {1094, "C1_MN", C::SeuilA, 1}, {1095, "C2_MN", C::SeuilB, 1},
        {1096, "C3_MN", C::SeuilA, 2}, {1097, "C4_MN", C::SeuilB, 2},
    };
    // Four sensors, each with the real then the extrapolated rate, in the same C1 to C4 order as
    // the offsets.
    p.colonnes_vitesse = {
        {"V24_C1", C::VitesseReelleA, 1}, {"V24ex_C1", C::VitesseExtrapoleA, 1},
        {"V24_C2", C::VitesseReelleB, 1}, {"V24ex_C2", C::VitesseExtrapoleB, 1},
        {"V24_C3", C::VitesseReelleA, 2}, {"V24ex_C3", C::VitesseExtrapoleA, 2},
        {"V24_C4", C::VitesseReelleB, 2}, {"V24ex_C4", C::VitesseExtrapoleB, 2},
    };
    p.colonnes_offset = {
        {"Offset_C1", C::OffsetA, 1}, {"Offset_C2", C::OffsetB, 1},
        {"Offset_C3", C::OffsetA, 2}, {"Offset_C4", C::OffsetB, 2},
    };
    p.drapeau_hold = &ParamBlock::Hold_MORTAN;
    p.drapeau_vr = &ParamBlock::Alarme_VR_MORTAN;
    p.drapeau_ve = &ParamBlock::Alarme_VE_MORTAN;
    // Array member of three flags, one per on-off input, written by Cycle and read by the three TR
    // alarms below.
    p.drapeaux_tr = &ParamBlock::Etat_TR_MORTAN;
    // Six alarms: the two rate flags, one per on-off input through Drapeau_Tr with index 0 to 2,
    // and HOLD.
    p.alarmes = {
        {8300, 16, {4, 89}, Drapeau(p.drapeau_vr)},
        {8400, 17, {4, 90}, Drapeau(p.drapeau_ve)},
        {8501, 18, {4, 91}, Drapeau_Tr(p.drapeaux_tr, 0)},
        {8502, 19, {4, 92}, Drapeau_Tr(p.drapeaux_tr, 1)},
        {8503, 20, {4, 93}, Drapeau_Tr(p.drapeaux_tr, 2)},
        {8602, 22, {4, 97}, Drapeau(p.drapeau_hold)},
    };
    p.cmd_relais_off = 458;
    p.cmd_active_site = 459;
    p.cmd_desactive_site = 460;
    p.cmd_a_propos = 461;
    p.couleur_fond = 0x80FF80;
    p.rc_hold = {70, 340, 160, 365};
    p.rc_a_propos = {35, 390, 175, 438};
    p.rc_rack = {0, 0, 0, 0};
    p.rc_relais = {120, 513, 160, 532};
    for (int i = 0; i < 3; ++i) {
        // Three boxes 20 pixels apart from y 448, the rows of the TR captions in Peint. Green and
        // red commands come in pairs: 462 and 463 for the first input, up to 466 and 467 for the
        // third.
        p.rc_tr[i] = {120, 448 + 20 * i, 160, 467 + 20 * i};
        p.cmd_tr_vert[i] = 462 + 2 * i;
        p.cmd_tr_rouge[i] = 463 + 2 * i;
    }
    // Handed to Masque_Voies_Site through the profile when the window is created.
    p.voies_masquees = {{3, 4}, {3, 5}, {3, 6}};
    p.titre_fenetre = "SITE MORTAN QUELM";
    p.question_desactive = "Voulez vous  vraiment d\xe9sactiver le site MORTAN";
    p.question_active = "Voulez vous  vraiment activer le site MORTAN";
    return p;
}

}  // namespace

// Built on the first call and then kept: every later call returns the same object, whose address
// the windows store. The language runs that first construction once even with concurrent callers.
const ProfilSite& Profil_Vardelle() {
    static const ProfilSite profil = Construit_Vardelle();
    return profil;
}

const ProfilSite& Profil_Mortan() {
    static const ProfilSite profil = Construit_Mortan();
    return profil;
}
