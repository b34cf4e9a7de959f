// Stand-in for the driver of the digital output card, for machines without
// the card (development, tests, Wine).  It behaves as the card seen from the
// program: card 0 only, three 8-bit ports, 24 output channels (port = channel
// / 8), nothing switches before a reset and a port initialisation.
//
// The relay states are rewritten, at every change, to "PCITORNT_ETAT.TXT"
// beside this DLL, an INI-style file an operator can read and that tests read
// too; Lit_Etat_Voie returns one state to a caller of the DLL.  The program
// repeats a relay's command at every acquisition cycle: a command that
// changes nothing leaves the file alone (unless it was removed), since
// rewriting it each time cost more than the rest of the cycle's relay work.
//
// A failure is asked for with the environment variable PCITORNT_ECHEC, read at
// every call: "Reset_carte=53;Dinit=-1;PCITOR_DO_Channel=5" makes each named
// function return the code given, doing nothing else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pcitornt/pcitornt.h"

namespace {

constexpr int NB_PORTS = 3;
constexpr int VOIES_PAR_PORT = 8;
constexpr int NB_VOIES = NB_PORTS * VOIES_PAR_PORT;

// Codes of the real driver.
constexpr short ERREUR_NON_INITIALISEE = 1;
constexpr short ERREUR_NUMERO_VOIE = 5;
constexpr short ERREUR_NUMERO_CARTE = 50;
constexpr short ERREUR_NUMERO_PORT = 60;

HMODULE module_pcitornt = nullptr;
bool carte_initialisee = false;
int masque_sortie[NB_PORTS];
int etat_voie[NB_VOIES];

bool Echec_Demande(const char* fonction, int& code) {
    char demande[512];
    const DWORD longueur = GetEnvironmentVariableA("PCITORNT_ECHEC", demande, sizeof demande);
    if (longueur == 0 || longueur >= sizeof demande) return false;
    const std::size_t taille_nom = std::strlen(fonction);
    for (char* element = std::strtok(demande, ";, "); element != nullptr;
         element = std::strtok(nullptr, ";, ")) {
        if (std::strncmp(element, fonction, taille_nom) == 0 && element[taille_nom] == '=') {
            code = std::atoi(element + taille_nom + 1);
            return true;
        }
    }
    return false;
}

std::string Chemin_Etat() {
    char chemin[MAX_PATH];
    const DWORD longueur = GetModuleFileNameA(module_pcitornt, chemin, sizeof chemin);
    if (longueur == 0 || longueur >= sizeof chemin) return PCITOR_FICHIER_ETAT;
    std::string repertoire(chemin, longueur);
    const std::size_t separateur = repertoire.find_last_of("\\/");
    repertoire.erase(separateur == std::string::npos ? 0 : separateur + 1);
    return repertoire + PCITOR_FICHIER_ETAT;
}

// Whether the file holds the states as they are: a write that failed is
// tried again at the next command.
bool etat_ecrit = false;

// Written aside and then moved over the old file, so a reader never sees
// half a file.
void Ecrit_Etat() {
    etat_ecrit = false;
    std::string texte = "[CARTE0]\r\n";
    texte += "Initialisee=" + std::to_string(carte_initialisee ? 1 : 0) + "\r\n";
    for (int port = 0; port < NB_PORTS; ++port) {
        texte += "Port" + std::to_string(port) + "=" + std::to_string(masque_sortie[port]) + "\r\n";
    }
    for (int voie = 0; voie < NB_VOIES; ++voie) {
        texte += "Voie" + std::to_string(voie) + "=" + std::to_string(etat_voie[voie]) + "\r\n";
    }
    const std::string chemin = Chemin_Etat();
    const std::string provisoire = chemin + ".tmp";
    FILE* fichier = std::fopen(provisoire.c_str(), "wb");
    if (fichier == nullptr) return;
    const bool complet = std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size();
    if (std::fclose(fichier) != 0 || !complet) {
        DeleteFileA(provisoire.c_str());
        return;
    }
    etat_ecrit = MoveFileExA(provisoire.c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void Ecrit_Etat_Si_Change(bool change) {
    if (change || !etat_ecrit ||
        GetFileAttributesA(Chemin_Etat().c_str()) == INVALID_FILE_ATTRIBUTES)
        Ecrit_Etat();
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD raison, LPVOID) {
    if (raison == DLL_PROCESS_ATTACH) module_pcitornt = instance;
    return TRUE;
}

int WINAPI Reset_carte(int, int, int, short carte) {
    int code = 0;
    if (Echec_Demande("Reset_carte", code)) return code;
    if (carte != 0) return ERREUR_NUMERO_CARTE;
    carte_initialisee = true;
    for (int& masque : masque_sortie) masque = 0;
    for (int& etat : etat_voie) etat = 0;
    Ecrit_Etat();
    return 0;
}

short WINAPI Dinit(int port, int masque, int, int, short carte) {
    int code = 0;
    if (Echec_Demande("Dinit", code)) return static_cast<short>(code);
    if (carte != 0) return ERREUR_NUMERO_CARTE;
    if (!carte_initialisee) return ERREUR_NON_INITIALISEE;
    if (port < 0 || port >= NB_PORTS) return ERREUR_NUMERO_PORT;
    masque_sortie[port] = masque & 0xFF;
    Ecrit_Etat();
    return 0;
}

short WINAPI PCITOR_DO_Channel(short voie, short etat, int, short carte) {
    int code = 0;
    if (Echec_Demande("PCITOR_DO_Channel", code)) return static_cast<short>(code);
    if (carte != 0) return ERREUR_NUMERO_CARTE;
    if (!carte_initialisee) return ERREUR_NON_INITIALISEE;
    if (voie < 0 || voie >= NB_VOIES) return ERREUR_NUMERO_VOIE;
    if ((masque_sortie[voie / VOIES_PAR_PORT] & (1 << (voie % VOIES_PAR_PORT))) == 0) {
        return ERREUR_NUMERO_PORT;
    }
    const int nouvel_etat = etat != 0 ? 1 : 0;
    const bool change = etat_voie[voie] != nouvel_etat;
    etat_voie[voie] = nouvel_etat;
    Ecrit_Etat_Si_Change(change);
    return 0;
}

int WINAPI WriteRegister(int, int) {
    int code = 0;
    if (Echec_Demande("WriteRegister", code)) return code;
    return 0;
}

short WINAPI Dout(int port, int valeur, int, int, short carte) {
    int code = 0;
    if (Echec_Demande("Dout", code)) return static_cast<short>(code);
    if (carte != 0) return ERREUR_NUMERO_CARTE;
    if (!carte_initialisee) return ERREUR_NON_INITIALISEE;
    if (port < 0 || port >= NB_PORTS) return ERREUR_NUMERO_PORT;
    bool change = false;
    for (int bit = 0; bit < VOIES_PAR_PORT; ++bit) {
        if ((masque_sortie[port] & (1 << bit)) != 0) {
            int& e = etat_voie[port * VOIES_PAR_PORT + bit];
            const int nouvel_etat = (valeur >> bit) & 1;
            change = change || e != nouvel_etat;
            e = nouvel_etat;
        }
    }
    Ecrit_Etat_Si_Change(change);
    return 0;
}

// State of one channel (0 or 1) for tests; -1 for a card or channel that
// does not exist.
int WINAPI Lit_Etat_Voie(short carte, short voie) {
    if (carte != 0 || voie < 0 || voie >= NB_VOIES) return -1;
    return etat_voie[voie];
}

}  // extern "C"
