// Records shared byte for byte with the instrument library instrio32: the
// library fills them and reads them back directly, so every named field keeps
// its offset and every record its size, whatever the compiler.  Fields named
// reserve_<offset> belong to the library (the program clears them at
// allocation and never reads them).
//
// This header has no Win32 dependency: the DLL, the program and the native
// tests share it.  A COLORREF is a uint32_t here.
//
// Slots that hold "references to objects of the program" (tide components,
// calibration tables) are 32-bit handles into the program's own handle table
// (core/records.h), never pointers: the records keep their 32-bit layout in a
// 64-bit build.
#pragma once
#include <cstddef>
#include <cstdint>

// Installation configuration filled by Lecture_Conf_Inst (and Lecture_param).
struct InstallConfig {
    int32_t reserve_0;
    int32_t Vitesse;      // serial link speed, baud
    int32_t reserve_8[3];
    int32_t Nb_Racks;     // racks 1..Nb_Racks
    int32_t Nb_Reseaux;   // networks 1..Nb_Reseaux
    int32_t reserve_28[2];
    uint8_t reserve_36[16];
};

struct ChannelRecord {
    char Libelle[15];
    char Nom_Capteur[15];
    char reserve_30[2];
    int32_t Type;         // sensor type code, 0 = channel disabled
    int32_t Type_Sauve;   // type kept while the channel or its rack is disabled
    double K_Hauteur_0;
    double K_Hauteur;
    double K_Dilatation;
    char reserve_64[15];
    char reserve_79[1];
    double K_Pente;
    int32_t Degre_A;      // -1: no sensor (types 10, 13, 50, 60)
    int32_t Decimales_A;
    double Coef_A[10];
    int32_t Degre_T;      // -1: no sensor (types 13, 50, 60)
    int32_t Decimales_T;
    double Coef_T[10];
    int32_t Degre_B;      // -1: no temperature sensor (type 10)
    int32_t reserve_268;
    double Coef_B[10];
    double Temperature_Ref;
    int32_t Decimales_B;
    int32_t reserve_364;
    double Correction_Densite;
    uint8_t reserve_376[32];
    double reserve_408[2];
    int32_t Nb_WPS_A;
    int32_t Decimales_WPS_A;
    double Table_WPS_A[36];
    int32_t Nb_WPS_B;
    int32_t Decimales_WPS_B;
    double Table_WPS_B[36];
    uint8_t reserve_1016[32];
    int32_t Code_Voie;    // 1016 at allocation
    uint8_t reserve_1052[16];
    int32_t Decimales_70;
    uint8_t reserve_1072[32];
};

struct VekModuleRecord {
    char Nom[16];
    int32_t reserve_16;
    uint32_t Masque;       // the module's two-bit field in Etat_Input and output words
    int32_t reserve_24;
    int32_t Etat;          // decoded input state 1..3, 4 when both bits are 0
    int32_t Etat_Applique; // last state acted on by the rack and valve-module views
};

struct RackRecord {
    int32_t Numero_Rack;
    int32_t reserve_4;
    double Valeur_Brute[20];      // channel c: A at 2(c-1), B at 2(c-1)+1
    double Valeur_Precedente[20];
    double Valeur_Convertie[20];
    double Somme[20];
    double Somme_Carres[20];
    double NbPt;
    int32_t Etat_Input;           // two bits per valve module
    int32_t Etat_Output;
    int32_t Etat_Rack;            // 0 active, 1 tripped, 5 deactivated
    int32_t Etat_Precedent;
    int32_t reserve_832[3];
    int32_t Nb_Voies_A;
    int32_t Nb_Voies_B;
    int32_t Nb_Modules;
    int32_t reserve_856;
    int32_t Modules_Valides;
    int32_t reserve_864[3];
    int32_t reserve_876;
    ChannelRecord Voie[10];       // channels 1..9
    VekModuleRecord Module[10];   // modules 1..Nb_Modules
    char reserve_12280[10];
    char reserve_12290[10];
    int32_t reserve_12300;
    int32_t Sortie_Commande;
    int32_t Sortie_Courante;
    int32_t reserve_12312;
    int32_t Commande;             // 0 write outputs, 2 acknowledge trip, 3 frozen values
    int32_t reserve_12320[2];
    int32_t Erreur;               // 0 success; 1001, 1003, 1016: rack absent
    int32_t reserve_12332;
};

