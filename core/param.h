// The one program-wide record of settings and shared state.  Every window
// reaches it through pParam and reads or writes its fields directly on the GUI
// thread.  Field names follow the INI keys they come from; the two names that
// carry an '&' in the configuration ("Chemin&NomFichier", ...) are spelled with
// an underscore here.
//
// No Win32 here: the settings table, the state-file text and their tests work
// on this record natively.  The two platform fields keep the platform's size
// and layout (checked where the platform is known, core/heure_systeme.h).
// Paths, and the names paths are composed from, have the width of the
// platform's paths (core/chemins.h): a path cut to its field would name
// another file.
#pragma once
#include <cstdint>

#include "core/chemins.h"

// Same members, size and layout as the platform's SYSTEMTIME.
struct HeureSysteme {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

struct ParamBlock {
    // File names and paths
    char Chemin_NomFichier[TAILLE_CHEMIN];
    char NomFichier[TAILLE_CHEMIN];
    char NomFichier_Seul[TAILLE_CHEMIN];
    char Chemin_Param_Ini[TAILLE_CHEMIN];
    char Repertoire_Appli[TAILLE_CHEMIN];
    char Chemin_Circulant_Ini[TAILLE_CHEMIN];
    char DataSource[TAILLE_CHEMIN];
    char Nom_Ini_NORVA[80];
    char Nom_Ini_ARVEL[80];
    char Nom_Ini_MORTAN[80];
    char Nom_Ini_VARDELLE[80];
    char Chemin_Fichier_Site[TAILLE_CHEMIN];
    char Nom_Fichier_Site[TAILLE_CHEMIN];
    char Chemin_NomFichier_Traitement[TAILLE_CHEMIN];
    char NomFichier_Traitement[TAILLE_CHEMIN];
    char NomFichier_Traitement_Seul[TAILLE_CHEMIN];
    char Chemin_Fichier_TM[TAILLE_CHEMIN];

    // Periods of acquisition and recording
    double Periode_Acq;
    double Periode_Sauvegarde_Continu;
    double Periode_Sauvegarde_Temporaire;
    int32_t Periode_Sauvegarde_Intervalle_Temporaire;
    char repertoire_sauvegarde_defaut[TAILLE_CHEMIN];

    // Acquisition counts
    int32_t Nb_Racks_Actifs;
    int32_t Compteur_Sans_Rack;

    // Tide simulation
    int32_t Debut_Simulation[6];
    int32_t Jour_Annee_Debut;
    int32_t Fin_Simulation[6];
    int32_t Jour_Annee_Fin;
    int32_t Time_Debut_Simulation;
    int32_t Time_Fin_Simulation;
    int32_t Increment_Calcul;
    int32_t Nombre_Jours_Simulation;
    char Repertoire_Maree[TAILLE_CHEMIN];
    char Texte_Debut_Simulation[64];
    char Texte_Fin_Simulation[64];
    int32_t Traitement_Actif;
    char Date_Maree[11];
    char Heure_Maree[13];

    // Time reference and sensor count
    int32_t Type_Heure;
    int32_t Nombre_Capteurs;

    // Circulation settings and hydraulic display
    double Circulant_acquisition_enr_vf;
    double Circulant_acquisition_enr_vo;
    double Circulant_acquisition_pres;
    double Circulant_temp_mesure;
    double Circulant_temperature_at_pp;
    double Circulant_temperature_circul_eau;
    double Circulant_temperature_et2_circul_eau;
    double Circulant_pression_mini;
    double Circulant_pression_maxi;
    double Circulant_stabilisation_vo;
    // The circuit pressure (10^5 Pa): not a number until the acquisition has
    // read its sensor, then that sensor's value (Pression_Circuit_Lue 1).
    double Pression_Circuit;
    int32_t Pression_Circuit_Lue;
    int32_t Affichage_Vannes[10];

    // Graph scales, indexed by sensor type code
    double Ordonnee_Max[100];
    double Ordonnee_Min[100];
    double Ordonnee_Max_2[100];
    double Ordonnee_Min_2[100];
    double Temps_Saisi;
    double Duree_Operation[4];

    // Clock
    char Texte_Date[11];
    char Texte_Heure[10];
    int32_t Jour_Precedent;
    int32_t Jour;
    int32_t Mois;
    int32_t Annee;
    int32_t Jour_Annee_Maree;

    // Hydraulic and alignment-site state
    int32_t Systeme_VR;
    int32_t Mode_Auto_Vannes;
    int32_t Type_HLS;
    int32_t Phase_Site;
    int32_t Vue_Capteurs;
    int32_t Point_Courant;
    int32_t Point_Valide[4];
    int32_t Calcul_Chainette;
    int32_t Table_Points_Effacee;
    int32_t Fin_Controle_Manuel;
    int32_t Fin_Controle_Auto;
    int32_t Chainette_Identifiee;
    int32_t Fin_Phase3;
    int32_t Choix_Fin_Phase3;
    int32_t Choix_Fin_Phase4;
    int32_t Choix_Fin_Controle_Manuel;
    int32_t Nombres_Rails;
    int32_t Rail_Selectionne;
    int32_t Disto_Data;
    int32_t Disto_Parity;
    int32_t Disto_Stop;
    int32_t Type_Laser;
    int32_t Correction_Geoide;
    char Liste_WPS[10][32];
    int32_t nb_wps_liste;
    int32_t voie;

