// Exports of instrio32.dll: the instance, the simulated racks and networks,
// the services and the test hooks.  The drawing primitives are in dessin.cpp.
#include "platform/instrio32.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/instrio32/description.h"
#include "platform/instrio32/regles.h"
#include "platform/instrio32/simulateur.h"

namespace {

constexpr const char* NOM_DESCRIPTION = "INSTRIO32.INI";
// The instance handle: a small number, never a pointer.
HINSTRIO const INSTANCE = reinterpret_cast<HINSTRIO>(static_cast<uintptr_t>(1));

struct Etat {
    Simulateur sim;
    bool charge = false;
    bool boites = true;
    std::string erreur;
    // Simulated clock, when a test fixed it.
    bool horloge_fixe = false;
    double horloge = 0.0;
};

Etat& G() {
    static Etat etat;
    return etat;
}

// Local time in seconds since 1970, with milliseconds.
double Maintenant() {
    Etat& g = G();
    if (g.horloge_fixe) return g.horloge;
    SYSTEMTIME st;
    GetLocalTime(&st);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    // FILETIME counts 100 ns from 1601.
    return static_cast<double>(u.QuadPart) / 1.0e7 - 11644473600.0;
}

// The description error, shown from a thread of its own: the library is
// opened during the program's start-up, which must go on while nobody
// answers.
DWORD WINAPI Fil_Boite(LPVOID parametre) {
    auto* texte = static_cast<std::string*>(parametre);
    MessageBoxA(nullptr, texte->c_str(), "instrio32", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    delete texte;
    return 0;
}

// The same error as one line of the program's error log in the application
// directory ("date TAB time TAB text", as the program's warnings).
void Note_Erreur_Log(const std::string& repertoire, const std::string& erreur) {
    if (repertoire.empty()) return;
    std::string chemin = repertoire;
    if (chemin.back() != '\\' && chemin.back() != '/') chemin += '\\';
    chemin += "erreur.log";
    HANDLE f = CreateFileA(chemin.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    char debut[40];
    std::snprintf(debut, sizeof debut, "%02u/%02u/%04u\t%02u:%02u:%02u\t", t.wDay, t.wMonth, t.wYear, t.wHour,
                  t.wMinute, t.wSecond);
    std::string ligne = std::string(debut) + "Avertissement:instrio32 : ";
    for (char c : erreur) ligne += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    ligne += '\n';
    DWORD ecrits = 0;
    WriteFile(f, ligne.data(), static_cast<DWORD>(ligne.size()), &ecrits, nullptr);
    CloseHandle(f);
}

// Loads a description; on error keeps an empty installation and reports it
// once: in the error log of the directory given, and in a box (unless the
// tests turned boxes off) that waits for nobody.
int Charge(const std::string& texte, const std::string& nom, const std::string& repertoire = "") {
    Etat& g = G();
    Installation inst;
    std::string erreur;
    int resultat = 0;
    if (!Analyse_Description(texte, nom, inst, erreur)) {
        inst = Installation{};
        inst.racks.resize(1);
        inst.reseaux.resize(1);
        resultat = -1;
    }
    g.sim.Charge(inst);
    g.charge = true;
    g.erreur = erreur;
    if (resultat != 0) {
        Note_Erreur_Log(repertoire, erreur);
        if (g.boites) {
            auto* texte_boite = new std::string(erreur + "\n\nL'installation simulée est vide.");
            HANDLE fil = CreateThread(nullptr, 0, Fil_Boite, texte_boite, 0, nullptr);
            if (fil)
                CloseHandle(fil);
            else
                delete texte_boite;
        }
    }
    return resultat;
}

void Charge_Demo_Si_Besoin() {
    if (!G().charge) Charge(DESCRIPTION_DEMO, "(installation de démonstration)");
}

}  // namespace

extern "C" {

HINSTRIO __cdecl KV_InitInstance(HWND /*controleur*/, int /*langue*/, const char* repertoire,
                                 const char* /*mode*/) {
    const std::string dossier = repertoire != nullptr ? repertoire : "";
    std::string chemin = dossier;
    if (!chemin.empty() && chemin.back() != '\\' && chemin.back() != '/') chemin += '\\';
    chemin += NOM_DESCRIPTION;
    std::ifstream f(chemin, std::ios::binary);
    if (f) {
        std::ostringstream contenu;
        contenu << f.rdbuf();
        Charge(contenu.str(), chemin, dossier);
    } else {
        Charge(DESCRIPTION_DEMO, "(installation de démonstration)", dossier);
    }
    return INSTANCE;
}

int __cdecl Lecture_Conf_Inst(HINSTRIO, InstallConfig* config) {
    Charge_Demo_Si_Besoin();
    if (config == nullptr) return -1;
    G().sim.Config(config);
    return 0;
}

int __cdecl Lecture_param(HWND, InstallConfig* config) { return Lecture_Conf_Inst(INSTANCE, config); }

int __cdecl Lecture_Reseaux(HINSTRIO, int reseau, NetworkRecord* r) {
    Charge_Demo_Si_Besoin();
    return G().sim.Lit_Reseau(reseau, r);
}

namespace {
// Handle given to the last rack read (a test hook tells it).
HINSTRIO Handle_Derniere_Lecture = nullptr;
}  // namespace

HINSTRIO __cdecl Sim_Handle_Derniere_Lecture(void) { return Handle_Derniere_Lecture; }

int __cdecl Lecture_Rack_QOR(HINSTRIO instance, int rack, RackRecord* r) {
    Handle_Derniere_Lecture = instance;
    Charge_Demo_Si_Besoin();
    return G().sim.Lit_Rack(rack, r, Maintenant());
}

int __cdecl Ecriture_Rack_QOR(HINSTRIO, int rack, RackRecord* r) {
    Charge_Demo_Si_Besoin();
    return G().sim.Ecrit_Rack(rack, r, Maintenant());
}

int __cdecl Ferme_Rack_QOR(HINSTRIO, HWND) {
    G().sim.Ferme();
    return 0;
}

int __cdecl Lecture_Vanne(HINSTRIO, int reseau, int groupe, int* Etat_total, int* Nombre_vanne) {
    Charge_Demo_Si_Besoin();
    return G().sim.Lit_Vanne(reseau, groupe, Etat_total, Nombre_vanne, Maintenant());
}

void __cdecl Attente_ms(int millisecondes) {
    if (millisecondes <= 0) return;
    if (G().horloge_fixe) {
        // Under a fixed clock a wait is simulated time, at once.
        G().horloge += millisecondes / 1000.0;
        return;
    }
    Sleep(static_cast<DWORD>(millisecondes));
}

char* __cdecl Charge_Ressource_Chaine(HINSTANCE module, int id) {
    static char tampons[2][1024];
    static int suivant = 0;
    char* t = tampons[suivant];
    suivant = 1 - suivant;
    t[0] = '\0';
    if (LoadStringA(module, static_cast<UINT>(id), t, static_cast<int>(sizeof tampons[0])) <= 0) {
        t[0] = '\0';
    }
    return t;
}

double __cdecl Calcul_WPS(double A, double B, int nombre, const double* table) {
    return Polynome_WPS(A, B, nombre, table);
}

int __cdecl Saturation_Valeur(HWND, double, double brute, double bas, double haut, double centre,
                              double marge) {
    return Classe_Intervalle(brute, bas, haut, centre, marge);
}

// --- Test hooks -------------------------------------------------------------
int __cdecl Sim_Injecte_Defaut(int rack, int genre, int valeur) {
    Charge_Demo_Si_Besoin();
    return G().sim.Injecte(rack, genre, valeur);
}

void __cdecl Sim_Regle_Horloge(double secondes, unsigned graine) {
    Charge_Demo_Si_Besoin();
    G().horloge_fixe = true;
    G().horloge = secondes;
    G().sim.Regle_Graine(graine);
}

void __cdecl Sim_Avance(double secondes) {
    if (!G().horloge_fixe) {
        G().horloge = Maintenant();
        G().horloge_fixe = true;
    }
    G().horloge += secondes;
}

double __cdecl Sim_Horloge(void) {
    return Maintenant();
}

int __cdecl Sim_Lit_Etat(int rack, SimEtatRack* etat) {
    Charge_Demo_Si_Besoin();
    EtatSimule e;
    if (etat == nullptr || !G().sim.Etat(rack, e, Maintenant())) return -1;
    etat->etat_rack = e.etat_rack;
    etat->sortie = e.sortie;
    etat->entree = e.entree;
    etat->derniere_commande = e.derniere_commande;
    std::memcpy(etat->nb_commandes, e.nb_commandes, sizeof etat->nb_commandes);
    std::memcpy(etat->types, e.types, sizeof etat->types);
    etat->erreur = e.erreur;
    etat->fige = e.fige;
    return 0;
}

int __cdecl Sim_Journal_Sorties(int rack, int* mots, int taille) {
    Charge_Demo_Si_Besoin();
    const std::vector<uint32_t>* j = G().sim.Journal_Sorties(rack);
    if (j == nullptr) return -1;
    const int n = static_cast<int>(j->size());
    for (int i = 0; mots != nullptr && i < n && i < taille; ++i) mots[i] = static_cast<int>((*j)[i]);
    return n;
}

int __cdecl Sim_Charge_Description(const char* texte, const char* nom) {
    return Charge(texte != nullptr ? texte : "", nom != nullptr ? nom : "(texte)");
}

const char* __cdecl Sim_Derniere_Erreur(void) { return G().erreur.c_str(); }

void __cdecl Sim_Boites_Message(int actives) { G().boites = actives != 0; }

}  // extern "C"