struct ValveEntry {
    int32_t numero_rack;  // Numero_Rack of the rack that reports the valve
    int32_t module;       // position p of the valve's field, bits 2(p-1)
    uint32_t masque;
    int32_t reserve_12;
    int32_t etat;         // decoded state, written by Etat_Groupe_Vannes
    int32_t type_bitmap;  // synoptic element type of the valve (library-filled)
};

struct ValveOutput {
    int32_t actif;        // 1: the entry belongs to the group
    int32_t reserve_4;
    uint32_t masque;      // bits of the output word that drive the valve
    int32_t rack;         // rack table index 1..N
};

struct ValveGroup {
    ValveEntry vanne[10];   // entries 1..nb_vannes[g]
    ValveOutput sortie[60]; // entries 1..59 scanned
};

struct SensorRecord {
    int32_t rack;
    int32_t voie;
    int32_t rack_valeurs;
    int32_t reserve_12;
    double valeur[27];
    double ref_topzero_1[100];
    double ref_topzero_2[100];
    double ecart_type_1[100];
    double ecart_type_2[100];
    double ecart_moyenne_1[100];
    double ecart_moyenne_2[100];
    double ecart_ref_1[100];
    double ecart_ref_2[100];
    double moyenne_2[100];
    double moyenne_1[100];
    char reserve_8232[10];
    char reserve_8242[10];
    int32_t type;
    int32_t type_sauve;
    char nom[15];
    char libelle[15];
    char reserve_8290[6];
    double ref_config_1;
    double ref_config_2;
    double course_1;
    double course_2;
    double position_x;
    double position_y;
    double altitude;
    uint32_t composante_x;       // handle of the X tide component
    uint32_t composante_y;       // handle of the Y tide component
    uint32_t tables_etalonnage;  // handle of the calibration-table object
    int32_t reserve_8364[4];
    int32_t reserve_8380;
    double valeurs_type70[20];
    int32_t etat_affichage[6];
    char prefixe_etalonnage[32];
};

struct NetworkRecord {
    ValveGroup groupe_vannes[10];
    int32_t nb_groupes_vannes;
    int32_t nb_vannes[60];
    int32_t nb_capteurs;
    int32_t indicateur_synoptique;
    int32_t reserve_12252[2];
    int32_t reserve_12260[10];
    int32_t reserve_12300;
    SensorRecord capteur[100];
    uint8_t reserve_872304[884000];
    int32_t type_present[200];
    int32_t vidange_remplissage;
    int32_t selection_vidange;
    int32_t duree_groupe_3;
    int32_t duree_groupe_4;
};

// Limits of the records themselves.
constexpr int MAX_RACKS_RECORDS = 63;      // Tab_Racks holds 64 entries
constexpr int MAX_RESEAUX_RECORDS = 27;    // Tab_Reseaux holds 28 entries
constexpr int MAX_VOIES = 9;
constexpr int MAX_MODULES = 9;
constexpr int MAX_CAPTEURS_RECORDS = 99;
constexpr int MAX_GROUPES_VANNES = 9;
constexpr int MAX_VANNES_GROUPE = 9;
constexpr int MAX_SORTIES_GROUPE = 59;

