#include "core/carte_es.h"

#include <string>

#include "core/avis.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"
#include "platform/pcitornt/pcitornt.h"

namespace {

// Entry points of the driver; the last two are resolved as the driver offers
// them, though nothing calls them.
PCITOR_Fn_Reset_carte Reset_carte_Dll = nullptr;
PCITOR_Fn_Dinit Dinit_Dll = nullptr;
PCITOR_Fn_DO_Channel DO_Channel_Dll = nullptr;
[[maybe_unused]] PCITOR_Fn_WriteRegister WriteRegister_Dll = nullptr;
[[maybe_unused]] PCITOR_Fn_Dout Dout_Dll = nullptr;

// Code the driver gives for a card that was not made ready.
constexpr int ERREUR_NON_INITIALISEE = 1;

FinProcessus& Fin_Installee() {
    static FinProcessus fin;
    return fin;
}

[[noreturn]] void Fin_Processus(int code) {
    if (Fin_Installee()) Fin_Installee()(code);
    ExitProcess(static_cast<UINT>(code));
}

std::string Repertoire_Appli() {
    std::string repertoire = Texte_Repertoire_Application();
    if (repertoire.empty()) {
        // Not read from the registry yet: the folder of the program.
        char chemin[MAX_PATH];
        const DWORD longueur = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
        if (longueur > 0 && longueur < sizeof chemin) {
            repertoire.assign(chemin, longueur);
            const std::size_t separateur = repertoire.find_last_of("\\/");
            repertoire.erase(separateur == std::string::npos ? 0 : separateur);
        }
    }
    if (!repertoire.empty() && repertoire.back() != '\\' && repertoire.back() != '/') {
        repertoire += '\\';
    }
    return repertoire;
}

// The relays are alarm outputs: a channel that does not switch must be seen at
// the screen, not only in the log.  The outputs are commanded at every tick,
// so a dead channel is told when it starts failing and when it has stopped,
// with the count (core/fautes_repetees.h).
SourceFautes& Fautes_Sorties() {
    static SourceFautes fautes(Dire_Par_Avis("", MB_ICONERROR));
    return fautes;
}

void Signale_Echec_Sortie(short carte, short voie, short etat, int code) {
    const std::string texte = std::string("Erreur Digimétrie : ") + Texte_Erreur_Digimetrie(code) +
                              " générée par la fonction PCITOR_DO_Channel voie " +
                              std::to_string(voie) + " état " + std::to_string(etat) + " : code " +
                              std::to_string(code);
    Fautes_Sorties().Constate("carte " + std::to_string(carte) + " voie " + std::to_string(voie), texte);
}

}  // namespace

void Installe_Fin_Processus(FinProcessus fin) { Fin_Installee() = std::move(fin); }

const char* Texte_Erreur_Digimetrie(int code) {
    switch (code) {
        case 0: return "pas d'erreur";
        case 1: return "erreur carte non initialisee";
        case 2: return "erreur du nom de la carte";
        case 3: return "erreur de configuration";
        case 4: return "erreur d'entrée sortie";
        case 5: return "erreur sur le numéro de la voie";
        case 6: return "erreur sur le nombre de voie";
        case 9: return "erreur sur la valeur du gain";
        case 10: return "erreur du convertisseur AD";
        case 12: return "erreur sur la fréquence";
        case 15: return "erreur mode inconnu";
        case 16: return "erreur de syntaxe";
        case 17: return "erreur chaine";
        case 18: return "erreur type de donnée";
        case 19: return "erreur allocation mémoire";
        case 20: return "erreur accés disque";
        case 21: return "erreur ouverture fermeture fichier";
        case 22: return "erreur fonction non disponible";
        case 23: return "erreur sur synchro";
        case 24: return "erreur perte de données";
        case 26: return "erreur sur transfert DMA";
        case 27: return "erreur d'allocation mémoire";
        case 28: return "erreur numéro d'IRQ";
        case 29: return "erreur chargement timer";
        case 30: return "erreur DLL";
        case 31: return "erreur Fonction non développée";
        case 50: return "erreur du numéro de carte";
        case 51: return "erreur de paramètre";
        case 52: return "erreur d'adresse";
        case 53: return "il n'y a pas de carte";
        case 60: return "erreur sur le numéro de port";
        case 61: return "erreur sur le nombre de ports";
        case 62: return "erreur sur le numéro de composant";
        case 63: return "erreur sur le numero de bit";
        case 70: return "l'acquisition n'a pas eu le temps de vider le buffer.";
        case 80: return "erreur sur une création d'événement ";
        case 81: return "erreur sur une création de thread";
        case 82: return "erreur si la fonction appellée est en cours d'utilisation";
        default: return "erreur ?";
    }
}