    // Clock record and instance
    HeureSysteme Heure_Systeme;
    void* hInst;  // the program's HINSTANCE

    // Recording and display settings
    int32_t sauve_fichier;
    int32_t TypeSauvegarde;
    int32_t Sauvegarde_Demarree;
    int32_t SauvegardeCoupParCoup;
    int32_t Sauvegarde_Active;
    int32_t Affiche_Sauve_Visu;
    int32_t langue;
    int32_t Nombre_Enregistrements;
    int32_t Nombre_Enregistrements_Traitement;
    double Base_Temps;
    int32_t Grandeur_Affichee;
    char Synoptique[TAILLE_CHEMIN];
    int32_t Type_Capteur_Affiche;
    // The customer's text names the day's file when no state file names one:
    // it has the width of a path, so that it is never named cut.
    char Client[TAILLE_CHEMIN];
    char Texte_Version[128];

    // Database link, restore and coordination flags
    int32_t Lien_Base_Disponible;
    int32_t RedemarrageAuto;
    int32_t SauveParametres;
    int32_t SauvegardeEnCours;
    int32_t Code_Erreur_Sauvegarde;
    int32_t Compteur_Restauration;
    int32_t CircuitCirculant;
    int32_t Etape_Circulation;
    int32_t Circulation_En_Cours;
    int32_t Arret_Circulation;
    int32_t Etape_Annoncee[20];
    int32_t Nombre_Alarmes;
    int32_t Position_X_Message;
    int32_t Position_Y_Message;
    int32_t Periode_Rack;
    int32_t Affichage_Alarme_Autorise;
    int32_t Commande_Vannes[4];
    int32_t Premier_Rack_Affiche;
    int32_t Base_Connectee;
    char Table_Access[80];
    int32_t Erreur_Transfert_ODBC;
    int32_t Time_Enregistrement;
    int32_t Compteur_Modif_Config;
    int32_t Compteur_Modif_Config_Table;
    int32_t type_lien_access;
    char Nom_Base_Access[64];
    char StringConnection[128];
    int32_t Resultat_Creation_Table;
    int32_t Resultat_Modif_Table;
    int32_t Format_Fichier;
    int32_t Fenetre_NORVA;
    int32_t Fenetre_ARVEL;
    int32_t Fenetre_MORTAN;
    int32_t Fenetre_VARDELLE;

    // Tide model ("TRAITEMENT.INI") and tide result choices
    double ORIENTATION_REPERE_NORD;
    double LATITUDE_REFERENCE;
    double LONGITUDE_REFERENCE;
    double ALTITUDE_REFERENCE;
    int32_t Methode_Traitement;
    int32_t NB_MODELES;
    char Nom_Traitement_Ini[80];
    char Nom_Modele[20][32];
    int32_t Calcul_Elevation_Deviation;
    int32_t Calcul_Direct_Indirect;
    int32_t Simulation_Elevation_Deviation;
    int32_t Simulation_Direct_Indirect;

    // File replay and processing sheets
    char Fichier_Simulation[TAILLE_CHEMIN];
    int32_t Mode_Simulation_Fichier;
    int32_t Enregistrement_Simulation;
    int32_t Debut_Enregistrement_Simulation;
    int32_t Simulation_Feuille;
    int32_t Simulation_En_Boucle;
    int32_t Type_Sauvegarde_Traitement;
    int32_t Seuil_Depasse;
    int32_t AUTO;
    int32_t NB_FEUILLE;
    char Nom_Feuille[10][TAILLE_CHEMIN];

    // Display state and persistence
    int32_t Capteurs_Type70;
    int32_t Section_Type70;
    int32_t Base_Heure;
    int32_t time_t_deb_ISS;
    int32_t Sens_defilement_graphique;
    char Timing_bases_String[64];
    char TopZeroDate[11];
    char TopZeroHeure[13];
    int32_t Quitter_En_Cours;
    char Nom_Point_Mesure[64];

    // Bridge sites, range alarms and the first active rack
    int32_t Hold_VARDELLE;
    int32_t Hold_MORTAN;
    int32_t Alarme_VR_VARDELLE;
    int32_t Alarme_VE_VARDELLE;
    int32_t Alarme_VE_MORTAN;
    int32_t Alarme_VR_MORTAN;
    int32_t Etat_TR_MORTAN[3];
    int32_t Alarme_Course_Basse[10];
    int32_t Alarme_Course_Haute[10];
    int32_t Carte_ES_Initialisee;
    int32_t Indice_Premier_Rack_Actif;
};

extern ParamBlock* pParam;

// Creates the one record, zero-filled (the controller's creation sets the start
// values).  Returns nullptr when memory runs out.
ParamBlock* Cree_ParamBlock(void* hInst);
// Sets every field that has a start value other than 0 or empty.
void Valeurs_Depart_Param(ParamBlock* p);
// Releases the record once the message loop has ended, so that no message
// still queued for a view can reach a released record.
void Libere_ParamBlock_Fin();
// Set by the confirmed quit; the message loop then releases the record.
extern bool Liberation_ParamBlock_Demandee;