// Rack states and commands.
constexpr int32_t ETAT_RACK_ACTIF = 0;
constexpr int32_t ETAT_RACK_DECLENCHE = 1;
constexpr int32_t ETAT_RACK_DESACTIVE = 5;
constexpr int32_t COMMANDE_SORTIES = 0;
constexpr int32_t COMMANDE_ACQUITTE = 2;
constexpr int32_t COMMANDE_VALEURS_FIGEES = 3;
constexpr int32_t MOT_VANNE_OUVERTE = 0x5555;
constexpr int32_t MOT_VANNE_FERMEE = 0xAAAA;

// Read errors meaning "rack absent".
constexpr int32_t ERREUR_RACK_SANS_REPONSE = 1001;
constexpr int32_t ERREUR_RACK_TRAME = 1003;
constexpr int32_t ERREUR_RACK_INCONNU = 1016;

// Sensor type codes.
constexpr int32_t TYPE_HLS1 = 1;
constexpr int32_t TYPE_HLS2 = 2;
constexpr int32_t TYPE_HLS3 = 3;
constexpr int32_t TYPE_ZORT = 10;
constexpr int32_t TYPE_CAPT_A = 11;
constexpr int32_t TYPE_CAPT_B = 12;
constexpr int32_t TYPE_DT = 13;
constexpr int32_t TYPE_BRUT_A = 15;
constexpr int32_t TYPE_BRUT_B = 16;
constexpr int32_t TYPE_BRUT_AB = 17;
constexpr int32_t TYPE_WPS1D = 20;
constexpr int32_t TYPE_WPS2D = 30;
constexpr int32_t TYPE_WPS2D_B = 35;
constexpr int32_t TYPE_XYZ = 40;
constexpr int32_t TYPE_KYL = 50;
constexpr int32_t TYPE_KYL_X = 51;
constexpr int32_t TYPE_KYL_Y = 52;
constexpr int32_t TYPE_DOUBLE_ZORT = 60;
constexpr int32_t TYPE_RINKA = 70;
constexpr int32_t TYPE_BRUT_1100 = 1100;
constexpr int32_t TYPE_BRUT_1200 = 1200;

// True for every code the conversion knows (0, "no sensor", excluded).
constexpr bool Type_Capteur_Connu(int32_t t) {
    return t == 1 || t == 2 || t == 3 || t == 10 || t == 11 || t == 12 || t == 13 ||
           t == 15 || t == 16 || t == 17 || t == 20 || t == 30 || t == 35 || t == 40 ||
           t == 50 || t == 51 || t == 52 || t == 60 || t == 70 || t == 1100 || t == 1200;
}