int Erreur_Digimetrie(int code, const char* fonction, int) {
    if (code == 0) return 1;
    const std::string texte = std::string("Erreur Digimétrie : ") + Texte_Erreur_Digimetrie(code) +
                              " générée par la fonction " + (fonction != nullptr ? fonction : "");
    Avis_Fatal(texte.c_str(), "Erreur Digimétrie", MB_ICONERROR);
    Fin_Processus(-code);
}

namespace {

// Loads the driver and resolves its entry points; false when it is missing
// or lacks an entry point the program calls.
bool Charge_Pilote() {
    // By full path: a bare name would be searched in the current folder too,
    // which the file choosers move around.
    const std::string chemin = Repertoire_Appli() + "PCITORNT.DLL";
    HMODULE module = LoadLibraryExA(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module != nullptr) {
        Reset_carte_Dll = reinterpret_cast<PCITOR_Fn_Reset_carte>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_RESET_CARTE)));
        Dinit_Dll = reinterpret_cast<PCITOR_Fn_Dinit>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_DINIT)));
        DO_Channel_Dll = reinterpret_cast<PCITOR_Fn_DO_Channel>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_DO_CHANNEL)));
        WriteRegister_Dll = reinterpret_cast<PCITOR_Fn_WriteRegister>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_WRITE_REGISTER)));
        Dout_Dll = reinterpret_cast<PCITOR_Fn_Dout>(
            reinterpret_cast<void*>(GetProcAddress(module, PCITOR_NOM_DOUT)));
    }
    // A library without the entry points the program calls is not the card's
    // driver: calling through a missing one would crash.
    return module != nullptr && Reset_carte_Dll != nullptr && Dinit_Dll != nullptr &&
           DO_Channel_Dll != nullptr;
}

// What Prepare_Carte_Relais found: 0 not tried, 1 ready, -1 out of use.
int Etat_Carte_Relais = 0;

}  // namespace

int Charge_PCITOR() {
    if (!Charge_Pilote()) {
        Avis_Fatal("Veuillez installer la carte d'acquisition DIGIMETRIE PCI-TOR48", "Erreur Fatale",
                   MB_ICONERROR);
        Avis_Fatal("Sortie du programme", "Erreur Fatale", MB_ICONERROR);
        Fin_Processus(1);
    }
    return 0;
}

int Init_Carte_PCITOR(int carte) {
    if (Reset_carte_Dll == nullptr || Dinit_Dll == nullptr) {
        Erreur_Digimetrie(ERREUR_NON_INITIALISEE, "Reset_carte", 0);
    }
    const int code_reset = Reset_carte_Dll(0, 0, 550, static_cast<short>(carte)) & 0xFF;
    Erreur_Digimetrie(code_reset, "Reset_carte", 0);
    for (int port = 0; port <= 2; ++port) {
        const short code = Dinit_Dll(port, 255, 0, 550, static_cast<short>(carte));
        Erreur_Digimetrie(code, "Dinit", 0);
    }
    return 1;
}

short Sortie_Voie_PCITOR(int, short carte, short voie, short etat) {
    const short code = DO_Channel_Dll != nullptr ? DO_Channel_Dll(voie, etat, 0, carte)
                                                    : static_cast<short>(ERREUR_NON_INITIALISEE);
    if (code != 0) Signale_Echec_Sortie(carte, voie, etat, code);
    return code;
}

bool Prepare_Carte_Relais() {
    if (Etat_Carte_Relais != 0) return Etat_Carte_Relais == 1;
    Etat_Carte_Relais = -1;
    if (!Charge_Pilote()) {
        // A sheet read at start-up or opened by hand: told without waiting.
        Avis("Veuillez installer la carte d'acquisition DIGIMETRIE PCI-TOR48", "Erreur", MB_ICONERROR);
        return false;
    }
    int code = Reset_carte_Dll(0, 0, 550, 0) & 0xFF;
    const char* fonction = "Reset_carte";
    for (int port = 0; code == 0 && port <= 2; ++port) {
        code = Dinit_Dll(port, 255, 0, 550, 0);
        fonction = "Dinit";
    }
    if (code != 0) {
        const std::string texte = std::string("Erreur Digimétrie : ") +
                                  Texte_Erreur_Digimetrie(code) + " générée par la fonction " +
                                  fonction;
        Avis(texte, "Erreur Digimétrie", MB_ICONERROR);
        return false;
    }
    Etat_Carte_Relais = 1;
    Sortie_Voie_PCITOR(0, 0, 0, 0);
    return true;
}

void Oublie_Carte_Relais() { Etat_Carte_Relais = 0; }