// ---------------------------------------------------------------------------
// The layout is an interface: any drift is a build error.
#define TV_OFFSET(rec, champ, off) \
    static_assert(offsetof(rec, champ) == (off), #rec "." #champ " must sit at " #off)

static_assert(sizeof(InstallConfig) == 52, "InstallConfig is 52 bytes");
TV_OFFSET(InstallConfig, Vitesse, 4);
TV_OFFSET(InstallConfig, Nb_Racks, 20);
TV_OFFSET(InstallConfig, Nb_Reseaux, 24);

static_assert(sizeof(ChannelRecord) == 1104, "ChannelRecord is 1104 bytes");
TV_OFFSET(ChannelRecord, Libelle, 0);
TV_OFFSET(ChannelRecord, Nom_Capteur, 15);
TV_OFFSET(ChannelRecord, Type, 32);
TV_OFFSET(ChannelRecord, Type_Sauve, 36);
TV_OFFSET(ChannelRecord, K_Hauteur_0, 40);
TV_OFFSET(ChannelRecord, K_Hauteur, 48);
TV_OFFSET(ChannelRecord, K_Dilatation, 56);
TV_OFFSET(ChannelRecord, reserve_64, 64);
TV_OFFSET(ChannelRecord, K_Pente, 80);
TV_OFFSET(ChannelRecord, Degre_A, 88);
TV_OFFSET(ChannelRecord, Decimales_A, 92);
TV_OFFSET(ChannelRecord, Coef_A, 96);
TV_OFFSET(ChannelRecord, Degre_T, 176);
TV_OFFSET(ChannelRecord, Decimales_T, 180);
TV_OFFSET(ChannelRecord, Coef_T, 184);
TV_OFFSET(ChannelRecord, Degre_B, 264);
TV_OFFSET(ChannelRecord, Coef_B, 272);
TV_OFFSET(ChannelRecord, Temperature_Ref, 352);
TV_OFFSET(ChannelRecord, Decimales_B, 360);
TV_OFFSET(ChannelRecord, Correction_Densite, 368);
TV_OFFSET(ChannelRecord, reserve_408, 408);
TV_OFFSET(ChannelRecord, Nb_WPS_A, 424);
TV_OFFSET(ChannelRecord, Decimales_WPS_A, 428);
TV_OFFSET(ChannelRecord, Table_WPS_A, 432);
TV_OFFSET(ChannelRecord, Nb_WPS_B, 720);
TV_OFFSET(ChannelRecord, Decimales_WPS_B, 724);
TV_OFFSET(ChannelRecord, Table_WPS_B, 728);
TV_OFFSET(ChannelRecord, Code_Voie, 1048);
TV_OFFSET(ChannelRecord, Decimales_70, 1068);

static_assert(sizeof(VekModuleRecord) == 36, "VekModuleRecord is 36 bytes");
TV_OFFSET(VekModuleRecord, Nom, 0);
TV_OFFSET(VekModuleRecord, Masque, 20);
TV_OFFSET(VekModuleRecord, Etat, 28);
TV_OFFSET(VekModuleRecord, Etat_Applique, 32);

static_assert(sizeof(RackRecord) == 12336, "RackRecord is 12336 bytes");
TV_OFFSET(RackRecord, Numero_Rack, 0);
TV_OFFSET(RackRecord, Valeur_Brute, 8);
TV_OFFSET(RackRecord, Valeur_Precedente, 168);
TV_OFFSET(RackRecord, Valeur_Convertie, 328);
TV_OFFSET(RackRecord, Somme, 488);
TV_OFFSET(RackRecord, Somme_Carres, 648);
TV_OFFSET(RackRecord, NbPt, 808);
TV_OFFSET(RackRecord, Etat_Input, 816);
TV_OFFSET(RackRecord, Etat_Output, 820);
TV_OFFSET(RackRecord, Etat_Rack, 824);
TV_OFFSET(RackRecord, Etat_Precedent, 828);
TV_OFFSET(RackRecord, Nb_Voies_A, 844);
TV_OFFSET(RackRecord, Nb_Voies_B, 848);
TV_OFFSET(RackRecord, Nb_Modules, 852);
TV_OFFSET(RackRecord, Modules_Valides, 860);
TV_OFFSET(RackRecord, Voie, 880);
TV_OFFSET(RackRecord, Module, 11920);
TV_OFFSET(RackRecord, reserve_12280, 12280);
TV_OFFSET(RackRecord, reserve_12290, 12290);
TV_OFFSET(RackRecord, reserve_12300, 12300);
TV_OFFSET(RackRecord, Sortie_Commande, 12304);
TV_OFFSET(RackRecord, Sortie_Courante, 12308);
TV_OFFSET(RackRecord, reserve_12312, 12312);
TV_OFFSET(RackRecord, Commande, 12316);
TV_OFFSET(RackRecord, reserve_12320, 12320);
TV_OFFSET(RackRecord, Erreur, 12328);

static_assert(sizeof(ValveEntry) == 24, "ValveEntry is 24 bytes");
TV_OFFSET(ValveEntry, numero_rack, 0);
TV_OFFSET(ValveEntry, module, 4);
TV_OFFSET(ValveEntry, masque, 8);
TV_OFFSET(ValveEntry, etat, 16);
TV_OFFSET(ValveEntry, type_bitmap, 20);

static_assert(sizeof(ValveOutput) == 16, "ValveOutput is 16 bytes");
TV_OFFSET(ValveOutput, actif, 0);
TV_OFFSET(ValveOutput, masque, 8);
TV_OFFSET(ValveOutput, rack, 12);

static_assert(sizeof(ValveGroup) == 1200, "ValveGroup is 1200 bytes");
TV_OFFSET(ValveGroup, vanne, 0);
TV_OFFSET(ValveGroup, sortie, 240);

static_assert(sizeof(SensorRecord) == 8600, "SensorRecord is 8600 bytes");
TV_OFFSET(SensorRecord, rack, 0);
TV_OFFSET(SensorRecord, voie, 4);
TV_OFFSET(SensorRecord, rack_valeurs, 8);
TV_OFFSET(SensorRecord, valeur, 16);
TV_OFFSET(SensorRecord, ref_topzero_1, 232);
TV_OFFSET(SensorRecord, ref_topzero_2, 1032);
TV_OFFSET(SensorRecord, ecart_type_1, 1832);
TV_OFFSET(SensorRecord, ecart_type_2, 2632);
TV_OFFSET(SensorRecord, ecart_moyenne_1, 3432);
TV_OFFSET(SensorRecord, ecart_moyenne_2, 4232);
TV_OFFSET(SensorRecord, ecart_ref_1, 5032);
TV_OFFSET(SensorRecord, ecart_ref_2, 5832);
TV_OFFSET(SensorRecord, moyenne_2, 6632);
TV_OFFSET(SensorRecord, moyenne_1, 7432);
TV_OFFSET(SensorRecord, reserve_8232, 8232);
TV_OFFSET(SensorRecord, reserve_8242, 8242);
TV_OFFSET(SensorRecord, type, 8252);
TV_OFFSET(SensorRecord, type_sauve, 8256);
TV_OFFSET(SensorRecord, nom, 8260);
TV_OFFSET(SensorRecord, libelle, 8275);
TV_OFFSET(SensorRecord, ref_config_1, 8296);
TV_OFFSET(SensorRecord, ref_config_2, 8304);
TV_OFFSET(SensorRecord, course_1, 8312);
TV_OFFSET(SensorRecord, course_2, 8320);
TV_OFFSET(SensorRecord, position_x, 8328);
TV_OFFSET(SensorRecord, position_y, 8336);
TV_OFFSET(SensorRecord, altitude, 8344);
TV_OFFSET(SensorRecord, composante_x, 8352);
TV_OFFSET(SensorRecord, composante_y, 8356);
TV_OFFSET(SensorRecord, tables_etalonnage, 8360);
TV_OFFSET(SensorRecord, reserve_8364, 8364);
TV_OFFSET(SensorRecord, valeurs_type70, 8384);
TV_OFFSET(SensorRecord, etat_affichage, 8544);
TV_OFFSET(SensorRecord, prefixe_etalonnage, 8568);

static_assert(sizeof(NetworkRecord) == 1757120, "NetworkRecord is 1757120 bytes");
TV_OFFSET(NetworkRecord, groupe_vannes, 0);
TV_OFFSET(NetworkRecord, nb_groupes_vannes, 12000);
TV_OFFSET(NetworkRecord, nb_vannes, 12004);
TV_OFFSET(NetworkRecord, nb_capteurs, 12244);
TV_OFFSET(NetworkRecord, indicateur_synoptique, 12248);
TV_OFFSET(NetworkRecord, reserve_12252, 12252);
TV_OFFSET(NetworkRecord, reserve_12260, 12260);
TV_OFFSET(NetworkRecord, capteur, 12304);
TV_OFFSET(NetworkRecord, type_present, 1756304);
TV_OFFSET(NetworkRecord, vidange_remplissage, 1757104);
TV_OFFSET(NetworkRecord, selection_vidange, 1757108);
TV_OFFSET(NetworkRecord, duree_groupe_3, 1757112);
TV_OFFSET(NetworkRecord, duree_groupe_4, 1757116);

#undef TV_OFFSET
